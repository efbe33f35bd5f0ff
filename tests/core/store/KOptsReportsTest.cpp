/*
 * Checks how the options store keeps report formats: those the program registers at each start and
 * those the user adds. A new store already holds what earlier stores saved in the same folder, so
 * tests usually fill one store, save it, let it go and look at a second one. The user's formats go
 * to "urpts.kxml", which has backups, and the chosen format of each schema name goes to
 * "rpts.kxml". The program's formats are in neither list of the user's, so a test that needs them
 * registers them again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/filename.h>

#include "VLib/core/store/KOpts.h"
#include "support/OptionsHelpers.h"
#include "support/RecordingErrorSink.h"

using namespace optionskit;
using listfiles::ReadBytes;

namespace {

struct Format {
    wxString name;
    wxString schemaName;
    int type;
    wxString file;
    int system;
    int sort;

    // Lets EXPECT_EQ compare whole vectors of formats, so that one check covers order, count and
    // every field.
    bool operator==(const Format& other) const {
        return name == other.name && schemaName == other.schemaName && type == other.type && file == other.file &&
               system == other.system && sort == other.sort;
    }
};

// GoogleTest finds this by argument lookup and uses it in failure messages. It has to stay in the
// namespace of Format, or a failure would show raw bytes.
void PrintTo(const Format& format, std::ostream* out) {
    *out << format.name << "/" << format.schemaName << "/" << format.type << "/" << format.file << "/" << format.system
         << "/" << format.sort;
}

// Copies the fields out in list order without sorting, so the order in a comparison is the store's
// own.
std::vector<Format> Formats(KOpts& store) {
    std::vector<Format> formats;
    const KData list(&store, store.GetReportFormatsList());
    for (int i = 0; i < list.GetItemCount(); ++i) {
        const KData format(&store, list.GetItem(i));
        formats.push_back({format.GetText(K_RPT_NAME), format.GetText(K_RPT_SCHEMA_NAME), format.GetInt(K_RPT_TYPE),
                           format.GetText(K_RPT_FILE), format.GetInt(K_RPT_SYSTEM), format.GetInt(K_RPT_SORT)});
    }
    return formats;
}

// What the program registers at every start.
void AddSystemFormats(KOpts& store) {
    // The last argument marks a format as the program's. The order of the calls matters, as it
    // gives the formats their Sort numbers 1, 2 and 3.
    store.AddReportFormat("Classic Hops", "Hops", K_REPORT_HTML, "Hops.htm", true);
    store.AddReportFormat("Hop List", "Hops", K_REPORT_TEXT, "Hops.txt", true);
    store.AddReportFormat("Recipe XML", "Recipe", K_REPORT_XML, "Recipe.xml", true);
}

}  // namespace

TEST(KOptsReports, SystemFormatsComeFirstInTheirOrderThenTheUsersOwnFromTheirFile) {
    StoreFolder folder("formats");
    {
        auto store = folder.NewStore();
        // The user's formats go in first and out of alphabetical order. Neither the order of
        // adding nor the name can then explain why the program's formats end up ahead and "Zesty
        // Hops" stays before "A Brief".
        store->AddReportFormat("Zesty Hops", "Hops", K_REPORT_HTML, "Mine.htm", false);
        store->AddReportFormat("A Brief", "Hops", K_REPORT_TEXT, "Brief.txt", false);
        AddSystemFormats(*store);
        ASSERT_TRUE(store->SaveAll());
    }
    EXPECT_EQ(ReadBytes(folder.Path("urpts.kxml")).find("Classic Hops"), std::string::npos)
        << "the program's own formats are not the user's";

    auto store = folder.NewStore();
    // Only the two stored formats are there until the program registers its own. Type 1 is a web
    // page, 0 is text and 2 is XML.
    EXPECT_EQ(Formats(*store), (std::vector<Format>{{"Zesty Hops", "Hops", 1, "Mine.htm", 0, 1},
                                                    {"A Brief", "Hops", 0, "Brief.txt", 0, 2}}))
        << "as stored, by their Sort";
    AddSystemFormats(*store);
    // Sort is counted separately for the two groups, so 1 and 2 occur twice; the system flag has
    // to be compared before it.
    EXPECT_EQ(Formats(*store), (std::vector<Format>{{"Classic Hops", "Hops", 1, "Hops.htm", 1, 1},
                                                    {"Hop List", "Hops", 0, "Hops.txt", 1, 2},
                                                    {"Recipe XML", "Recipe", 2, "Recipe.xml", 1, 3},
                                                    {"Zesty Hops", "Hops", 1, "Mine.htm", 0, 1},
                                                    {"A Brief", "Hops", 0, "Brief.txt", 0, 2}}));

    // The three formats of the program are in no file and have to survive the load, while the two
    // of the user must be recognised as already present: 3 + 2 = 5.
    store->LoadAll();
    EXPECT_EQ(Formats(*store).size(), 5u) << "loading again brings no second copy";
}

TEST(KOptsReports, FormatsAreFoundByTheirSchemaNameInListOrder) {
    StoreFolder folder("lookup");
    auto store = folder.NewStore();
    AddSystemFormats(*store);

    wxArrayString names;
    // An entry put in beforehand shows that names are appended and the caller's array is not
    // cleared.
    names.Add("kept");
    store->GetReportNames("Hops", names);
    EXPECT_EQ(std::vector<wxString>(names.begin(), names.end()),
              (std::vector<wxString>{"kept", "Classic Hops", "Hop List"}));
    wxArrayString none;
    store->GetReportNames("hops", none);
    EXPECT_TRUE(none.empty()) << "schema names compare exactly";

    const KData list(store.get(), store->GetReportFormatsList());
    // The number counts from 0 among the formats of one schema name, not in the whole list:
    // "Recipe" 0 is list item 2. Past the last one the answer is id 0.
    EXPECT_EQ(store->GetReportId("Hops", 1), list.GetItem(1));
    EXPECT_EQ(store->GetReportId("Recipe", 0), list.GetItem(2));
    EXPECT_EQ(store->GetReportId("Hops", 2), 0);

    const struct {
        const char* schemaName;
        int n;
        const char* file;
        int type;  // the caller's -1 when there is no such format
    } cases[] = {{"Hops", 0, "Hops.htm", K_REPORT_HTML},
                 {"Hops", 1, "Hops.txt", K_REPORT_TEXT},
                 {"Recipe", 0, "Recipe.xml", K_REPORT_XML},
                 {"Hops", 2, "File Not Found", -1},
                 {"Style", 0, "File Not Found", -1}};
    for (const auto& c : cases) {
        // Reset in each round, because a failed lookup leaves the caller's value alone and an
        // earlier type would otherwise show through.
        int type = -1;
        EXPECT_EQ(store->GetReportFile(c.schemaName, c.n, type), c.file) << c.schemaName << " " << c.n;
        EXPECT_EQ(type, c.type) << c.schemaName << " " << c.n;
    }
}

TEST(KOptsReports, TheTypeChoicesAreTheStreamTypesInOrder) {
    StoreFolder folder("types");
    auto store = folder.NewStore();
    AddSystemFormats(*store);
    const KData list(store.get(), store->GetReportFormatsList());
    wxString text;
    // The expected texts follow the list, not the type numbers, which are 1, 0 and 2 here. Each
    // number therefore has to be matched to its own text.
    const char* expected[] = {"Web page", "Text", "XML File"};  // Classic Hops, Hop List, Recipe XML
    for (int i = 0; i < 3; ++i) {
        KData(store.get(), list.GetItem(i)).FormatField(K_RPT_TYPE, text, 0);
        EXPECT_EQ(text, expected[i]) << i;
    }
}

TEST(KOptsReports, TheChosenFormatOfEachSchemaNamePersists) {
    StoreFolder folder("current");
    {
        auto store = folder.NewStore();
        EXPECT_EQ(store->GetCurrentReport("Hops"), 0) << "none chosen";
        store->SetCurrentReport("Hops", 2);
        store->SetCurrentReport("Recipe", 1);
        // Choosing again for the same schema name replaces the first choice. Three calls thus
        // leave two records, which the count at the end confirms after a reload.
        store->SetCurrentReport("Hops", 3);
        EXPECT_EQ(store->GetCurrentReport("Hops"), 3);
        ASSERT_TRUE(store->SaveAll());
    }
    auto store = folder.NewStore();
    EXPECT_EQ(store->GetCurrentReport("Hops"), 3);
    EXPECT_EQ(store->GetCurrentReport("Recipe"), 1);
    // A schema name that was never chosen gives 0, also when the file holds choices for others.
    EXPECT_EQ(store->GetCurrentReport("Style"), 0);
    const KData current(store.get(), store->GetTableList(K_TABLE_REPORTS_CURRENT));
    EXPECT_EQ(current.GetItemCount(), 2) << "one record per schema name";
}

TEST(KOptsReports, FormatsInTheUsersFileAreTheUsersWhateverTheFileSays) {
    StoreFolder folder("marked");
    {
        auto store = folder.NewStore();
        store->AddReportFormat("Mine", "Hops", K_REPORT_HTML, "Mine.htm", false);
        ASSERT_TRUE(store->SaveAll());
    }
    // A file without the system flag: its default (1) must not make the format the program's.
    std::string bytes = ReadBytes(folder.Path("urpts.kxml"));
    const size_t start = bytes.find("<System-Report>");
    ASSERT_NE(start, std::string::npos) << bytes;
    // Removes the element with its closing tag, which is 16 characters long. The file holds a
    // single format, so the first match is the right one.
    bytes.erase(start, bytes.find("</System-Report>") + 16 - start);
    listfiles::WriteBytes(folder.Path("urpts.kxml"), bytes);

    auto store = folder.NewStore();
    ASSERT_EQ(Formats(*store).size(), 1u);
    // The flag is set to 0 on loading, whatever the field's default. This decides about the next
    // save, which leaves the program's formats out of the user's file and would otherwise drop
    // this one.
    EXPECT_EQ(Formats(*store)[0].system, 0);
    ASSERT_TRUE(store->SaveAll());
    EXPECT_NE(ReadBytes(folder.Path("urpts.kxml")).find("Mine.htm"), std::string::npos) << "still saved";
}

// A truncated "urpts.kxml" is taken not in part but from its newest readable
// backup, kept aside for the user, and the save at exit keeps every format.
TEST(KOptsReports, ATruncatedFileOfTheUsersFormatsLosesNoFormat) {
    StoreFolder folder("truncated");
    const std::vector<Format> mine = {{"Zesty Hops", "Hops", 1, "Mine.htm", 0, 1},
                                      {"A Brief", "Hops", 0, "Brief.txt", 0, 2},
                                      {"Grain Bill", "Grain", 0, "Grain.txt", 0, 3}};
    {
        auto store = folder.NewStore();
        for (const Format& format : mine)
            store->AddReportFormat(format.name, format.schemaName, format.type, format.file, false);
        ASSERT_TRUE(store->SaveAll());
    }
    // One save makes no backup, so it is written by hand under the name of generation 1, with the
    // number between the file name and the extension.
    listfiles::WriteBytes(folder.Path("urpts1.kxml"), ReadBytes(folder.Path("urpts.kxml")));  // a backup of it
    const std::string whole = ReadBytes(folder.Path("urpts.kxml"));
    // The cut falls inside the third format, so the first two are still whole. A load that kept
    // what it could read would show two formats instead of three.
    const std::string truncated = whole.substr(0, whole.find("Grain.txt"));
    listfiles::WriteBytes(folder.Path("urpts.kxml"), truncated);

    std::unique_ptr<KOpts> store;
    {
        // The store reads its files while it is created, so the report is expected around that
        // call. The pointer is declared outside, as the store is needed after this block.
        ExpectReports reports;
        store = folder.NewStore();
        ASSERT_EQ(reports.Errors(), 1);
        const wxString& text = reports.ErrorTexts()[0];
        // The message has to name all three files: the one that failed, the copy kept of it and
        // the backup used instead.
        EXPECT_TRUE(text.Contains(folder.Path("urpts.kxml") + "\" could not be read")) << text;
        EXPECT_TRUE(text.Contains(folder.Path("urpts.kxml.bad"))) << text;
        EXPECT_TRUE(text.Contains(folder.Path("urpts1.kxml"))) << text;
    }
    EXPECT_EQ(Formats(*store), mine) << "all from the backup, none from the broken file";
    EXPECT_EQ(ReadBytes(folder.Path("urpts.kxml.bad")), truncated) << "kept as it was";
    // The broken file is preserved under another name, so this save may write "urpts.kxml" again,
    // and a further store must find all three formats in it.
    ASSERT_TRUE(store->SaveAll());
    EXPECT_EQ(Formats(*folder.NewStore()), mine);
}

// Formats saved again unchanged leave the file and its generations alone, so
// the backups keep what the user had before, and the current reports keep
// their file (its inode and time) once it holds them as loaded (a file holds
// whether its list had changed); a change is written as ever.
TEST(KOptsReports, UnchangedFormatsKeepTheirFileAndGenerations) {
    StoreFolder folder("unchanged-formats");
    {
        auto store = folder.NewStore();
        store->AddReportFormat("Zesty Hops", "Hops", K_REPORT_HTML, "Mine.htm", false);
        store->SetCurrentReport("Hops", 1);
        ASSERT_TRUE(store->SaveAll());
    }
    const std::string first = ReadBytes(folder.Path("urpts.kxml"));
    auto store = folder.NewStore();
    // Registering the program's formats happens at every start and must not count as a change to
    // the user's list.
    AddSystemFormats(*store);
    ASSERT_TRUE(store->SaveAll());
    // Taken after this store's first save, which may still write the file once; only the second
    // save has to leave it alone.
    const std::string current = listfiles::FileVersion(folder.Path("rpts.kxml"));
    ASSERT_FALSE(current.empty());
    ASSERT_TRUE(store->SaveAll());
    EXPECT_EQ(ReadBytes(folder.Path("urpts.kxml")), first);
    EXPECT_FALSE(wxFileName::FileExists(folder.Path("urpts1.kxml"))) << "no generation moved";
    EXPECT_EQ(listfiles::FileVersion(folder.Path("rpts.kxml")), current) << "the current reports written again";

    // Now both lists really change, so both files must be written.
    store->AddReportFormat("A Brief", "Hops", K_REPORT_TEXT, "Brief.txt", false);
    store->SetCurrentReport("Hops", 2);
    ASSERT_TRUE(store->SaveAll());
    EXPECT_NE(ReadBytes(folder.Path("urpts.kxml")).find("Brief.txt"), std::string::npos);
    // The earlier bytes are backup 1 after the first real change. Had the unchanged saves rotated
    // too, the backup slots would have filled with copies of the same content.
    EXPECT_EQ(ReadBytes(folder.Path("urpts1.kxml")), first);
    EXPECT_NE(listfiles::FileVersion(folder.Path("rpts.kxml")), current);
    EXPECT_EQ(folder.NewStore()->GetCurrentReport("Hops"), 2);
}
