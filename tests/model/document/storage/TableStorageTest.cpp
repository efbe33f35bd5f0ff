/*
 * Checks how a document's tables move between memory and the files in the data folder: they are
 * read while a ZYDocument is constructed and written through its Storage(). A test therefore
 * prepares the folder first, often with a document in an inner scope that saves and is gone again,
 * and then constructs the document it examines. ScriptPrompts and ExpectReports objects meant to
 * see the loading have to exist before that document does. Results are checked both in the records
 * and in the raw bytes on disk, since a wrong save can hide behind correct lists in memory.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/store/VSafeFiles.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/storage/ZYTableStorage.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "support/DocumentFixture.h"
#include "support/RecordingErrorSink.h"

using listfiles::Exists;
using listfiles::ReadBytes;
using listfiles::WriteBytes;

namespace {

using TableStorage = DocumentFixture;

// Tables whose contents belong to one run: loading ignores a file that is there for them, and
// saving leaves it as it is.
const int kRunTimeTables[] = {TABLE_INVENTORY, TABLE_SEARCH, TABLE_SEARCH_CLOUD};
// Stops inside an open F_H_NAME element with no closing tag at all, which makes loading treat the
// table as unreadable.
const std::string kBroken = "<Hops><Data><Hops><F_H_NAME>Half";

// Returns the id because that is what AddItem takes. The name field has to belong to the given
// table, such as HOP_NAME for TABLE_HOPS.
int NewNamed(KDb& db, int table, int nameField, const wxString& name) {
    KData record(&db, db.NewRecord(table));
    record.SetText(nameField, name);
    return record.GetId();
}

// Generation 0, the default, is the table's own file as opposed to a backup.
wxString PathOf(ZYDocument& document, int table, int generation = 0) {
    return TableFiles(DocumentFixture::List(document, table), DocumentFixture::Data()).Path(generation);
}

// Hops.zymx holding only the named hops, saved by a document of its own.
void SaveHops(const std::vector<wxString>& names) {
    ZYDocument document;
    KData hops = DocumentFixture::List(document, TABLE_HOPS);
    // A new document may already hold the shipped hops, so the list is emptied before the given
    // names go in.
    hops.ClearList(false);
    for (const wxString& name : names)
        hops.AddItem(NewNamed(document.m_db, TABLE_HOPS, HOP_NAME, name));
    // A fatal failure ends this helper but not the test that called it; the test then goes on with
    // whatever is on disk.
    ASSERT_TRUE(document.Storage().SaveAll());
}

}  // namespace

TEST_F(TableStorage, LoadingTidiesTheRecipesAndSkipsTheRunTimeListsAndSavingWritesEverySavedTable) {
    const int kToolTable = 7408;
    std::vector<std::string> runTimeFiles;
    {
        ZYDocument document;
        KDb& db = document.m_db;
        KData recipes = List(document, TABLE_RECIPE);
        // A record of the wrong kind at the top level, which the next load has to drop.
        recipes.AddItem(NewNamed(db, TABLE_HOPS, HOP_NAME, "Stray Hop"));
        // The folder carries the hops' table id although it sits among the recipes. Loading has to
        // correct its type and keep the recipe inside it.
        KData lagers(&db, db.CreateTable(TABLE_HOPS, TABLE_HOPS, "Lagers", true, 16));
        lagers.AddItem(NewNamed(db, TABLE_RECIPE, RECIPE_NAME, "Pils"));
        lagers.AddItem(NewNamed(db, TABLE_HOPS, HOP_NAME, "Hop In A Folder"));
        // A second wrongly typed folder inside the first, so a repair that looked at one level
        // alone would fail.
        KData old(&db, db.CreateTable(TABLE_NOTES, TABLE_NOTES, "Old", true, 16));
        old.AddItem(NewNamed(db, TABLE_RECIPE, RECIPE_NAME, "Bock"));
        lagers.AddItem(old.GetId());
        recipes.AddItem(lagers.GetId());

        ASSERT_NE(FindToolRecord(&db, kToolTable), 0);
        // The files are written one by one here because SaveAll passes these tables over. Their
        // bytes are kept in the order of kRunTimeTables and compared by index at the end.
        for (int table : kRunTimeTables) {
            KData list = List(document, table);
            list.AddItem(NewNamed(db, TABLE_HOPS, HOP_NAME, "Run Time"));
            ASSERT_TRUE(list.SaveListFile(PathOf(document, table)));
            runTimeFiles.push_back(ReadBytes(PathOf(document, table)));
        }
        ASSERT_TRUE(document.Storage().SaveAll());

        // Every table has its file, those of the run-time lists written above; the
        // downloads list has none, and the archive's index is its own code's.
        std::vector<wxString> expected;
        for (int listId : db.GetTableOrder()) {
            const KData list(&db, listId);
            const int table = list.GetInt(K_LIST_TYPE);
            if (table != TABLE_CLOUD_DOWNLOADS && table != TABLE_ARCHIVE)
                expected.push_back(wxFileName(TableFiles(list, Data()).Path(0)).GetFullName());
        }
        std::sort(expected.begin(), expected.end());
        // The names are derived from the table order, so a table missing there could be missing on
        // both sides of the comparison below. The fixed count catches that.
        ASSERT_EQ(expected.size(), 22u);
        EXPECT_EQ(TableFilesWritten(), expected);
        EXPECT_NE(ReadBytes(Data() + "Tools.zymx").find("Tool.Temperature"), std::string::npos);
        EXPECT_TRUE(Exists(Data() + "DefRecipe.zyopt"));
        EXPECT_TRUE(Exists(Data() + "ZYCols.KX2"));
    }

    // With the shipped files out of reach, the search form removed on the next line cannot come
    // back from a shipped copy, and loading has to create its record.
    WithoutShippedFiles();
    wxRemoveFile(Data() + "search.zymx");
    ZYDocument document;
    KDb& db = document.m_db;
    const KData recipes = List(document, TABLE_RECIPE);
    ASSERT_EQ(ItemTitles(recipes), (std::vector<wxString>{"Lagers"})) << "the hop at the top level is gone";
    const KData lagers(&db, recipes.GetItem(0));
    EXPECT_EQ(lagers.GetInt(K_LIST_TYPE), TABLE_RECIPE);
    // The hop that stood between these two is gone as well, and the others keep their order, so
    // item 1 below is the Old folder.
    ASSERT_EQ(ItemTitles(lagers), (std::vector<wxString>{"Pils", "Old"}));
    const KData old(&db, lagers.GetItem(1));
    EXPECT_EQ(old.GetInt(K_LIST_TYPE), TABLE_RECIPE) << "folders at any depth";
    EXPECT_EQ(ItemTitles(old), (std::vector<wxString>{"Bock"}));

    for (int table : kRunTimeTables)
        EXPECT_EQ(List(document, table).GetItemCount(), 0) << table;
    const KData search = List(document, TABLE_SEARCH_FORM);
    ASSERT_EQ(search.GetItemCount(), 1) << "a missing search form gets one record";
    const KData fresh(&db, db.NewRecord(TABLE_SEARCH_FORM));
    EXPECT_TRUE(KData(&db, search.GetItem(0)).IsEqual(fresh)) << "with its defaults";

    // The run-time lists are empty in memory by now, so a save that did write them would replace
    // the planted contents and show up in the bytes.
    ASSERT_TRUE(document.Storage().SaveAll());
    for (size_t i = 0; i < std::size(kRunTimeTables); ++i)
        EXPECT_EQ(ReadBytes(PathOf(document, kRunTimeTables[i])), runTimeFiles[i]) << "never written";
}

TEST_F(TableStorage, TheTablesLoadBehindTheSplashWhenThePictureShips) {
    {
        // Has to exist before the document, because the splash is shown and ended within the
        // constructor.
        ScriptPrompts script;
        ZYDocument document;
        ASSERT_EQ(script.Progress().size(), 1u);
        const ScriptPrompts::ProgressSeen& splash = script.Progress()[0];
        EXPECT_EQ(splash.prompt.splashImage, VPaths::WithSeparator(VPaths::ResourcesFolder()) + "Splash.png");
        EXPECT_FALSE(splash.percents.empty()) << "the gauge follows the files";
        EXPECT_TRUE(splash.ended);
        EXPECT_GT(List(document, TABLE_HOPS).GetItemCount(), 0) << "the shipped hops";
    }
    // Takes the picture away together with the shipped tables, so the second start shows no splash
    // and finds no hops.
    WithoutShippedFiles();
    ScriptPrompts script;
    ZYDocument document;
    EXPECT_TRUE(script.Progress().empty());
    EXPECT_EQ(List(document, TABLE_HOPS).GetItemCount(), 0) << "a first start without shipped tables";
}

TEST_F(TableStorage, TheSplashSaysWhichTableItReadsAndTheShareOfAllTheBytesRead) {
    {
        // Puts a saved file for each saved table in the folder, so the next document has a full
        // set to measure its progress over.
        ZYDocument document;
        ASSERT_TRUE(document.Storage().SaveAll());
    }
    ScriptPrompts script;
    ZYDocument document;
    ASSERT_EQ(script.Progress().size(), 1u);
    const ScriptPrompts::ProgressSeen& splash = script.Progress()[0];
    ASSERT_FALSE(splash.percents.empty());
    // A gauge that began again with each file would fall back and break the order; equal
    // neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(splash.percents.begin(), splash.percents.end())) << "one gauge over every table";
    EXPECT_EQ(splash.percents.back(), 100);
    // The messages end in an ellipsis outside ASCII, so they are converted as UTF-8 and not by the
    // current locale.
    for (const char* message : {"Reading hops\u2026", "Reading recipes\u2026"})
        EXPECT_NE(std::find(splash.messages.begin(), splash.messages.end(), wxString::FromUTF8(message)),
                  splash.messages.end())
            << message;
}

TEST_F(TableStorage, AnUnreadableTableFromABackupIsAnnouncedAndItsFileKeptAside) {
    SaveHops({"Backup Hop"});
    // The good file becomes backup 2 by its name, and the broken bytes take its old place.
    wxRenameFile(Data() + "Hops.zymx", Data() + "Hops2.zymx");
    WriteBytes(Data() + "Hops.zymx", kBroken);
    {
        ScriptPrompts script;
        script.Message(wxOK);
        ZYDocument document;
        const wxString& said = script.Messages().at(0).text;
        EXPECT_TRUE(said.Contains("backup 2") && said.Contains(Data() + "Hops2.zymx")) << said;
        EXPECT_TRUE(said.Contains(Data() + "Hops.zymx.bad")) << said;
        EXPECT_EQ(ReadBytes(Data() + "Hops.zymx.bad"), kBroken);
        EXPECT_EQ(ItemTitles(List(document, TABLE_HOPS)), (std::vector<wxString>{"Backup Hop"}));
        // Writes the hops taken from the backup under the table's own name, which the checks after
        // this scope rely on.
        document.Storage().Shutdown();
    }
    EXPECT_NE(ReadBytes(Data() + "Hops.zymx").find("Backup Hop"), std::string::npos);
    ZYDocument document;  // the table's own file now: nothing to say
    EXPECT_EQ(ItemTitles(List(document, TABLE_HOPS)), (std::vector<wxString>{"Backup Hop"}));
}

TEST_F(TableStorage, ATableNothingCouldBeReadForKeepsItsFileUntilItHoldsAnEdit) {
    // With no shipped table and no backup to fall back on, loading reports one error and leaves
    // the list empty.
    WithoutShippedFiles();
    WriteBytes(Data() + "Hops.zymx", kBroken);
    ExpectReports reports;
    ZYDocument document;
    ASSERT_EQ(reports.Errors(), 1);
    EXPECT_TRUE(reports.ErrorTexts()[0].StartsWith(GetResText(6559))) << reports.ErrorTexts()[0];
    EXPECT_TRUE(reports.ErrorTexts()[0].Contains("Hops")) << reports.ErrorTexts()[0];
    KData hops = List(document, TABLE_HOPS);
    EXPECT_EQ(hops.GetItemCount(), 0);
    // Both calls succeed while leaving the table out: writing the empty list here would destroy
    // what the broken file still holds.
    EXPECT_TRUE(document.Storage().SaveAll());
    EXPECT_TRUE(document.Storage().SaveNow());
    EXPECT_EQ(ReadBytes(Data() + "Hops.zymx"), kBroken);

    // The added hop is the edit that makes the table worth writing, so the broken bytes have to be
    // moved aside first.
    hops.AddItem(NewNamed(document.m_db, TABLE_HOPS, HOP_NAME, "New Hop"));
    EXPECT_TRUE(document.Storage().SaveNow());
    EXPECT_EQ(ReadBytes(Data() + "Hops.zymx.bad"), kBroken) << "kept aside before the first save";
    EXPECT_NE(ReadBytes(Data() + "Hops.zymx").find("New Hop"), std::string::npos);
    EXPECT_EQ(reports.Errors(), 1);
}

// Every save writes the side files beside the tables; one that would hold
// what it holds keeps its inode and time, and a change is written as ever.
TEST_F(TableStorage, SavingAgainLeavesUnchangedSideFilesAndWritesAChangedOne) {
    ZYDocument document;
    ASSERT_TRUE(document.Storage().SaveAll());
    const wxString defaults = Data() + "DefRecipe.zyopt";
    std::vector<std::string> saved;
    for (const char* name : {"DefRecipe.zyopt", "ZYCols.KX2"}) {
        saved.push_back(listfiles::FileVersion(Data() + name));
        // Two empty versions would compare equal below and let the test pass without a file.
        ASSERT_FALSE(saved.back().empty()) << name;
    }
    ASSERT_TRUE(document.Storage().SaveAll());
    EXPECT_EQ(listfiles::FileVersion(defaults), saved[0]);
    EXPECT_EQ(listfiles::FileVersion(Data() + "ZYCols.KX2"), saved[1]);

    // The default recipe goes into DefRecipe.zyopt and has no part in ZYCols.KX2, so one version
    // has to change and the other has to stay.
    KData(&document.m_db, document.m_db.FindSchema(TABLE_RECIPE)->defaultRecord).SetText(RECIPE_NAME, "House Ale");
    ASSERT_TRUE(document.Storage().SaveAll());
    EXPECT_NE(listfiles::FileVersion(defaults), saved[0]);
    EXPECT_NE(ReadBytes(defaults).find("House Ale"), std::string::npos);
    EXPECT_EQ(listfiles::FileVersion(Data() + "ZYCols.KX2"), saved[1]);
}

TEST_F(TableStorage, AfterAFailedStartUpNothingIsWritten) {
    // No folder can be created below a plain file, whatever rights the tests run with, so the
    // start-up is bound to fail.
    WriteBytes(Root() + "plain-file", "x");
    ScopedEnv named(VPaths::kDataEnv, Root() + "plain-file/data/");
    ScriptPrompts script;
    script.Message(wxYES).Folder(wxString());  // create: it cannot be; then cancel the chooser
    ExpectReports reports;
    ZYDocument document;
    ASSERT_TRUE(g_startup_failed);
    // Gives the saves something to write; with nothing changed, an empty folder would prove
    // little.
    List(document, TABLE_HOPS).SetDirty(true);
    EXPECT_FALSE(document.Storage().SaveAll());
    EXPECT_FALSE(document.Storage().SaveNow());
    document.Storage().Autosave();
    document.Storage().Autosave();
    // The search goes into subfolders too, so a file written anywhere under the root would raise
    // the count.
    wxArrayString files;
    EXPECT_EQ(wxDir::GetAllFiles(Root(), &files), 1u) << "only the plain file";
}

TEST_F(TableStorage, OneTableThatCannotBeSavedIsReportedAndTheOthersAreStillWritten) {
    ZYDocument document;
    // Made after loading, so the tables are read normally and the trouble begins with the save.
    wxFileName::Mkdir(Data() + "Hops.zymx", 0700);  // a folder where the file belongs
    ExpectReports reports;
    EXPECT_FALSE(document.Storage().SaveAll());
    ASSERT_EQ(reports.Errors(), 1);
    EXPECT_TRUE(reports.ErrorTexts()[0].StartsWith(GetResText(6560) + "\n\nHops\n")) << reports.ErrorTexts()[0];
    EXPECT_TRUE(Exists(Data() + "Grain.zymx"));
    EXPECT_TRUE(Exists(Data() + "Cloud.zymx")) << "the last table";
}

// A full disk fails every file at exit: one message lists them all, the
// options with them, and a file-size limit fails the writes like a full disk
// instead of ending the program in the middle of a save.
TEST_F(TableStorage, AtExitEveryFileThatCannotBeSavedIsListedInOneMessage) {
    ZYDocument document;
    // Taken after loading and before the limit, so it holds the state that the failed saves must
    // preserve.
    const auto before = Snapshot(Data());
    ExpectReports reports;
    {
        // The limit lasts for this block alone and is lifted before the checks run.
        listfiles::FileSizeLimit full(1, false);
        document.Storage().Shutdown();
    }
    ASSERT_EQ(reports.Errors(), 1);
    const wxString text = reports.ErrorTexts()[0];
    EXPECT_TRUE(text.StartsWith("These tables could not be saved")) << text;
    // The line breaks on both sides require each name to stand on a line of its own, so a path
    // that merely contains Hops does not count.
    for (const char* name : {"ZYCols.KX2", "Hops", "Cloud", "Options"})
        EXPECT_TRUE(text.Contains(wxString("\n\n") + name + "\n")) << name << " in " << text;
    EXPECT_EQ(Snapshot(Data()), before) << "every file is left as it was";
}
