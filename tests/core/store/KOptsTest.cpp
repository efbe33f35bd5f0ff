/*
 * Follows the options store from the option resources that become its fields to the files it reads
 * and saves. Most file tests set values through a store over a StoreFolder, save, compare names
 * and bytes in the folder, and make another store there to stand for a restart. Saving moves the
 * earlier files up one generation, and reading goes down the same row until a file is readable.
 * The last tests reach the store through VLib, where Init has to come before the options are used.
 */
#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/store/KOpts.h"
#include "support/OptionsHelpers.h"
#include "support/RecordingErrorSink.h"
#include "support/ScopedNumberState.h"
#include "support/TestOptions.h"
#include "support/TestSandbox.h"

using namespace optionskit;
using listfiles::ReadBytes;
using listfiles::WriteBytes;

namespace {

// The names of the folder's files, sorted.
std::vector<wxString> FileNames(const wxString& folder) {
    std::vector<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more; more = dir.GetNext(&name))
        names.push_back(name);
    // wxDir gives names in no fixed order, and the tests compare whole lists. Sorted, "opts.xml"
    // stands before "opts1.xml", as '.' comes before '1'.
    std::sort(names.begin(), names.end());
    return names;
}

// An options file holding the count, as the store writes it.
std::string OptionsFile(int count) { return "<Opts><O_COUNT>" + std::to_string(count) + "</O_COUNT></Opts>\n"; }

}  // namespace

// Runs from resource records to the schema: a record's name, type and default become a field under
// the record's id. Records that give no field are checked as well, through the type KT_NONE.
TEST(KOptsSchema, EachOptionResourceBecomesAFieldWithItsNameTypeAndDefault) {
    ScopedNumberState numbers;
    UseDecimalComma();  // option defaults are written with "." whatever the conventions
    KResource resources;
    AddTestResources(resources,
                     {{K_RES_OPTIONS, 7700, {{K_RES_NAME, "O_TEXT"}, {K_RES_TYPE, "String"}, {K_RES_DEFAULT, "a b"}}},
                      {K_RES_OPTIONS, 7701, {{K_RES_NAME, "O_WHOLE"}, {K_RES_TYPE, "Integer"}, {K_RES_DEFAULT, "-12"}}},
                      {K_RES_OPTIONS, 7702, {{K_RES_NAME, "O_EMPTY"}, {K_RES_TYPE, "Integer"}}},
                      {K_RES_OPTIONS, 7703, {{K_RES_NAME, "O_HALF"}, {K_RES_TYPE, "Integer"}, {K_RES_DEFAULT, "2.5"}}},
                      {K_RES_OPTIONS, 7704, {{K_RES_NAME, "O_RATIO"}, {K_RES_TYPE, "Double"}, {K_RES_DEFAULT, "2.5"}}},
                      {K_RES_OPTIONS, 7705, {{K_RES_NAME, "O_WHEN"}, {K_RES_TYPE, "Date"}}},
                      {K_RES_OPTIONS, 7706, {{K_RES_NAME, "O_ODD"}, {K_RES_TYPE, "4"}}},
                      {K_RES_STRINGS, 7707, {{K_RES_NAME, "S_STRANGER"}, {K_RES_VALUE, "not an option"}}}});
    resources.AssignAllIds();
    // The options list as the store receives it, with a string resource among the options.
    KData list(&resources, resources.CreateTable(1, K_RES_OPTIONS, "Mixed", false, 16));
    // The string resource 7707 stands in the middle, so the options after it show that the store
    // passes over a stranger and goes on.
    for (int resId : {7700, 7701, 7702, 7703, 7707, 7704, 7705, 7706})
        list.AddItem(resources.FindRecord(resId));
    StoreFolder folder("schema");
    KOpts store(list, "Zymora2");
    KData& options = store.GetOptions();

    const KSchema* schema = options.GetSchema();
    ASSERT_EQ(schema->GetTableId(), K_TABLE_OPTS);
    EXPECT_EQ(schema->GetName(), "Schema.Opts");
    EXPECT_EQ(options.GetText(7700), "a b");
    EXPECT_EQ(options.GetInt(7701), -12);
    EXPECT_EQ(options.GetInt(7702), 0) << "an empty default";
    // "2.5" is not cut down to 2: a default that is not a whole number counts as none.
    EXPECT_EQ(options.GetInt(7703), 0) << "no whole number";
    EXPECT_DOUBLE_EQ(options.GetDouble(7704), 2.5);
    // A "String" option becomes a memo field. 7706 has a type that is no known type name and 7707
    // is no option, so neither gets a field and both answer KT_NONE.
    const struct {
        int id;
        int type;
        const char* name;
    } fields[] = {{7700, KT_MEMO, "O_TEXT"}, {7701, KT_INT, "O_WHOLE"},    {7702, KT_INT, "O_EMPTY"},
                  {7703, KT_INT, "O_HALF"},  {7704, KT_DOUBLE, "O_RATIO"}, {7705, KT_DATE, "O_WHEN"},
                  {7706, KT_NONE, ""},       {7707, KT_NONE, ""}};
    for (const auto& field : fields) {
        EXPECT_EQ(options.GetFieldType(field.id), field.type) << field.id;
        // A name is looked up only where a field exists.
        if (field.type != KT_NONE) {
            EXPECT_EQ(schema->FindField(field.id).name, field.name) << field.id;
        }
    }
}

