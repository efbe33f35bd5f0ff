/*
 * Constructs documents under different data folders, options and scripted answers, and checks what
 * start-up has defined, loaded, created and reported by the time the constructor returns. Answers
 * and expected error reports must be set up before the document, since all of start-up runs in its
 * constructor. The options store, the startup hook and g_startup_failed outlive a document, so
 * several tests reset them between starts or at their end. A start that the user abandons still
 * defines the tables but loads nothing into them.
 */
#include <gtest/gtest.h>

#include <vector>

#include <wx/dir.h>
#include <wx/filename.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/VListColumns.h"
#include "VLib/core/services/VTooltips.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/store/VPaths.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "support/DocumentFixture.h"
#include "support/ListFileHelpers.h"
#include "support/RecordingErrorSink.h"
#include "support/ScopedEnv.h"

using listfiles::Exists;
using listfiles::FreshFolder;
using listfiles::WriteBytes;

namespace {

// Compared with the whole reported text, so it has to match the document's message letter for
// letter.
const char* const kCannotCreateData = "ZYDocument::Init: Can't create Zymora2 directory in your Documents Folder";

// A headless start as the program makes it: the library's resources and
// options, then the document. Each test gets its own data folder.
class DocumentStart : public DocumentFixture {
protected:
    static KOpts& Store() { return *VLib::GetOptionsStore(); }

    static wxString RecipeName(ZYDocument& document, int recordId) {
        return KData(&document.m_db, recordId).GetText(RECIPE_NAME);
    }
    // The state after a start that was given up: the table lists exist because they are defined
    // before the data folder is settled, but they are empty. A defaultRecord of 0 means that no
    // template recipe was made.
    static void ExpectNothingLoaded(ZYDocument& document) {
        EXPECT_EQ(document.m_db.GetTableOrder().size(), 24u) << "the database is defined";
        for (int list : document.m_db.GetTableOrder())
            EXPECT_EQ(KData(&document.m_db, list).GetItemCount(), 0);
        EXPECT_EQ(document.m_db.FindSchema(TABLE_RECIPE)->defaultRecord, 0);
        EXPECT_TRUE(document.m_report_folders.IsEmpty());
    }
};

// Collects the names in the order the store lists them, which lets callers check the order as well
// as the selection. Formats without the system flag are left out, and an empty schema selects the
// system formats of every schema.
std::vector<wxString> SystemReports(KOpts& store, const wxString& schema) {
    std::vector<wxString> names;
    const KData formats(&store, store.GetReportFormatsList());
    for (int i = 0; i < formats.GetItemCount(); ++i) {
        const KData format(&store, formats.GetItem(i));
        if (format.GetInt(K_RPT_SYSTEM) != 0 && (schema.empty() || format.GetText(K_RPT_SCHEMA_NAME) == schema))
            names.push_back(format.GetText(K_RPT_NAME));
    }
    return names;
}

// The starting value of -1 tells a hook that was not called from one that was called while there
// were 0 tables.
int hookTablesSeen = -1;
void NoteStartupHook(ZYDocument& document) { hookTablesSeen = static_cast<int>(document.m_db.GetTableOrder().size()); }

}  // namespace

