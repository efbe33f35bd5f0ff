/*
 * Exercises the recipe archive from end to end: an index file in the data folder lists the
 * entries, and each entry names a snapshot file holding one recipe. Most tests archive recipes
 * through one document, then build another on the same folder to see what reached the disk.
 * Building a document reads the index, drops entries past the months kept and, on a first run,
 * archives every recipe, so options, clock and scripted prompts must be in place before it is
 * constructed. The clock, the random source and the file steps are replaced where a test needs a
 * known name, age or failure.
 */
#include <gtest/gtest.h>

#include <deque>

#include "VLib/core/document/VDocumentView.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/store/VSafeFiles.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/storage/ZYArchive.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "support/DocumentFixture.h"
#include "support/PinnedClock.h"
#include "support/RecordingErrorSink.h"

using listfiles::Exists;
using listfiles::ReadBytes;
using listfiles::WriteBytes;

namespace {

constexpr int64_t kNow = 1800000000;  // 2027-01-15
constexpr int64_t kDay = 86400;

// Every start in these tests is a later one: the first-run archive is tested on its own.
class Archive : public DocumentFixture {
public:
    // Runs before a test builds its document; left at 0, the option would make that document
    // archive its recipes and add entries the tests do not expect.
    Archive() { SetOption(OPT_ARCHIVE_FIRST_RUN, 1); }

    // The new recipe is put in no list, so it reaches the archive without showing among the
    // document's recipes.
    static int NewRecipe(KDb& db, const wxString& name) {
        KData recipe(&db, db.NewRecord(TABLE_RECIPE));
        recipe.SetText(RECIPE_NAME, name);
        return recipe.GetId();
    }
    // Archives a new recipe of that name; answers its entry.
    static KData Archived(ZYDocument& document, const wxString& name, const wxString& path = "/") {
        KDb& db = document.m_db;
        EXPECT_TRUE(ArchiveRecipe(KData(&db, NewRecipe(db, name)), "test", path));
        // New entries are appended, so the last item is the one just made. A failed archive does
        // not stop here, and the last item would then be an older entry.
        KData archive = List(document, TABLE_ARCHIVE);
        return KData(&db, archive.GetItem(archive.GetItemCount() - 1));
    }
    static std::vector<wxString> EntryNames(ZYDocument& document) {
        std::vector<wxString> names;
        const KData archive = List(document, TABLE_ARCHIVE);
        for (int id : archive.GetItemIds())
            names.push_back(KData(&document.m_db, id).GetText(ARCHIVE_RECIPE_NAME));
        return names;
    }
    // The entry keeps its file relative to the data folder, as in "Archive/Ar-...", so the folder
    // is put in front to reach the file.
    static wxString SnapshotPath(const KData& entry) { return Data() + entry.GetText(ARCHIVE_FILE); }
    // A command on the entries, as the archive view builds it.
    static KCommand EntriesCommand(ZYDocument& document, const std::vector<int>& entries) {
        KCommand command;
        // The database is set before the selection list is made, because the list's id is looked
        // up in that same database just below.
        command.m_db = &document.m_db;
        command.m_selected_count = static_cast<int>(entries.size());
        // The first entry doubles as the command's single record; with no entries it is 0.
        command.m_record_id = entries.empty() ? 0 : entries[0];
        command.NewSelectionList();
        KData selection(&document.m_db, command.m_selection_list_id);
        for (int id : entries)
            selection.AddItem(id);
        return command;
    }
};

// Counts the full rewrites of the index: renames onto it.
class IndexRewrites {
public:
    IndexRewrites() {
        // The injector is handed the path of each file step. Answering 0 lets the step go on, so
        // this one only counts; the lambda holds this object, which is why the destructor must
        // take it out again.
        VSafeFiles::SetFaultInjector([this](const wxString& path) {
            if (path == DocumentFixture::Data() + kArchiveIndexFile)
                ++count_;
            return 0;
        });
    }
    ~IndexRewrites() { VSafeFiles::SetFaultInjector(nullptr); }
    int Count() const { return count_; }

private:
    int count_ = 0;
};

// The overrides do nothing: a folder path depends only on the kind, list and location set on the
// view.
class FakeTableView : public VDocumentView {
public:
    void Refresh(KCommand*) override {}
    void CloseWithoutCommit() override {}
    void SelectRecord(int) override {}
    void SetSelection(const KData&) override {}
    void RefreshColumns() override {}
};

// A document whose command router records what it is handed.
class RoutingDocument : public ZYDocument {
public:
    bool ProcessCommand(KCommand* command) override {
        // The router owns the command it is given, so a copy is kept for the test and the original
        // deleted.
        routed.push_back(command->Clone());
        delete command;
        return true;
    }
    std::vector<std::unique_ptr<KCommand>> routed;
};

}  // namespace