TEST(KOptsSchema, TheStoreServesItsOptionsToTheCoreWhileItLives) {
    // Serves the count 99 before any store exists, so the test can tell whose options the lookups
    // reach.
    TestOptions before;
    before.SetInt(kCount, 99);
    StoreFolder folder("provider");
    {
        // Making the store puts its options in front of the earlier ones, and destroying it brings
        // those back. The inner block sets that order: the store goes first, while `before` still
        // lives.
        auto store = folder.NewStore();
        // 12 is the default of the store's own option, so the 99 set above is hidden, not merged.
        EXPECT_EQ(VOptionInt(kCount), 12);
        EXPECT_DOUBLE_EQ(VOptionDouble(kSize), 2.5);
        EXPECT_EQ(VOptionText(kBrewer), "Brewer");
        store->GetOptions().SetInt(kCount, 7);
        EXPECT_EQ(VOptionInt(kCount), 7) << "read at every use";
        EXPECT_EQ(VOptionInt(9999), 0) << "an option the store does not have";
    }
    EXPECT_EQ(VOptionInt(kCount), 99) << "the provider before it is back";
}

// After seven saves opts.xml holds 7, opts1.xml 6 and so on down to 2 in opts5.xml; the file with
// 1 has dropped off the end.
TEST(KOptsFile, SevenSavesLeaveTheFileAndFiveGenerationsWithTheNewestInFront) {
    StoreFolder folder("generations");
    auto store = folder.NewStore();
    for (int save = 1; save <= 7; ++save) {
        // A new value each time, since saving unchanged options would move no generation.
        store->GetOptions().SetInt(kCount, save);
        ASSERT_TRUE(store->Save()) << save;
    }
    EXPECT_EQ(FileNames(folder.Data()),
              (std::vector<wxString>{"opts.xml", "opts1.xml", "opts2.xml", "opts3.xml", "opts4.xml", "opts5.xml"}));
    // Generation 0 is the options file itself, so the loop includes its upper bound and checks six
    // files.
    for (int generation = 0; generation <= KOpts::kGenerations; ++generation) {
        EXPECT_EQ(KOpts::GetBackupName(generation),
                  folder.Path(generation == 0 ? wxString("opts.xml") : wxString::Format("opts%d.xml", generation)));
        const std::string expected = "<O_COUNT>" + std::to_string(7 - generation) + "</O_COUNT>";
        EXPECT_NE(ReadBytes(KOpts::GetBackupName(generation)).find(expected), std::string::npos) << generation;
    }
    // Set but not saved: the second store, made while the first still lives, reads 7 from the file
    // and sees nothing of this change.
    store->GetOptions().SetInt(kCount, 0);
    auto restarted = folder.NewStore();
    EXPECT_EQ(restarted->GetOptions().GetInt(kCount), 7);
}

