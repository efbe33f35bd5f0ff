/*
 * Exercises opening, exporting and reporting lists as files, and checks both the bytes on disk and
 * the records read back. Most tests build a list in the fixture's database, script the file
 * dialog's answer, call the document's file commands and reopen the result through Open. The
 * format follows the file's extension, so paths carry much of each case. A replaced table view
 * opener records which list would have been shown. Failures must leave existing files and the list
 * of opened views as they were, and the folder where the next dialog starts is state shared
 * between commands, which the fixture resets.
 */
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/VListColumns.h"
#include "VLib/core/document/VDocumentView.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/store/VPaths.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/commands/ZYFileCommands.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYHops.h"
#include "support/DocumentExchangeFixture.h"
#include "support/RecordingErrorSink.h"

namespace {

std::string ReadBytes(const wxString& path) {
    // Binary mode keeps line ends as they are on disk, so the comparisons are exact. A file that
    // can't be opened reads as an empty string.
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Files of the folder whose names start with the temporary prefix.
int TemporaryFilesIn(const wxString& folder) {
    wxArrayString files;
    // Without wxDIR_DIRS the search stays in this folder and does not descend into those below it.
    wxDir::GetAllFiles(folder, &files, "T-*", wxDIR_FILES);
    return static_cast<int>(files.size());
}

// A table view as the document sees it: a list with its columns.
class ShownList : public VDocumentView {
public:
    // Only the list id and the columns matter to a report, so the remaining overrides do nothing.
    // The columns are handed out as a pointer into this object, which must therefore outlive the
    // command that uses it.
    explicit ShownList(int listId) { SetListId(listId); }
    void Refresh(KCommand*) override {}
    void CloseWithoutCommit() override {}
    void SelectRecord(int) override {}
    void SetSelection(const KData&) override {}
    void RefreshColumns() override {}
    const VListColumns* GetShownColumns() const override { return &columns; }
    VListColumns columns;
};

}  // namespace

// Keeps a record of every list the file commands ask to show, in place of opening real table
// views.
class FileCommands : public DocumentExchangeFixture {
protected:
    FileCommands() {
        // The remembered folder outlives a single document, so each test starts by forgetting it.
        ResetLastFileFolder();
        ZYFileCommands::SetTableViewOpener([this](KCommand& command) { opened.push_back(command.m_view_list_id); });
    }
    // The opener is set on the class and captures this fixture. Left in place, it would write
    // through a dangling pointer once the test is over.
    ~FileCommands() override { ZYFileCommands::SetTableViewOpener({}); }

    KData HopsNamed(std::initializer_list<const char*> names) {
        KData list = NewOwningList(TABLE_HOPS);
        for (const char* name : names) {
            KData hop = NewItem(TABLE_HOPS);
            hop.SetText(HOP_NAME, name);
            list.AddItem(hop.GetId());
        }
        return list;
    }
    // Names come in list order, so comparing the result also checks that the order of the records
    // was kept.
    static std::vector<wxString> NamesOf(const KData& list, int nameField) {
        std::vector<wxString> names;
        for (int id : list.GetItemIds())
            names.push_back(KData(list.GetDb(), id).GetText(nameField));
        return names;
    }
    KCommand CommandOn(int id, const KData& list) {
        KCommand command;
        command.m_id = id;
        command.m_db = &Db();
        command.m_document = &document;
        // This names the list the command works on. A selection is a separate list, set by the
        // tests that need one.
        command.m_working_list_id = list.GetId();
        return command;
    }
    // Opens the file as the open dialog does; the list opened, else none.
    KData Open(const wxString& path) {
        KCommand command;
        command.m_id = CMD_OPEN_FILE;
        // A successful open must call the opener exactly once and leave the same list id in the
        // command. After a failed one the caller gets an invalid KData, so it has to test IsValid
        // before using the result.
        const size_t before = opened.size();
        if (!document.Files().OpenFile(command, path, false))
            return KData();
        EXPECT_EQ(opened.size(), before + 1);
        EXPECT_EQ(command.m_view_list_id, opened.back());
        return KData(&Db(), command.m_view_list_id);
    }