TEST_F(Archive, EntriesOlderThanTheMonthsKeptGoWithTheirSnapshotsAndZeroOrLessKeepsAll) {
    // The two entries lie on either side of one month: the one 31 days old goes, the one exactly
    // 30 days old stays.
    PinnedClock clock(kNow - 31 * kDay);
    wxString oldSnapshot;
    wxString keptSnapshot;
    {
        ZYDocument document;
        oldSnapshot = SnapshotPath(Archived(document, "Old"));
        clock.Set(kNow - 30 * kDay);
        keptSnapshot = SnapshotPath(Archived(document, "Kept"));
    }
    ASSERT_TRUE(Exists(oldSnapshot) && Exists(keptSnapshot));
    clock.Set(kNow);
    // Zero and a negative number both switch the limit off, and an index that loses no entry is
    // not written again.
    for (int months : {0, -1}) {
        SetOption(OPT_ARCHIVE_KEEP_MONTHS, months);
        IndexRewrites rewrites;
        ZYDocument document;
        EXPECT_EQ(EntryNames(document), (std::vector<wxString>{"Old", "Kept"})) << months;
        EXPECT_EQ(rewrites.Count(), 0);
    }
    SetOption(OPT_ARCHIVE_KEEP_MONTHS, 1);
    {
        // Declared before the document, since the old entries are dropped while the document is
        // being built.
        IndexRewrites rewrites;
        ZYDocument document;
        EXPECT_EQ(EntryNames(document), (std::vector<wxString>{"Kept"}));
        EXPECT_EQ(rewrites.Count(), 1);
        EXPECT_FALSE(Exists(oldSnapshot));
        EXPECT_TRUE(Exists(keptSnapshot));
    }
    // The dropped entry could have been missing from memory only; another start shows that the
    // index on disk lost it too.
    ZYDocument document;
    EXPECT_EQ(EntryNames(document), (std::vector<wxString>{"Kept"})) << "the rewritten index";
}

TEST_F(Archive, SnapshotNamesNeverMeetAnExistingFile) {
    PinnedClock clock(kNow);
    ZYDocument document;
    // The first name takes 7. Once that file exists, the second call draws 7 again, finds the name
    // taken and goes on to 9.
    std::deque<unsigned> draws = {7, 7, 9};
    VClock::SetRandomSource([&draws] {
        const unsigned draw = draws.empty() ? 1u : draws.front();
        if (!draws.empty())
            draws.pop_front();
        return draw;
    });
    wxString first, firstName, second, secondName;
    ArchiveMakeFileName(first, firstName);
    // The month in the name counts from zero, so 15 January gives "0-15".
    EXPECT_TRUE(firstName.StartsWith("Archive/Ar-0-15-") && firstName.EndsWith("_7.zymx")) << firstName;
    EXPECT_EQ(first, Data() + firstName);
    // A name counts as taken only once its file exists, so the file has to be written before the
    // second name is asked for.
    WriteBytes(first, "taken");
    ArchiveMakeFileName(second, secondName);
    EXPECT_TRUE(secondName.EndsWith("_9.zymx")) << "the next draw, in the same second: " << secondName;

    // With every draw a 7 and the clock standing still, drawing again cannot help. The name then
    // gets a number before its extension: "..._7.zymx" becomes "..._7-2.zymx".
    VClock::SetRandomSource([] { return 7u; });
    const KData entry = Archived(document, "Twenty Collisions");
    // The file already there keeps its bytes, and the entry must name the file really written, or
    // loading it would not find the recipe.
    EXPECT_EQ(ReadBytes(first), "taken");
    EXPECT_EQ(entry.GetText(ARCHIVE_FILE), firstName.BeforeLast('.') + "-2.zymx");
    const int recipe = LoadArchivedRecipe(entry);
    EXPECT_EQ(KData(&document.m_db, recipe).GetText(RECIPE_NAME), "Twenty Collisions");
}