// Options saved again unchanged, in this run or after a start, leave the file
// and its generations alone, so a few starts never push the older
// generations out; a changed option is written as ever.
TEST(KOptsFile, UnchangedOptionsKeepTheirFileAndGenerations) {
    StoreFolder folder("unchanged");
    {
        auto store = folder.NewStore();
        store->GetOptions().SetInt(kCount, 1);
        ASSERT_TRUE(store->Save());
        store->GetOptions().SetInt(kCount, 2);
        ASSERT_TRUE(store->Save());
        store->GetOptions().SetInt(kCount, 2);  // written over with the same value
        ASSERT_TRUE(store->Save());
    }
    // Three saves gave only two files, since the third had nothing new to write.
    const std::vector<wxString> names = {"opts.xml", "opts1.xml"};
    ASSERT_EQ(FileNames(folder.Data()), names);
    const std::string newest = ReadBytes(folder.Path("opts.xml"));
    const std::string older = ReadBytes(folder.Path("opts1.xml"));
    // Each pass stands for one start and exit of the program. A single needless write would
    // already move opts1.xml to opts2.xml.
    for (int start = 1; start <= 3; ++start) {
        auto store = folder.NewStore();
        ASSERT_TRUE(store->SaveAll()) << start;
    }
    EXPECT_FALSE(wxFileName::FileExists(folder.Path("opts2.xml"))) << "no generation moved";
    EXPECT_EQ(ReadBytes(folder.Path("opts.xml")), newest);
    EXPECT_EQ(ReadBytes(folder.Path("opts1.xml")), older);

    auto store = folder.NewStore();
    // One real change moves the row by one: the former opts.xml becomes opts1.xml and the former
    // opts1.xml becomes opts2.xml, both byte for byte.
    store->GetOptions().SetInt(kCount, 3);
    ASSERT_TRUE(store->Save());
    EXPECT_NE(ReadBytes(folder.Path("opts.xml")).find("<O_COUNT>3</O_COUNT>"), std::string::npos);
    EXPECT_EQ(ReadBytes(folder.Path("opts1.xml")), newest);
    EXPECT_EQ(ReadBytes(folder.Path("opts2.xml")), older);
}

TEST(KOptsFile, TheSavedFileHoldsEveryOptionUnderItsNameInsideOpts) {
    StoreFolder folder("format");
    auto store = folder.NewStore();
    // Needs escaping in XML; the expected element below shows the escaped form.
    store->GetOptions().SetText(kNote, "a <b> & c");
    ASSERT_TRUE(store->Save());
    const std::string bytes = ReadBytes(folder.Path("opts.xml"));
    // The order of the elements is left open, and "<O_SIZE>2.5" has no closing tag, so further
    // digits of the number would be accepted.
    for (const char* element : {"<Opts>", "<O_BREWER>Brewer</O_BREWER>", "<O_COUNT>12</O_COUNT>", "<O_SIZE>2.5",
                                "<O_NOTE>a &lt;b&gt; &amp; c</O_NOTE>", "</Opts>"})
        EXPECT_NE(bytes.find(element), std::string::npos) << element << " in\n" << bytes;
}

TEST(KOptsFile, ABrokenFileIsPassedOverForTheNewestReadableGenerationWhole) {
    StoreFolder folder("fallback");
    // The broken file sets the brewer before it breaks off; none of it may count.
    WriteBytes(folder.Path("opts.xml"), "<Opts><O_BREWER>Broken</O_BREWER><O_COUNT>3");
    WriteBytes(folder.Path("opts1.xml"), OptionsFile(4));
    WriteBytes(folder.Path("opts2.xml"), OptionsFile(5));
    auto store = folder.NewStore();
    // The count 4 comes from opts1.xml, not the 3 of the broken file nor the 5 of the older
    // generation. That file names no brewer, so the brewer is the default.
    EXPECT_EQ(store->GetOptions().GetInt(kCount), 4);
    EXPECT_EQ(store->GetOptions().GetText(kBrewer), "Brewer");

    // The next save keeps the broken file as the newest generation.
    const std::string broken = ReadBytes(folder.Path("opts.xml"));
    // Nothing was changed since reading, but the newest file is broken, so the save writes all the
    // same. Broken file, 4 and 5 each move up by one.
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(ReadBytes(folder.Path("opts1.xml")), broken);
    EXPECT_EQ(ReadBytes(folder.Path("opts2.xml")), OptionsFile(4));
    EXPECT_EQ(ReadBytes(folder.Path("opts3.xml")), OptionsFile(5));
}