TEST_F(DocumentStart, AnExistingDataFolderStartsWithoutAPromptAndDefinesTheWholeDatabase) {
    ZYDocument document;  // any prompt or report fails the test
    EXPECT_FALSE(g_startup_failed);
    KDb& db = document.m_db;
    EXPECT_EQ(document.GetFirstDb(), &db);
    EXPECT_EQ(db.document, &document);

    const std::vector<int>& lists = db.GetTableOrder();
    ASSERT_EQ(lists.size(), 24u);
    EXPECT_EQ(KData(&db, lists.front()).TGetName(), "Tools");
    EXPECT_EQ(KData(&db, lists.back()).TGetName(), "Cloud");
    // Mash steps have no table list of their own, which shows as the id 0.
    EXPECT_EQ(db.GetTableList(TABLE_MASH_STEP), 0);

    ASSERT_NE(db.GetColumns(TABLE_INGREDIENTS), nullptr);
    // The two lookups differ for the ingredients: GetColumns returns the layout stored under
    // exactly that key, with seven columns, while FindColumns returns the short one with five.
    EXPECT_EQ(db.FindColumns(TABLE_INGREDIENTS), db.GetColumns(COLUMNS_INGREDIENTS_SHORT));
    EXPECT_EQ(db.GetColumns(TABLE_INGREDIENTS)->GetColumnCount(), 7);
    EXPECT_EQ(db.GetColumns(COLUMNS_INGREDIENTS_SHORT)->GetColumnCount(), 5);
    EXPECT_EQ(db.GetColumns(COLUMNS_INGREDIENTS_SHORT)->GetSortColumn(), 3);
    EXPECT_EQ(db.GetColumns(COLUMNS_INGREDIENTS_SHORT)->GetSortKeys().front(), 8410);
    EXPECT_FALSE(db.GetColumns(TABLE_ARCHIVE)->IsSortAscending()) << "newest snapshots first";
    EXPECT_EQ(document.m_list_columns.size(), 23u) << "the bitterness tool's hop list has a layout of its own";

    KData folder(&db, db.CreateTable(TABLE_RECIPE, TABLE_RECIPE, "Summer Ales", true, 16));
    EXPECT_EQ(folder.GetText(RECIPE_NAME), "Summer Ales") << "a folder sorts among recipes by its name";
    EXPECT_EQ(db.FindSchema(K_TABLE_LIST)->iconId, 7455);

    const int tool = FindToolRecord(&db, 7408);
    EXPECT_NE(tool, 0);
    // Asking again must give the same record and not add a second one for the same tool.
    EXPECT_EQ(FindToolRecord(&db, 7408), tool);

    const wxString dataFolder = Root() + "data/";
    // The order is fixed: the shipped resources come first and the user's own Reports folder
    // second. Other tests here rely on index 1 being the user's.
    ASSERT_EQ(document.m_report_folders.size(), 2u);
    EXPECT_EQ(document.m_report_folders[0], VPaths::WithSeparator(VPaths::ResourcesFolder()));
    EXPECT_EQ(document.m_report_folders[1], dataFolder + "Reports/");
    EXPECT_TRUE(wxDirExists(dataFolder + "Reports"));

    const int template_ = db.FindSchema(TABLE_RECIPE)->defaultRecord;
    ASSERT_NE(template_, 0);
    EXPECT_EQ(KData(&db, template_).GetTableId(), TABLE_RECIPE);
}

TEST_F(DocumentStart, TheSystemReportFormatsAreRegisteredOnceInTheirOrder) {
    { ZYDocument first; }
    // The first document has already registered the formats in the shared store. A second start
    // that added them again would give 62 instead of 31.
    ZYDocument second;  // the options store outlives a document
    EXPECT_EQ(SystemReports(Store(), wxString()).size(), 31u);
    EXPECT_EQ(SystemReports(Store(), "Recipe"),
              (std::vector<wxString>{"Recipe", "Brew Steps", "Plain Text", "Brew Process TXT", "Competition",
                                     "Classic Recipe", "Classic Brewsheet"}));
    int type = -1;
    // The number is a position in the schema's list, counted from 0, so 3 is the fourth recipe
    // format, Brew Process TXT. The call also sets type through its last argument.
    EXPECT_EQ(Store().GetReportFile("Recipe", 3, type), "BrewProcess.txt");
    EXPECT_EQ(type, K_REPORT_TEXT);
    EXPECT_EQ(Store().GetReportFile("Equipment", 0, type), "Equipment.htm");
    EXPECT_EQ(type, K_REPORT_HTML);
}

TEST_F(DocumentStart, StartUpCopiesTheTooltipOptionsAndRunsTheWindowsHookBeforeTheDatabase) {
    KData options = VLib::GetOpts();
    options.SetInt(OPT_TOOLTIPS_LISTS, 0);
    options.SetInt(OPT_TOOLTIPS_CHOICES, 0);
    // The hook is set on the class, not on a document, so it has to be in place before the
    // constructor runs and is taken out again afterwards to keep it from running in later tests.
    ZYDocument::SetStartupHook(NoteStartupHook);
    {
        ZYDocument document;
        // The value 0 proves two things: the hook ran, and it ran before any table was defined.
        EXPECT_EQ(hookTablesSeen, 0);
    }
    ZYDocument::SetStartupHook(nullptr);
    // Only the two options switched off above may turn their flags off; the other two flags show
    // that each is copied from its own option.
    EXPECT_FALSE(g_list_tips);
    EXPECT_FALSE(g_choice_tips);
    EXPECT_TRUE(g_check_tips);
    EXPECT_TRUE(g_text_tips);
    // The options outlive the document, so they are switched on again for the tests that follow.
    options.SetInt(OPT_TOOLTIPS_LISTS, 1);
    options.SetInt(OPT_TOOLTIPS_CHOICES, 1);
}