TEST_F(Archive, FolderPathsNameTheFoldersOnTheWay) {
    ZYDocument document;
    KDb& db = document.m_db;
    // The tree is recipes, then A, then B inside A; Elsewhere is a folder that no list holds.
    KData recipes = List(document, TABLE_RECIPE);
    KData a(&db, db.CreateTable(TABLE_RECIPE, TABLE_RECIPE, "A", true, 16));
    KData b(&db, db.CreateTable(TABLE_RECIPE, TABLE_RECIPE, "B", true, 16));
    KData elsewhere(&db, db.CreateTable(TABLE_RECIPE, TABLE_RECIPE, "Elsewhere", true, 16));
    recipes.AddItem(a.GetId());
    a.AddItem(b.GetId());

    EXPECT_EQ(GetFolderPath(&document, nullptr, recipes), "/");
    EXPECT_EQ(GetFolderPath(&document, nullptr, b), "/A/B/");
    // The cloud list has no path in the recipe tree and answers a fixed text from the resources.
    EXPECT_EQ(GetFolderPath(&document, nullptr, List(document, TABLE_CLOUD)), GetResText(kArchiveCloudPathText));
    EXPECT_EQ(GetFolderPath(&document, nullptr, elsewhere), "/") << "outside the tree";

    FakeTableView view;
    view.SetViewKind(VVIEW_TABLE);
    view.SetListId(a.GetId());
    view.SetLocation("Shared");
    EXPECT_EQ(GetFolderPath(&document, &view, b), "/A/B/") << "a view that is not open";
    document.AddWindow(&view);
    EXPECT_EQ(GetFolderPath(&document, &view, b), "Shared://B/");
    EXPECT_EQ(GetFolderPath(&document, &view, a), "Shared://");
    // The view is destroyed before the document, being declared after it, so it must leave the
    // document's windows first.
    document.RemoveWindow(view.GetViewId());
}

TEST_F(Archive, DeletingEntriesAsksOnceRemovesTheirSnapshotsAndRewritesTheIndexOnce) {
    ZYDocument document;
    std::vector<int> entries;
    std::vector<wxString> snapshots;
    for (const char* name : {"One", "Two", "Three", "Four"}) {
        const KData entry = Archived(document, name);
        entries.push_back(entry.GetId());
        snapshots.push_back(SnapshotPath(entry));
    }
    // The entries chosen are not all neighbours and leave "Three" in between, so removing one must
    // not shift which entry is removed next.
    const KCommand three = EntriesCommand(document, {entries[0], entries[1], entries[3]});
    {
        // Answering no gives false and leaves all four entries in place.
        ScriptPrompts script;
        script.Message(wxNO);
        EXPECT_FALSE(document.DataCommands().DeleteArchiveEntries(three));
        EXPECT_EQ(EntryNames(document).size(), 4u);
    }
    ScriptPrompts script;
    script.Message(wxYES);
    // Counting starts after the four archivings, so only the deletion is measured: three entries
    // gone, one rewrite.
    IndexRewrites rewrites;
    EXPECT_TRUE(document.DataCommands().DeleteArchiveEntries(three));
    EXPECT_EQ(script.Messages()[0].text, GetResText(9078));
    EXPECT_EQ(script.Messages()[0].caption, "Zymora");
    EXPECT_EQ(rewrites.Count(), 1);
    EXPECT_EQ(EntryNames(document), (std::vector<wxString>{"Three"}));
    for (int i : {0, 1, 3})
        EXPECT_FALSE(Exists(snapshots[i])) << i;
    EXPECT_TRUE(Exists(snapshots[2]));
    // A new document reads the index from disk, which must agree with the list in memory.
    ZYDocument next;
    EXPECT_EQ(EntryNames(next), (std::vector<wxString>{"Three"}));
}

TEST_F(Archive, RestoredSnapshotsPasteAsNewRecipes) {
    ZYDocument document;
    KDb& db = document.m_db;
    const KData pils = Archived(document, "Pils");
    const KData gone = Archived(document, "Gone");
    const KData stout = Archived(document, "Stout");
    // The middle one of the three loses its file, so the restore has to pass over it and still
    // reach the one after it.
    wxRemoveFile(SnapshotPath(gone));

    ASSERT_TRUE(document.DataCommands().RestoreFromArchive(
        EntriesCommand(document, {pils.GetId(), gone.GetId(), stout.GetId()})));
    EXPECT_EQ(document.Clipboard().Table(), TABLE_RECIPE);
    ASSERT_TRUE(document.Clipboard().CanPaste(document.Clipboard().Table(), TABLE_RECIPE));
    KData folder(&db, db.CreateTable(TABLE_RECIPE, TABLE_RECIPE, "Brewed", true, 16));
    List(document, TABLE_RECIPE).AddItem(folder.GetId());
    // A list that does not own its records, as a paste target: the folder takes them over below,
    // and the list must still not own them after the read.
    KData pasted(&db, db.CreateTable(1, 0, "Selections", false, 16));
    ASSERT_EQ(document.Clipboard().Read(pasted), 2) << "the missing snapshot adds nothing";
    EXPECT_EQ(pasted.TGetName(), "Selections");
    EXPECT_EQ(pasted.GetInt(K_LIST_OWNDATA), 0) << "the records pasted are the folder's";
    for (int id : pasted.GetItemIds())
        folder.AddItem(id);
    EXPECT_EQ(ItemTitles(folder), (std::vector<wxString>{"Pils", "Stout"}));
    // What comes out of a snapshot is an ordinary recipe record, not an archive entry.
    for (int id : folder.GetItemIds())
        EXPECT_EQ(KData(&db, id).GetTableId(), TABLE_RECIPE);
}