TEST(KOptsFile, NoReadableFileStartsOnTheDefaultsAndSaysSo) {
    StoreFolder folder("unreadable");
    // Generations 1, 2, 4 and 5 do not exist. The search has to go on past the gap, finds
    // opts3.xml unreadable too, and only then falls back to the defaults.
    WriteBytes(folder.Path("opts.xml"), "<Opts><O_COUNT>3</O_COU");
    WriteBytes(folder.Path("opts3.xml"), "not xml at all");
    std::unique_ptr<KOpts> store;
    {
        ExpectReports reports;
        store = folder.NewStore();
        // Two files are unreadable, but there is one report, and it names opts.xml.
        ASSERT_EQ(reports.Errors(), 1);
        EXPECT_TRUE(reports.ErrorTexts()[0].Contains("starts with the default options")) << reports.ErrorTexts()[0];
        EXPECT_TRUE(reports.ErrorTexts()[0].Contains(folder.Path("opts.xml"))) << reports.ErrorTexts()[0];
    }
    EXPECT_EQ(store->GetOptions().GetInt(kCount), 12);
}

TEST(KOptsFile, WithoutAnyFileTheShippedCopyOrElseTheDefaultsAreReadSilently) {
    StoreFolder folder("shipped");
    EXPECT_EQ(folder.NewStore()->GetOptions().GetInt(kCount), 12) << "no file anywhere";

    // Stands in for the folder of files shipped with the program. The store made after the
    // variable is set finds 30 there, as the data folder is still empty.
    const wxString resources = listfiles::FreshFolder("options-shipped-resources");
    WriteBytes(resources + "opts.xml", OptionsFile(30));
    ScopedEnv useResources(VPaths::kResourcesEnv, resources);
    EXPECT_EQ(folder.NewStore()->GetOptions().GetInt(kCount), 30);
    WriteBytes(folder.Path("opts.xml"), OptionsFile(40));
    EXPECT_EQ(folder.NewStore()->GetOptions().GetInt(kCount), 40) << "the user's own file comes first";
}

// Saves three times to have generations that could be harmed, then lets a fourth save fail and
// compares names and bytes with those noted before.
TEST(KOptsFile, AFailedWriteLeavesEveryFileAsItWasAndNoTemporaryFile) {
    StoreFolder folder("failed");
    auto store = folder.NewStore();
    for (int save = 1; save <= 3; ++save) {
        store->GetOptions().SetInt(kCount, save);
        ASSERT_TRUE(store->Save());
    }
    const std::vector<wxString> names = FileNames(folder.Data());
    std::vector<std::string> before;
    for (const wxString& name : names)
        before.push_back(ReadBytes(folder.Path(name)));

    // 4096 characters in one option push the file over the limit of 1024 bytes set below, so the
    // write breaks off and the store has to undo what it began.
    store->GetOptions().SetText(kNote, wxString('x', 4096));
    {
        ExpectReports reports;
        // Holds only inside this block; the comparison afterwards runs without it.
        listfiles::FileSizeLimit limit(1024);
        EXPECT_FALSE(store->Save());
        ASSERT_EQ(reports.Errors(), 1);
        EXPECT_TRUE(reports.ErrorTexts()[0].Contains(folder.Path("opts.xml"))) << reports.ErrorTexts()[0];
        EXPECT_TRUE(reports.ErrorTexts()[0].Contains("File too large")) << reports.ErrorTexts()[0];
    }
    // Equal names mean that no temporary file was left and no generation moved. They also have to
    // match before the loop may pair them with `before` by index.
    ASSERT_EQ(FileNames(folder.Data()), names);
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(ReadBytes(folder.Path(names[i])), before[i]) << names[i];
}