TEST_F(DocumentStart, TheMainWindowsHookRestartsTheAutosaveTimer) {
    ZYDocument document;
    // With no callback set the call must simply return; only the call made after setting one is
    // counted.
    document.ResetSaveTimer();  // none set: nothing happens
    int restarts = 0;
    document.SetSaveTimerReset([&] { ++restarts; });
    document.ResetSaveTimer();
    EXPECT_EQ(restarts, 1);
}

TEST_F(DocumentStart, TheDataFoldersDefaultRecipeWinsOverTheShippedOneAndBrokenOneIsReported) {
    const wxString dataFolder = Root() + "data/";
    const wxString shipped = FreshFolder(Name() + "-resources");
    // Pointing the resources at an empty folder keeps a default recipe that ships with the program
    // from being found in the first start.
    ScopedEnv resources(VPaths::kResourcesEnv, shipped);
    wxString schemaDefault;
    {
        ZYDocument document;  // neither file: the schema's defaults
        KDb& db = document.m_db;
        // A new record carries the schema's defaults, so its name is the expected one whenever no
        // file supplies a template.
        const int fresh = db.NewRecord(TABLE_RECIPE);
        schemaDefault = RecipeName(document, fresh);
        EXPECT_EQ(RecipeName(document, db.FindSchema(TABLE_RECIPE)->defaultRecord), schemaDefault);

        KData recipe(&db, fresh);
        // One record is saved twice under different names, which gives two valid files that can be
        // told apart by the recipe name alone.
        recipe.SetText(RECIPE_NAME, "Shipped Ale");
        ASSERT_TRUE(recipe.SaveFile(shipped + "DefRecipe.zyopt", "DefRecipe"));
        recipe.SetText(RECIPE_NAME, "House Ale");
        ASSERT_TRUE(recipe.SaveFile(dataFolder + "DefRecipe.zyopt", "DefRecipe"));
    }
    {
        ZYDocument document;
        EXPECT_EQ(RecipeName(document, document.m_db.FindSchema(TABLE_RECIPE)->defaultRecord), "House Ale");
    }
    // With the user's file gone, the shipped one is next in line.
    wxRemoveFile(dataFolder + "DefRecipe.zyopt");
    {
        ZYDocument document;
        EXPECT_EQ(RecipeName(document, document.m_db.FindSchema(TABLE_RECIPE)->defaultRecord), "Shipped Ale");
    }
    // The file ends inside the name element. The shipped file is still there, yet the schema's
    // name is expected: a broken file in the data folder does not fall back to the shipped recipe,
    // and the half-read name is not kept either.
    WriteBytes(dataFolder + "DefRecipe.zyopt", "<DefRecipe><F_R_NAME>Half");
    // Has to exist before the document, whose constructor makes the report.
    ExpectReports reports;
    ZYDocument document;
    ASSERT_EQ(reports.Errors(), 1);
    EXPECT_TRUE(reports.ErrorTexts()[0].EndsWith(dataFolder + "DefRecipe.zyopt"));
    EXPECT_EQ(RecipeName(document, document.m_db.FindSchema(TABLE_RECIPE)->defaultRecord), schemaDefault)
        << "nothing of a broken file";
}