TEST_F(Archive, OpeningAnEntryRoutesAReportOfItsSnapshotOrSaysItIsMissing) {
    RoutingDocument document;
    const KData entry = Archived(document, "Pils");
    KCommand command;
    // The id and extra id are values the routed command must not carry over: it gets its own
    // command id and an extra id of 0.
    command.m_id = 1;
    command.m_db = &document.m_db;
    command.m_extra_id = 42;
    EXPECT_TRUE(OpenArchivedRecipe(&document, command, entry.GetId()));
    ASSERT_EQ(document.routed.size(), 1u);
    // The document kept a clone, so the command can still be read after the routing has deleted
    // the original.
    const KCommand& routed = *document.routed[0];
    EXPECT_EQ(routed.m_id, CMD_VIEW_CLOUD_RECIPE);
    EXPECT_EQ(routed.m_extra_id, 0);
    EXPECT_EQ(KData(&document.m_db, routed.m_record_id).GetText(RECIPE_NAME), "Pils");
    EXPECT_EQ(List(document, TABLE_RECIPE).IndexOf(routed.m_record_id), -1) << "in no list";

    wxRemoveFile(SnapshotPath(entry));
    ScriptPrompts script;
    script.Message(wxOK);
    EXPECT_FALSE(OpenArchivedRecipe(&document, command, entry.GetId()));
    EXPECT_EQ(script.Messages()[0].text, GetResText(9063));
    EXPECT_EQ(script.Messages()[0].caption, "Message");
    // With the snapshot missing, the user gets the message and no further command is routed.
    EXPECT_EQ(document.routed.size(), 1u);
}

TEST_F(Archive, TheFirstStartArchivesEveryRecipeOnceWithItsFolderPath) {
    // Without the shipped tables the recipe list holds just the recipes made here, so the entries
    // can be compared exactly.
    WithoutShippedFiles();
    {
        ZYDocument document;
        KDb& db = document.m_db;
        KData recipes = List(document, TABLE_RECIPE);
        KData a(&db, db.CreateTable(TABLE_RECIPE, TABLE_RECIPE, "A", true, 16));
        KData b(&db, db.CreateTable(TABLE_RECIPE, TABLE_RECIPE, "B", true, 16));
        recipes.AddItem(NewRecipe(db, "Top"));
        recipes.AddItem(a.GetId());
        a.AddItem(NewRecipe(db, "In A"));
        a.AddItem(b.GetId());
        b.AddItem(NewRecipe(db, "In B"));
        // The next document knows the recipes only from disk, so they must be saved before this
        // one goes.
        ASSERT_TRUE(document.Storage().SaveAll());
    }
    SetOption(OPT_ARCHIVE_FIRST_RUN, 0);
    {
        ZYDocument document;
        // Building the document does the archiving and sets the option, which is what keeps the
        // next start from doing it again.
        EXPECT_EQ(VOptionInt(OPT_ARCHIVE_FIRST_RUN), 1);
        // Folders are walked in list order and entered where they stand: "Top", then "In A" inside
        // A, then "In B" inside B. The folders themselves get no entry.
        EXPECT_EQ(EntryNames(document), (std::vector<wxString>{"Top", "In A", "In B"}));
        std::vector<wxString> paths;
        for (int id : List(document, TABLE_ARCHIVE).GetItemIds()) {
            const KData entry(&document.m_db, id);
            EXPECT_EQ(entry.GetText(ARCHIVE_COMMENT), GetResText(ARCHIVE_COMMENT_FIRST_RUN));
            EXPECT_TRUE(Exists(SnapshotPath(entry)));
            paths.push_back(entry.GetText(ARCHIVE_FOLDER));
        }
        EXPECT_EQ(paths, (std::vector<wxString>{"/", "/A/", "/A/B/"}));
    }
    ZYDocument document;
    EXPECT_EQ(EntryNames(document).size(), 3u) << "the next start archives nothing";
}

