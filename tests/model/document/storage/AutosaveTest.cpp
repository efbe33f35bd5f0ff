/*
 * Tests when and how changed tables reach the data folder: by autosave steps, by SaveNow and by
 * the shutdown at exit. Autosave steps take turns between the recipes and the other changed
 * tables, so a test often needs two calls to see a file. SaveNow writes all changed tables
 * whatever the turn or the option, and Shutdown writes those that changed or have no file. The
 * results are read from the files themselves, by name, by bytes and by the numbered backups beside
 * them, such as Hops1.zymx for Hops.zymx.
 */
#include <gtest/gtest.h>
#include <wx/filename.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include "VLib/core/store/VSafeFiles.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "support/DocumentFixture.h"
#include "support/PinnedClock.h"
#include "support/RecordingErrorSink.h"

using listfiles::Exists;
using listfiles::ReadBytes;

namespace {

// Autosave on, every five minutes; a fresh data folder holds no table file
// until one is saved (the tables come from the shipped copies).
class Autosave : public DocumentFixture {
public:
    Autosave() {
        SetOption(OPT_AUTOSAVE, 1);
        SetOption(OPT_AUTOSAVE_MINUTES, 5);
    }

    // The tests call Autosave themselves, one call after another with the clock standing still;
    // each call counts as a tick.
    PinnedClock clock_{1767225600};  // 2026-01-01
};

// While it lives every step that changes the disk fails, as on a read-only disk.
class ReadOnlyDisk {
public:
    ReadOnlyDisk() {
        // A nonzero error number makes the step fail with that error, whose system text must then
        // turn up in the report.
        VSafeFiles::SetFaultInjector([](const wxString&) { return EROFS; });
    }
    ~ReadOnlyDisk() { VSafeFiles::SetFaultInjector(nullptr); }
};

}  // namespace

TEST_F(Autosave, TheStepsAlternateBetweenTheRecipesAndTheOtherDirtyTables) {
    ZYDocument document;
    EditFirst(List(document, TABLE_HOPS), HOP_NAME, "Edited Hop");
    document.Storage().Autosave();
    EXPECT_TRUE(TableFilesWritten().empty()) << "the recipes' turn, and they are unchanged";
    document.Storage().Autosave();
    EXPECT_EQ(TableFilesWritten(), (std::vector<wxString>{"Hops.zymx"}));
    EXPECT_FALSE(IsListDirty(List(document, TABLE_HOPS)));

    EditFirst(List(document, TABLE_GRAIN), GRAIN_NAME, "Edited Grain");
    EditFirst(List(document, TABLE_HOPS), HOP_NAME, "Edited Again");
    // Two steps have gone by, so it is the recipes' turn again. Hops.zymx is there from before;
    // that Grain.zymx is still missing shows this step wrote no other table.
    document.Storage().Autosave();
    EXPECT_EQ(TableFilesWritten(), (std::vector<wxString>{"Hops.zymx"})) << "the recipes' turn";
    // One step for the other tables writes all of them that are dirty, here both grain and hops.
    document.Storage().Autosave();
    EXPECT_TRUE(Exists(Data() + "Grain.zymx"));
    EXPECT_NE(ReadBytes(Data() + "Hops.zymx").find("Edited Again"), std::string::npos);
}

TEST_F(Autosave, SaveNowWritesEveryDirtyTableEvenWithAutosaveOff) {
    SetOption(OPT_AUTOSAVE, 0);
    ZYDocument document;
    EditFirst(List(document, TABLE_HOPS), HOP_NAME, "Edited Hop");
    EditFirst(List(document, TABLE_GRAIN), GRAIN_NAME, "Edited Grain");
    // Two calls cover both turns, so it is the option that holds the files back, not the recipes'
    // turn.
    document.Storage().Autosave();
    document.Storage().Autosave();
    EXPECT_TRUE(TableFilesWritten().empty()) << "autosave is off";

    EXPECT_TRUE(document.Storage().SaveNow());
    EXPECT_EQ(TableFilesWritten(), (std::vector<wxString>{"Grain.zymx", "Hops.zymx"}));
    EXPECT_FALSE(IsListDirty(List(document, TABLE_GRAIN)));
}