TEST_F(DocumentStart, ANamedFolderThatIsMissingIsNotCreatedBeforeTheUserSaysSo) {
    const wxString missing = Root() + "usb/Zymora2/";
    ScopedEnv named(VPaths::kDataEnv, missing);
    {
        ScriptPrompts script;
        // Starts as true so that the check below passes only if the callback really ran while the
        // question was open and found no folder.
        bool createdBeforeAnswer = true;
        script.Message(wxCANCEL, [&] { createdBeforeAnswer = wxDirExists(missing); });
        ZYDocument document;  // quitting reports nothing
        EXPECT_FALSE(createdBeforeAnswer);
        ASSERT_EQ(script.Messages().size(), 1u);
        const VMessagePrompt& asked = script.Messages()[0];
        EXPECT_TRUE(asked.text.Contains(missing)) << asked.text;
        // The mask picks out the three button bits, so other style flags in the value do not
        // matter.
        EXPECT_EQ(asked.buttons & (wxYES_NO | wxCANCEL), wxYES_NO | wxCANCEL);
        EXPECT_EQ(asked.yesLabel, "Create");
        EXPECT_EQ(asked.cancelLabel, "Quit");
        EXPECT_TRUE(g_startup_failed);
        ExpectNothingLoaded(document);
    }
    EXPECT_FALSE(wxDirExists(Root() + "usb")) << "nothing was created";

    // The flag is global and still set from the cancelled start; without the reset the check after
    // the second start would see the old failure.
    g_startup_failed = false;
    ScriptPrompts script;
    script.Message(wxYES);
    ZYDocument document;
    EXPECT_FALSE(g_startup_failed);
    // After Yes the named folder is created together with its Reports folder.
    EXPECT_TRUE(wxDirExists(missing + "Reports"));
    EXPECT_EQ(document.m_report_folders[1], missing + "Reports/");
}

TEST_F(DocumentStart, ACancelledChooserStopsStartUpWithNothingLoadedOrWritten) {
    // A plain file stands where a parent folder would be needed, so creating the data folder fails
    // whatever rights the test runs with.
    WriteBytes(Root() + "plain-file", "x");
    const wxString impossible = Root() + "plain-file/data/";
    ScopedEnv named(VPaths::kDataEnv, impossible);
    ScriptPrompts script;
    script.Message(wxYES).Folder(wxString());  // create: it cannot be; then cancel the chooser
    ExpectReports reports;
    ZYDocument document;
    ASSERT_EQ(script.Folders().size(), 1u);
    EXPECT_EQ(script.Folders()[0].folder, impossible) << "the chooser starts at the folder";
    EXPECT_FALSE(script.Folders()[0].message.empty());
    EXPECT_EQ(reports.ErrorTexts(), (std::vector<wxString>{kCannotCreateData}));
    EXPECT_TRUE(g_startup_failed);
    ExpectNothingLoaded(document);
    wxArrayString files;
    // Counts the files in the whole tree under the root; 1 means that the failed start left
    // nothing behind.
    EXPECT_EQ(wxDir::GetAllFiles(Root(), &files), 1u) << "only the plain file";
}

TEST_F(DocumentStart, AFolderChosenInsteadBecomesThisRunsDataFolder) {
    const wxString missing = Root() + "usb/Zymora2/";
    // Given without a closing separator and not created here: start-up must add the separator and
    // make the folder.
    const wxString chosen = Root() + "elsewhere/beer";
    ScopedEnv named(VPaths::kDataEnv, missing);
    ScriptPrompts script;
    script.Message(wxNO).Folder(chosen);
    ZYDocument document;
    EXPECT_FALSE(g_startup_failed);
    EXPECT_EQ(VPaths::DataFolder(), chosen + "/");
    EXPECT_TRUE(wxDirExists(chosen + "/Reports"));
    EXPECT_EQ(document.m_report_folders[1], chosen + "/Reports/");
    EXPECT_FALSE(wxDirExists(missing));
}

TEST_F(DocumentStart, AReportsFolderThatCannotBeMadeIsReportedAndStartUpGoesOn) {
    // A file that already has the folder's name makes creating the folder fail, while the data
    // folder itself stays usable.
    WriteBytes(Root() + "data/Reports", "not a folder");
    ExpectReports reports;
    ZYDocument document;
    EXPECT_EQ(reports.ErrorTexts(), (std::vector<wxString>{"ZYDocument::Init Can't create Zymora/Reports directory"}));
    // Unlike a cancelled start, this one sets the failure flag and still loads the template and
    // lists both report folders.
    EXPECT_TRUE(g_startup_failed);
    EXPECT_NE(document.m_db.FindSchema(TABLE_RECIPE)->defaultRecord, 0) << "the rest of start-up ran";
    EXPECT_EQ(document.m_report_folders.size(), 2u);
}