TEST_F(Archive, AnIndexCutInAnEntryKeepsTheEntriesBeforeItAndIsKeptAside) {
    {
        ZYDocument document;
        for (const char* name : {"One", "Two", "Three"})
            Archived(document, name);
    }
    const std::string whole = ReadBytes(Data() + kArchiveIndexFile);
    // The search starts at "Two", so it finds the opening tag of the entry after it, the third.
    // Cutting 40 characters past its start leaves two whole entries and a broken one.
    const size_t third = whole.find("<Archive>", whole.find("Two"));
    ASSERT_NE(third, std::string::npos);
    const std::string cut = whole.substr(0, third + 40);
    WriteBytes(Data() + kArchiveIndexFile, cut);
    {
        ScriptPrompts script;
        // The message comes while the document is being built, so its answer must be scripted
        // before that.
        script.Message(wxOK);
        ZYDocument document;
        EXPECT_EQ(EntryNames(document), (std::vector<wxString>{"One", "Two"}));
        EXPECT_TRUE(script.Messages()[0].text.Contains(Data() + "Archive.zymx.bad")) << script.Messages()[0].text;
        // The copy kept aside holds the damaged bytes exactly as they were, before the index is
        // written anew.
        EXPECT_EQ(ReadBytes(Data() + "Archive.zymx.bad"), cut);
    }
    ZYDocument document;  // the rewritten index reads whole: nothing to say
    EXPECT_EQ(EntryNames(document), (std::vector<wxString>{"One", "Two"}));
}

TEST_F(Archive, AnIndexThatCannotBeOpenedIsKeptAsideNotWrittenOver) {
    // A folder under the index's name exists but cannot be read as a file, which sets this case
    // apart from a missing index.
    ASSERT_TRUE(wxFileName::Mkdir(Data() + kArchiveIndexFile, 0700));
    {
        ScriptPrompts script;
        script.Message(wxOK);
        ZYDocument document;
        EXPECT_TRUE(EntryNames(document).empty());
        EXPECT_TRUE(wxFileName::DirExists(Data() + "Archive.zymx.bad"));
        // With the folder renamed out of the way, the next archiving can write a real index under
        // the usual name.
        Archived(document, "After");
    }
    ZYDocument document;
    EXPECT_EQ(EntryNames(document), (std::vector<wxString>{"After"}));
}

TEST_F(Archive, OnlySnapshotNamesAreReadOrDeleted) {
    ZYDocument document;
    // Real snapshots where a crafted index points: read, they would give a recipe.
    const std::string snapshot = ReadBytes(SnapshotPath(Archived(document, "Real")));
    const wxString outside = Root() + "outside.zymx";
    // The names try a parent folder, an absolute path, a table file beside the index, and two
    // paths that begin in the Archive folder and climb out of it, one of them with the snapshot
    // prefix.
    const std::vector<wxString> names = {"../outside.zymx", outside, "Hops.zymx", "Archive/../Hops.zymx",
                                         "Archive/Ar-x/../../Hops.zymx"};
    WriteBytes(outside, snapshot);
    WriteBytes(Data() + "Hops.zymx", snapshot);
    std::vector<int> entries;
    for (const wxString& name : names) {
        KData entry = Archived(document, name);
        // The entry's own snapshot is removed, so a recipe could come only from the file the
        // changed name points to.
        wxRemoveFile(SnapshotPath(entry));
        entry.SetText(ARCHIVE_FILE, name);
        EXPECT_EQ(LoadArchivedRecipe(entry), 0) << name;
        entries.push_back(entry.GetId());
    }
    ScriptPrompts script;
    script.Message(wxYES);
    // The entries are removed from the index all the same, but the files they name must stay, as
    // the bytes compared below show.
    EXPECT_TRUE(document.DataCommands().DeleteArchiveEntries(EntriesCommand(document, entries)));
    EXPECT_EQ(EntryNames(document), (std::vector<wxString>{"Real"}));
    EXPECT_EQ(ReadBytes(outside), snapshot);
    EXPECT_EQ(ReadBytes(Data() + "Hops.zymx"), snapshot);
    // A snapshot name is accepted with the Archive folder in front or bare; a backslash in place
    // of the slash is refused.
    EXPECT_TRUE(IsSnapshotName("Archive/Ar-0-15-9_20-0_7.zymx"));
    EXPECT_TRUE(IsSnapshotName("Ar-0-15-9_20-0_7.zymx"));
    EXPECT_FALSE(IsSnapshotName("Archive\\Ar-0-15-9_20-0_7.zymx"));
}