namespace {

// The table files of the data folder and their backups, with their bytes.
std::vector<std::pair<wxString, std::string>> TableFileSnapshot() {
    auto files = DocumentFixture::Snapshot(DocumentFixture::Data());
    // Other files in the folder may change for their own reasons; keeping only names with ".zymx"
    // leaves the tables and their backups.
    files.erase(
        std::remove_if(files.begin(), files.end(), [](const auto& file) { return !file.first.Contains(".zymx"); }),
        files.end());
    return files;
}

// The table files (not their backups) whose bytes differ between two snapshots.
std::vector<wxString> TablesRewritten(const std::vector<std::pair<wxString, std::string>>& before) {
    std::vector<wxString> names;
    for (const auto& file : TableFileSnapshot()) {
        // Backups carry a number at the end of the stem: "Hops1" is passed over, "Hops" is kept.
        const wxString stem = file.first.BeforeLast('.');
        if (stem.empty() || wxIsdigit(stem.Last()))
            continue;
        // Name and bytes are compared as a pair, so a file is listed when it is new or its content
        // differs. A file that has vanished is not listed.
        const auto was = std::find(before.begin(), before.end(), file);
        if (was == before.end())
            names.push_back(wxFileName(file.first).GetFullName());
    }
    // Sorted, so the result can be compared with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// The exit knows which tables changed since they were read or saved without
// walking them when nothing did; whatever way a record changed, its table is
// written, and only looking writes nothing.
TEST_F(Autosave, TheExitWritesEveryTableARecordOfChangedAndNothingAfterOnlyLooking) {
    {
        // This first exit writes every table file and leaves a recipe with an ingredient, so the
        // cases below start from a folder where no table lacks its file.
        ZYDocument first;
        KDb& db = first.m_db;
        KData recipe(&db, db.NewRecord(TABLE_RECIPE));
        KData(&db, recipe.GetInt(RECIPE_INGREDIENTS)).AddItem(db.NewRecord(TABLE_HOPS));
        List(first, TABLE_RECIPE).AddItem(recipe.GetId());
        first.Storage().Shutdown();
    }
    const auto changeFirstHop = [](ZYDocument& document, const wxString& name) {
        KData hops = List(document, TABLE_HOPS);
        // The record is changed directly and its list is not marked, so the exit has to notice the
        // change by itself.
        KData(hops.GetDb(), hops.GetItem(0)).SetText(HOP_NAME, name);
    };
    const auto firstIngredient = [](ZYDocument& document) {
        KData recipes = List(document, TABLE_RECIPE);
        for (int id : recipes.GetItemIds()) {
            const KData recipe(recipes.GetDb(), id);
            const KData items(recipes.GetDb(), recipe.GetInt(RECIPE_INGREDIENTS));
            // Folders sit in the recipe list too and are passed over, as are recipes without
            // ingredients. If none fits, an invalid record is returned, which the caller must
            // check.
            if (!recipe.IsList() && items.GetItemCount() > 0)
                return KData(recipes.GetDb(), items.GetItem(0));
        }
        return KData();
    };
    struct Case {
        const char* what;
        std::function<void(ZYDocument&)> act;
        std::vector<wxString> rewritten;
    };
    // The cases run in this order on one data folder, each with a new document that reads what the
    // previous one left.
    const std::vector<Case> cases = {
        {"only looking",
         [](ZYDocument& document) {
             KDb& db = document.m_db;
             const KData recipes = List(document, TABLE_RECIPE);
             // A temporary list that does not own the recipes: filling, sorting and deleting it
             // must not mark the recipes as changed or delete them.
             KData view(&db, db.CreateTable(1, TABLE_RECIPE, "View", false, 16));
             view.AddItems(recipes.GetItemIds());
             view.SortList({-RECIPE_NAME});
             view.Delete();
             KData hops = List(document, TABLE_HOPS);
             KData hop(&db, hops.GetItem(0));
             // Writing back the text a field already has is not a change.
             hop.SetText(HOP_NAME, hop.GetText(HOP_NAME));
         },
         {}},
        {"an ingredient of a recipe",
         [&](ZYDocument& document) {
             KData item = firstIngredient(document);
             // A failed assertion here leaves only the lambda; the loop still goes on to the
             // shutdown and the comparison.
             ASSERT_TRUE(item.IsValid());
             // The ingredient lives inside its recipe, so the recipes' file is the one to be
             // written.
             item.SetText(item.GetTitleFieldId(), "Renamed Ingredient");
         },
         {"Recipe.zymx"}},
        {"changed, then saved",
         [&](ZYDocument& document) {
             changeFirstHop(document, "Saved Before The Exit");
             ASSERT_TRUE(document.Storage().SaveAll());
         },
         {}},
        {"changed after a save",
         [&](ZYDocument& document) {
             ASSERT_TRUE(document.Storage().SaveAll());
             changeFirstHop(document, "After The Save");
         },
         {"Hops.zymx"}},
    };
    for (const Case& c : cases) {
        ZYDocument document;
        c.act(document);
        // Taken after the action, so files saved by the action itself do not count as written by
        // the exit.
        const auto before = TableFileSnapshot();
        document.Storage().Shutdown();
        EXPECT_EQ(TablesRewritten(before), c.rewritten) << c.what;
    }
}

// Rewriting an unchanged table at exit would rotate its backups until none
// older than the last few starts is left.
TEST_F(Autosave, ExitWritesOnlyTheTablesThatChangedOrHaveNoFile) {
    {
        ZYDocument first;  // the shipped tables, never written to this folder yet
        first.Storage().Shutdown();
    }
    ASSERT_TRUE(Exists(Data() + "Style.zymx"));
    const auto written = TableFileSnapshot();
    ASSERT_FALSE(written.empty());
    {
        // Every table now has a file and none is changed, so this exit must leave names, bytes and
        // backups as they are.
        ZYDocument unchanged;
        unchanged.Storage().Shutdown();
    }
    EXPECT_EQ(TableFileSnapshot(), written) << "nothing changed, nothing written, no backup rotated";

    const std::string hopsBefore = ReadBytes(Data() + "Hops.zymx");
    // Grain itself is not changed; the missing file alone must be enough to have it written.
    wxRemoveFile(Data() + "Grain.zymx");
    {
        ZYDocument document;
        KData hops = List(document, TABLE_HOPS);
        // A record written without its list being marked changed is still saved.
        KData(hops.GetDb(), hops.GetItem(0)).SetText(HOP_NAME, "Changed Quietly");
        document.Storage().Shutdown();
    }
    EXPECT_NE(ReadBytes(Data() + "Hops.zymx").find("Changed Quietly"), std::string::npos);
    // The newest backup holds what the table's file held before this exit.
    EXPECT_EQ(ReadBytes(Data() + "Hops1.zymx"), hopsBefore) << "its backups rotate";
    EXPECT_TRUE(Exists(Data() + "Grain.zymx")) << "a table without its file is written";
    // The first exit found no older file to back up and later ones leave Style alone, so a
    // Style1.zymx could only come from a needless rewrite.
    EXPECT_FALSE(Exists(Data() + "Style1.zymx")) << "an unchanged table keeps its backups";
}

TEST_F(Autosave, NoStepIsTakenWhileAPromptIsOpenOrACommandRunsAndTheNextTickTakesIt) {
    ZYDocument document;
    EditFirst(List(document, TABLE_HOPS), HOP_NAME, "Edited Hop");
    {
        ScriptPrompts script;
        // The callback runs while the message is open, which is when a timer tick could arrive in
        // the middle of a command.
        script.Message(wxOK, [&document] {
            EXPECT_TRUE(document.IsBusy());
            document.Storage().Autosave();
            document.Storage().Autosave();
        });
        VShowMessage("A question inside a command");
    }
    EXPECT_TRUE(TableFilesWritten().empty());
    {
        // The scope marks the document busy until the block ends, as a running command does.
        ZYDocument::BusyScope command(document);
        document.Storage().Autosave();
        EXPECT_TRUE(TableFilesWritten().empty());
    }
    EXPECT_FALSE(document.IsBusy());
    // Three calls were refused above. Had they used up turns, this one would fall to the other
    // tables and write Hops.zymx; it is still the recipes' turn, so nothing is written.
    document.Storage().Autosave();  // the recipes' turn was kept
    EXPECT_TRUE(TableFilesWritten().empty());
    document.Storage().Autosave();
    EXPECT_EQ(TableFilesWritten(), (std::vector<wxString>{"Hops.zymx"}));
}

TEST_F(Autosave, AFailedAutosaveIsReportedOncePerRunAndTriedAgainAtEachTurn) {
    ZYDocument document;
    EditFirst(List(document, TABLE_HOPS), HOP_NAME, "Edited Hop");
    {
        ReadOnlyDisk disk;
        ExpectReports reports;
        // Four ticks give the other tables two turns, so the hops fail twice, yet only one error
        // is reported.
        for (int tick = 0; tick < 4; ++tick)
            document.Storage().Autosave();
        ASSERT_EQ(reports.Errors(), 1);
        EXPECT_TRUE(reports.ErrorTexts()[0].StartsWith(GetResText(6560) + "\n\nHops\n")) << reports.ErrorTexts()[0];
        // A failed save must leave the table dirty, or no later step would try it again.
        EXPECT_TRUE(IsListDirty(List(document, TABLE_HOPS)));
    }
    // The disk works again: four ticks have passed, so this one is the recipes' and the next
    // writes the hops.
    document.Storage().Autosave();
    document.Storage().Autosave();
    EXPECT_EQ(TableFilesWritten(), (std::vector<wxString>{"Hops.zymx"}));
}

TEST_F(Autosave, SaveNowListsEveryTableItCouldNotSaveInOneMessageAndKeepsThemDirty) {
    ZYDocument document;
    EditFirst(List(document, TABLE_HOPS), HOP_NAME, "Edited Hop");
    EditFirst(List(document, TABLE_GRAIN), GRAIN_NAME, "Edited Grain");
    ReadOnlyDisk disk;
    ExpectReports reports;
    // A failure on one table does not stop the others from being tried, and the result is false if
    // any could not be saved.
    EXPECT_FALSE(document.Storage().SaveNow());
    ASSERT_EQ(reports.Errors(), 1);
    const wxString& said = reports.ErrorTexts()[0];
    // Each table stands under the name shown to the user, so the one in Grain.zymx appears as
    // Fermentables, followed by the file and the system's reason.
    EXPECT_TRUE(said.Contains("\n\nHops\n") && said.Contains("\n\nFermentables\n")) << said;
    EXPECT_TRUE(said.Contains("Hops.zymx") && said.Contains(wxString(strerror(EROFS)))) << said;
    EXPECT_TRUE(IsListDirty(List(document, TABLE_HOPS)));
    EXPECT_TRUE(IsListDirty(List(document, TABLE_GRAIN)));
}