    std::vector<int> opened;
};

TEST_F(FileCommands, TheChosenTypesExtensionIsAppendedOnlyWhenThePathLacksIt) {
    // The comparison ignores case, so R.XML stays as it is, and hops.zym.bak gets no second .zym
    // although it ends in .bak. A bare /tmp is returned unchanged too.
    const struct {
        const char* path;
        int type;
        const char* expected;
    } cases[] = {
        {"/tmp/recipes", EXPORT_BEERXML, "/tmp/recipes.xml"},
        {"/tmp/R.XML", EXPORT_BEERXML, "/tmp/R.XML"},
        {"/tmp", EXPORT_BEERXML, "/tmp"},
        {"/tmp/hops", EXPORT_NATIVE, "/tmp/hops.zymx"},
        {"/tmp/hops", EXPORT_LEGACY, "/tmp/hops.zym"},
        {"/tmp/hops.zym.bak", EXPORT_LEGACY, "/tmp/hops.zym.bak"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithExportExtension(c.path, c.type), c.expected) << c.path;
}

TEST_F(FileCommands, EachFormatExportsTheWholeListOrTheSelectionAndOpensBack) {
    KData hops = HopsNamed({"Cascade", "Saaz", "Magnum"});
    // The selection links the second hop, Saaz, so a selection export that wrote the whole list
    // would come back with three names and not one.
    KData selection = NewOwningList(TABLE_HOPS);
    selection.AddItem(hops.GetItem(1));
    // The export type is used as an index, so the order here must match that of the EXPORT_
    // constants, which the loop runs through from the native format to BeerXML.
    const char* const extensions[] = {"zymx", "zym", "xml"};
    for (int type = EXPORT_NATIVE; type <= EXPORT_BEERXML; ++type) {
        for (int commandId : {CMD_EXPORT_ITEM, CMD_EXPORT_SELECTION}) {
            SCOPED_TRACE(wxString::Format("type %d command %d", type, commandId).ToStdString());
            // The path has no extension, which leaves the export to append the one for the chosen
            // type. Type and command are both part of the name, so no pass can read back a file
            // written by another.
            const wxString path = TestSandboxDir() + wxString::Format("hops%d-%d", type, commandId);
            KCommand command = CommandOn(commandId, hops);
            command.m_selection_list_id = selection.GetId();
            {
                // The scripted prompts end with this block, before the file is opened again.
                ScriptPrompts script;
                script.File(path, type);
                document.Files().ExportSelection(command);
                ASSERT_EQ(script.Files().size(), 1u);
                EXPECT_TRUE(script.Files()[0].save);
                EXPECT_TRUE(script.Files()[0].confirmOverwrite);
            }
            const wxString written = path + "." + extensions[type];
            KData back = Open(written);
            ASSERT_TRUE(back.IsValid()) << written;
            EXPECT_EQ(back.GetInt(K_LIST_TYPE), TABLE_HOPS);
            const std::vector<wxString> expected = commandId == CMD_EXPORT_ITEM
                                                       ? std::vector<wxString>{"Cascade", "Saaz", "Magnum"}
                                                       : std::vector<wxString>{"Saaz"};
            EXPECT_EQ(NamesOf(back, HOP_NAME), expected);
        }
    }
    // Six exports have run by now, three types by two commands, and none may leave a temporary
    // file beside its result.
    EXPECT_EQ(TemporaryFilesIn(TestSandboxDir()), 0);
}

TEST_F(FileCommands, TheExtensionIsComparedInLowerCaseAndAnUnknownOneMakesNoList) {
    KData hops = HopsNamed({"Fuggle"});
    // The list is marked dirty so that the export has something to clear wrongly. The mark stands
    // for changes not yet in the list's own file, and losing it would lose the next save.
    hops.SetInt(K_LIST_DIRTY, 1);
    ASSERT_TRUE(document.WriteFile(hops, TestSandboxDir() + "HOPS.ZYMX"));
    EXPECT_TRUE(IsListDirty(hops)) << "an export is no save of the list's own file";
    KData back = Open(TestSandboxDir() + "HOPS.ZYMX");
    ASSERT_TRUE(back.IsValid());
    EXPECT_EQ(NamesOf(back, HOP_NAME), std::vector<wxString>{"Fuggle"});

    // Record ids are handed out one after the other, so two probes around the failed open show
    // whether it made anything. If the second id is just one above the first, no record came
    // between them.
    const int probeBefore = Db().CreateTable(1, TABLE_HOPS, "probe", true, 16);
    {
        ExpectReports reports;
        EXPECT_FALSE(Open(WriteSandboxFile("notes.txt", "just text")).IsValid());
        ASSERT_EQ(reports.Errors(), 1);
        EXPECT_NE(reports.ErrorTexts()[0].find("This is not a recognized Zymora file format"), wxString::npos);
    }
    const int probeAfter = Db().CreateTable(1, TABLE_HOPS, "probe", true, 16);
    EXPECT_EQ(probeAfter, probeBefore + 1) << "a record was made for the unknown file";
}

TEST_F(FileCommands, AFileNamingAnInternalTableOrUnreadableIsRefusedAndOpensNothing) {
    KData archive = NewOwningList(TABLE_HOPS);
    archive.AddItem(NewItem(TABLE_HOPS).GetId());
    // The type is changed only after the hop is in the list. The file is then well formed and is
    // refused for the table it names, while the broken file below is refused because its elements
    // are never closed.
    archive.SetInt(K_LIST_TYPE, TABLE_ARCHIVE);
    const wxString archivePath = TestSandboxDir() + "archive.zymx";
    ASSERT_TRUE(archive.SaveListFile(archivePath));
    const wxString brokenPath = WriteSandboxFile("broken.zymx", "<Hops><Data><Hop>");
    for (const wxString& path : {archivePath, brokenPath}) {
        SCOPED_TRACE(path.ToStdString());
        ScriptPrompts script;
        script.Message(wxOK);
        EXPECT_FALSE(Open(path).IsValid());
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_NE(script.Messages()[0].text.find("could not be read"), wxString::npos);
    }
    // Neither failure may reach the opener, or the user would face an empty or internal table
    // after the message.
    EXPECT_TRUE(opened.empty());
}

TEST_F(FileCommands, ARefusedOrFailedExportLeavesTheTargetAsItWas) {
    KData empty = NewOwningList(TABLE_HOPS);
    KData shopping = NewOwningList(TABLE_SHOP);  // no BeerXML template, no legacy kind
    shopping.AddItem(NewItem(TABLE_SHOP).GetId());
    // The first three cases fail on an empty list, whatever the format. The shopping list has a
    // record, so it gets past that check and fails later: as XML for want of a template, as legacy
    // in the writer itself. That last failure is shown as a message and not as an error report, so
    // it needs its own way of being caught.
    const struct {
        const char* what;
        KData list;
        const char* file;
        bool error;  // an error box, else a message
        const char* text;
    } cases[] = {
        {"empty native", empty, "t1.zymx", true, "There are no records to export."},
        {"empty legacy", empty, "t2.zym", true, "There are no records to export."},
        {"empty BeerXML", empty, "t3.xml", true, "There are no records to export."},
        {"no template", shopping, "t4.xml", true, "export template"},
        {"legacy writer fails", shopping, "t5.zym", false, "could not be written in the legacy format"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The target exists beforehand with known contents. An export that opened it for writing
        // before it was sure to succeed would leave it cut short or empty.
        const wxString target = WriteSandboxFile(c.file, "keep me");
        KData list = c.list;
        if (c.error) {
            ExpectReports reports;
            EXPECT_FALSE(document.WriteFile(list, target));
            ASSERT_EQ(reports.Errors(), 1);
            EXPECT_NE(reports.ErrorTexts()[0].find(c.text), wxString::npos) << reports.ErrorTexts()[0];
        } else {
            ScriptPrompts script;
            script.Message(wxOK);
            EXPECT_FALSE(document.WriteFile(list, target));
            ASSERT_EQ(script.Messages().size(), 1u);
            EXPECT_NE(script.Messages()[0].text.find(c.text), wxString::npos) << script.Messages()[0].text;
        }
        EXPECT_EQ(ReadBytes(target), "keep me");
    }
    // A writer that fails midway must also clear away its temporary file.
    EXPECT_EQ(TemporaryFilesIn(TestSandboxDir()), 0);
}

TEST_F(FileCommands, TheListReportQuotesEveryValueAndDoublesInnerQuotes) {
    KData recipes = NewOwningList(TABLE_RECIPE);
    // The second name holds quotes of its own. In the report each is doubled and the whole value
    // is quoted again, so Bob's "Best" ends in three quotes: two for the inner one and one that
    // closes the value.
    for (const char* name : {"Pale Ale", "Bob's \"Best\""}) {
        KData recipe = NewItem(TABLE_RECIPE);
        recipe.SetText(RECIPE_NAME, name);
        recipe.SetInt(RECIPE_TYPE, RECIPE_ALL_GRAIN);
        recipes.AddItem(recipe.GetId());
    }
    ShownList view(recipes.GetId());
    view.columns.AddColumn(RECIPE_NAME, 20, 0, "Name");
    view.columns.AddColumn(RECIPE_TYPE, 10, 0, "Type");
    KCommand command;
    command.m_id = CMD_SAVE_LIST_REPORT;
    // The report takes its list and columns from the view, so unlike the exports this command
    // needs no working list.
    command.m_view = &view;
    const wxString path = TestSandboxDir() + "report.csv";
    {
        ScriptPrompts script;
        script.File(path);
        document.Files().SaveListReport(command);
    }
    // The type column shows its label, All Grain, and not the stored number. Every row, the header
    // included, ends with a comma after its last value.
    EXPECT_EQ(ReadBytes(path),
              "\"Name\",\"Type\",\n"
              "\"Pale Ale\",\"All Grain\",\n"
              "\"Bob's \"\"Best\"\"\",\"All Grain\",\n");
}

TEST_F(FileCommands, DialogsStartInTheFolderLastShownEvenAfterCancel) {
    // With no folder stored and none remembered, the open dialog has only the data folder to fall
    // back on.
    ASSERT_TRUE(VOptionText(OPT_LAST_FILE_FOLDER).empty());
    KCommand open;
    open.m_id = CMD_OPEN_FILE;
    {
        ScriptPrompts script;
        script.File("");  // cancelled
        document.Files().OpenFileDialog(open);
        ASSERT_EQ(script.Files().size(), 1u);
        EXPECT_EQ(script.Files()[0].folder, VPaths::DataFolder());
    }

    // A later run starts from the options: the open dialog from its own, the
    // export and report dialogs from theirs.
    const wxString shown = TestSandboxDir() + "shown";
    const wxString exported = TestSandboxDir() + "exported";
    for (const wxString& folder : {shown, exported})
        ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    options.SetText(OPT_LAST_FILE_FOLDER, shown);
    options.SetText(OPT_LAST_EXPORT_FOLDER, exported);
    // The reset comes after both options are set. Otherwise the folder remembered from the
    // cancelled dialog above would still be used and the options would not be read.
    ResetLastFileFolder();
    KData hops = HopsNamed({"Cascade"});
    KCommand exportCommand = CommandOn(CMD_EXPORT_ITEM, hops);
    ShownList view(hops.GetId());
    view.columns.AddColumn(HOP_NAME, 20);
    KCommand report;
    report.m_id = CMD_SAVE_LIST_REPORT;
    report.m_view = &view;
    ScriptPrompts script;
    // Three cancelled answers, one for each dialog in the order of the calls below. Opening comes
    // first, so the check also shows that its folder does not carry over to the export and report
    // dialogs.
    script.File("").File("").File("");
    document.Files().OpenFileDialog(open);
    document.Files().ExportSelection(exportCommand);
    document.Files().SaveListReport(report);
    ASSERT_EQ(script.Files().size(), 3u);
    EXPECT_EQ(script.Files()[0].folder, shown);
    EXPECT_EQ(script.Files()[1].folder, exported);
    EXPECT_EQ(script.Files()[2].folder, exported);
}

// An export lands where the brewer keeps files, never among the program's
// own, under the name of what it holds.
TEST_F(FileCommands, AnExportOffersTheNameOfWhatItWritesAndNeverStartsInTheDataFolder) {
    KData hops = HopsNamed({"Cascade", "Saaz"});
    // The slash would split the name into a folder and a file, so it becomes a dash in the offered
    // name. The colon is kept.
    hops.SetText(K_LIST_NAME, "Ales/Bitter: Best");
    KData selection = NewOwningList(TABLE_HOPS);
    selection.AddItem(hops.GetItem(1));
    KCommand one = CommandOn(CMD_EXPORT_SELECTION, hops);
    one.m_selection_list_id = selection.GetId();
    KCommand all = CommandOn(CMD_EXPORT_ITEM, hops);

    // The data folder, or one inside it, is not where an export starts nor one it remembers.
    options.SetText(OPT_LAST_EXPORT_FOLDER, VPaths::DataFolder());
    ResetLastFileFolder();
    const wxString inside = VPaths::WithSeparator(VPaths::DataFolder()) + "Reports";
    {
        ScriptPrompts script;
        // The first dialog is cancelled and the second saves inside the data folder. The next
        // block then checks that this save did not become the place where exports start.
        script.File("").File(inside + "/saaz.xml", EXPORT_BEERXML);
        document.Files().ExportSelection(one);
        document.Files().ExportSelection(all);
        ASSERT_EQ(script.Files().size(), 2u);
        for (const VFilePrompt& prompt : script.Files()) {
            EXPECT_FALSE(prompt.folder.empty());
            // Being outside the data folder is not enough, since the fallback must also be a
            // folder that exists.
            EXPECT_TRUE(wxFileName::DirExists(prompt.folder)) << prompt.folder;
            EXPECT_FALSE(prompt.folder.StartsWith(VPaths::DataFolder())) << prompt.folder;
        }
        EXPECT_EQ(script.Files()[0].name, "Saaz") << "the one record's name";
        EXPECT_EQ(script.Files()[1].name, "Ales-Bitter: Best") << "the list's name, fit for a file";
    }

    // A folder outside is kept for the next export, a cancelled one included.
    const wxString away = TestSandboxDir() + "away";
    ASSERT_TRUE(wxFileName::Mkdir(away, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ScriptPrompts script;
    // The save into the outside folder comes first, and the cancelled dialog after it shows where
    // the next export would start.
    script.File(away + "/cascade.xml", EXPORT_BEERXML).File("");
    document.Files().ExportSelection(all);
    document.Files().ExportSelection(one);
    ASSERT_EQ(script.Files().size(), 2u);
    EXPECT_FALSE(script.Files()[0].folder.StartsWith(VPaths::DataFolder())) << "the save inside it is not remembered";
    EXPECT_EQ(script.Files()[1].folder, away);
}

TEST_F(FileCommands, AnExportFromTheSharingServiceWritesTheLinkedLocalRecipes) {
    // This is the field through which a shared record names its local recipe. The test uses the
    // same number both to define the field and to fill it.
    constexpr int kLinkedRecipe = 8711;
    if (!Db().HasSchema(TABLE_CLOUD)) {
        // Until the sharing service defines its records: the one field the export reads.
        auto* cloud = new KSchema(&Db(), TABLE_CLOUD, "Cloud");
        cloud->AddInt(kLinkedRecipe, "LinkedRecipe", 0, 0);
    }
    KData recipes = NewOwningList(TABLE_RECIPE);
    KData shared = NewOwningList(TABLE_CLOUD);
    for (const char* name : {"Stout", "Porter"}) {
        KData recipe = NewItem(TABLE_RECIPE);
        recipe.SetText(RECIPE_NAME, name);
        recipes.AddItem(recipe.GetId());
        KData record = NewItem(TABLE_CLOUD);
        // The shared record gets only the link and no name of its own, so the names read back from
        // the file can only have come from the local recipes.
        record.SetInt(kLinkedRecipe, recipe.GetId());
        shared.AddItem(record.GetId());
    }
    KCommand command = CommandOn(CMD_EXPORT_ITEM, shared);
    // This flag tells the export that the working list belongs to the sharing service and that its
    // records must be followed to the recipes they link to.
    command.m_shared_list = true;
    const wxString path = TestSandboxDir() + "shared.zymx";
    {
        ScriptPrompts script;
        script.File(path, EXPORT_NATIVE);
        document.Files().ExportSelection(command);
    }
    KData back = Open(path);
    ASSERT_TRUE(back.IsValid());
    // The file must call itself a recipe list. Written under the cloud table it would not open as
    // ordinary recipes.
    EXPECT_EQ(back.GetInt(K_LIST_TYPE), TABLE_RECIPE);
    EXPECT_EQ(NamesOf(back, RECIPE_NAME), (std::vector<wxString>{"Stout", "Porter"}));
    EXPECT_EQ(NamesOf(recipes, RECIPE_NAME), (std::vector<wxString>{"Stout", "Porter"})) << "the local recipes stay";
}