TEST(KOptsFolders, TheStoreAnswersThePathsOfItsFilesFromTheDataAndResourcesFolders) {
    StoreFolder folder("paths");
    EXPECT_EQ(KOpts::GetDataFolder(), folder.Data());
    EXPECT_EQ(KOpts::GetResourceFolder(), VPaths::ResourcesFolder());
    // With false the answer is the path in the data folder, even though no file is there yet. With
    // true the data folder is tried first and the resources folder is the fallback, as the next
    // checks show for rpts.kxml.
    EXPECT_EQ(KOpts::GetFilePath(false), folder.Path("opts.xml"));
    EXPECT_EQ(KOpts::GetFilePath(true, "rpts.kxml"), VPaths::ResourcesFolder() + "rpts.kxml")
        << "none in the data folder";
    WriteBytes(folder.Path("rpts.kxml"), "x");
    EXPECT_EQ(KOpts::GetFilePath(true, "rpts.kxml"), folder.Path("rpts.kxml"));
    EXPECT_EQ(KOpts::GetBackupFolder(), folder.Path("Backup/"));
    // The folder exists once its path has been asked for, so a caller can write into it at once.
    EXPECT_TRUE(wxDirExists(folder.Path("Backup/")));
}

TEST(KOptsRoot, TheLibraryRootCreatesTheStoreAfterTheResourcesAndSavesIt) {
    StoreFolder folder("root");
    // Without a store, saving just answers false, whereas GetOpts also raises an assert and hands
    // back data that is not valid.
    EXPECT_FALSE(VLib::SaveOptions()) << "before Init there is no store";
    {
        ExpectReports reports;
        EXPECT_FALSE(VLib::GetOpts().IsValid());
        EXPECT_EQ(reports.Asserts(), 1) << "asking before Init is a misuse";
    }
    VLib::Init("Zymora2");
    ASSERT_NE(VLib::GetOptionsStore(), nullptr);
    // A KData is a handle to shared data, not a copy: the value set through it further down
    // reaches the file when VLib saves.
    KData options = VLib::GetOpts();
    ASSERT_TRUE(options.IsValid());
    EXPECT_EQ(options.GetSchema()->GetTableId(), K_TABLE_OPTS);
    EXPECT_DOUBLE_EQ(VOptionDouble(7520), 0.652) << "the grain displacement of the generated resources";

    VLib::GetOptionsStore()->AddReportFormat("Classic Hops", "Hops", K_REPORT_HTML, "Hops.htm", true);
    wxArrayString names;
    VLib::GetReportNames("Hops", names);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "Classic Hops");
    EXPECT_EQ(VLib::GetReportFormatsList(), VLib::GetOptionsStore()->GetReportFormatsList());

    options.SetInt(7527, 9);
    ASSERT_TRUE(VLib::SaveOptions());
    EXPECT_NE(ReadBytes(folder.Path("opts.xml")).find("<O_BACKUP_COUNT>9</O_BACKUP_COUNT>"), std::string::npos);
    // Saving through the root writes the two report lists as well as the options.
    EXPECT_TRUE(wxFileExists(folder.Path("rpts.kxml")));
    EXPECT_TRUE(wxFileExists(folder.Path("urpts.kxml")));
}

// The save at exit: into a read-only data folder every file that cannot be
// written is reported with its name and the system's reason.
TEST(KOptsRoot, AFailingSaveAtExitIsReportedWithEachFile) {
    StoreFolder folder("exit");
    VLib::Init("Zymora2");
    // Read and enter but not write: existing files could still be read, while none can be created
    // or replaced. It comes after Init, so starting up is not affected.
    ASSERT_EQ(chmod(folder.Data().fn_str(), 0500), 0);
    ExpectReports reports;
    {
        // Makes the permission bits count for root too, and only around the save.
        listfiles::ObeyPermissions obey;
        if (!obey.Works())
            GTEST_SKIP() << "permission bits cannot be obeyed here";
        EXPECT_FALSE(VLib::SaveOptions());
    }
    // Gives the owner write permission again, without which the folder could not be emptied.
    chmod(folder.Data().fn_str(), 0700);
    std::vector<wxString> files;
    for (const wxString& text : reports.ErrorTexts()) {
        EXPECT_TRUE(text.Contains("Permission denied")) << text;
        // Takes the text between the first two double quotes of a report, which is the path of the
        // file it is about.
        files.push_back(text.AfterFirst('"').BeforeFirst('"'));
    }
    // The whole list is compared: one report for each file, in the order of saving. A failure on
    // opts.xml must not keep the two lists from being tried.
    EXPECT_EQ(files,
              (std::vector<wxString>{folder.Path("opts.xml"), folder.Path("rpts.kxml"), folder.Path("urpts.kxml")}));
}
