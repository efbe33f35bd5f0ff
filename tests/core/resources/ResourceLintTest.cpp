/*
 * Tests the checks that guard the resource tables, and runs them on the generated Res.xml.
 * CheckIds, CheckNames, CheckOptions and CheckFormats each read a KResource and return their
 * problems as text lines, an empty list meaning none. The first test wants empty lists for the
 * real file; the others fill a KResource with good and bad records and compare the complaints.
 * CheckFormats also needs a map from string id to expected arguments, which ReadFormatList reads
 * from a tab-separated file.
 */
#include <gtest/gtest.h>

#include <map>

#include <wx/file.h>

#include "VLib/core/resources/KResource.h"
#include "VLib/core/store/VPaths.h"
#include "support/ResourceLint.h"
#include "support/TestResources.h"
#include "support/TestSandbox.h"

using namespace resourcelint;

namespace {

// Copies into a std::vector so that EXPECT_EQ can compare the problems with a braced list of
// expected lines.
std::vector<wxString> Lines(const wxArrayString& problems) {
    return std::vector<wxString>(problems.begin(), problems.end());
}

}  // namespace

// Fails when an edit to the resources breaks a rule tested below; the problems are joined into the
// failure message, one per line.
TEST(ResourceLint, TheGeneratedResourceFileIsSound) {
    KResource file;
    ASSERT_TRUE(file.LoadFile(VPaths::ResourcesFolder() + "Res.xml"));
    // An empty table would pass the checks without proving anything, so there must be strings to
    // look at. The same goes for the format list below.
    ASSERT_GT(file.GetResourceIds(K_RES_STRINGS).size(), 0u);
    wxArrayString errors;
    const auto formats = ReadFormatList(SourcePath("tests/core/resources/ResourceFormats.tsv"), errors);
    EXPECT_TRUE(errors.empty()) << wxJoin(errors, '\n');
    EXPECT_FALSE(formats.empty());
    EXPECT_TRUE(CheckIds(file).empty()) << wxJoin(CheckIds(file), '\n');
    EXPECT_TRUE(CheckNames(file).empty()) << wxJoin(CheckNames(file), '\n');
    EXPECT_TRUE(CheckOptions(file).empty()) << wxJoin(CheckOptions(file), '\n');
    EXPECT_TRUE(CheckFormats(file, formats).empty()) << wxJoin(CheckFormats(file, formats), '\n');
}

// AddTestResources leaves the ids as given, so 0 and -3 reach the check. Menu 7000 clashes with
// string 7000 although the tables differ, and the complaint goes to the later one. The field
// without a name is no concern of this check.
TEST(ResourceLint, IdsMustBePositiveAndUniqueOverAllTables) {
    KResource file;
    AddTestResources(file, {{K_RES_STRINGS, 7000, {{K_RES_NAME, "S_A"}}},
                            {K_RES_STRINGS, 0, {{K_RES_NAME, "S_ZERO"}}},
                            {K_RES_FIELDS, 7001, {}},
                            {K_RES_MENUS, 7000, {{K_RES_NAME, "M_A"}}},
                            {K_RES_OPTIONS, -3, {{K_RES_NAME, "O_NEGATIVE"}}}});
    EXPECT_EQ(Lines(CheckIds(file)), (std::vector<wxString>{"string 0 \"S_ZERO\": the id must be above 0",
                                                            "menu 7000 \"M_A\": the id is taken by string 7000 \"S_A\"",
                                                            "option -3 \"O_NEGATIVE\": the id must be above 0"}));
}

// Strings, menus and options need names like C identifiers: no empty name, no space, no leading
// digit. S_OK may be used by a string and a menu, but not by two strings. Fields follow looser
// rules: an empty name, an inner space and a repeated name pass, while a hyphen or a trailing
// space does not.
TEST(ResourceLint, NamesAreSymbolsUniquePerTableAndFieldNamesAreTags) {
    KResource file;
    AddTestResources(file, {{K_RES_STRINGS, 1, {{K_RES_NAME, "S_OK"}}},
                            {K_RES_STRINGS, 2, {{K_RES_NAME, "S_OK"}}},
                            {K_RES_STRINGS, 3, {{K_RES_NAME, ""}}},
                            {K_RES_MENUS, 4, {{K_RES_NAME, "S_OK"}}},
                            {K_RES_MENUS, 5, {{K_RES_NAME, "M_TWO WORDS"}}},
                            {K_RES_OPTIONS, 6, {{K_RES_NAME, "9_LIVES"}}},
                            {K_RES_FIELDS, 7, {{K_RES_NAME, ""}}},
                            {K_RES_FIELDS, 8, {{K_RES_NAME, "Column Name"}}},
                            {K_RES_FIELDS, 9, {{K_RES_NAME, "boil-time"}}},
                            {K_RES_FIELDS, 10, {{K_RES_NAME, "trailing "}}},
                            {K_RES_FIELDS, 11, {{K_RES_NAME, "Column Name"}}}});
    EXPECT_EQ(Lines(CheckNames(file)),
              (std::vector<wxString>{
                  "string 2 \"S_OK\": another string has this name", "string 3 \"\": the name is no symbol",
                  "field 9 \"boil-time\": the name is no XML tag", "field 10 \"trailing \": the name is no XML tag",
                  "menu 5 \"M_TWO WORDS\": the name is no symbol", "option 6 \"9_LIVES\": the name is no symbol"}));
}

// A missing default is fine for an Integer or a Date, as options 3 and 7 show; a default that is
// given must be readable as the type. So 2.5 fails as Integer, 0,652 fails as Double because of
// the comma, and "today" fails as Date. Option 9 fails on its type, before any default matters.
TEST(ResourceLint, OptionsHaveATypeAndADefaultTheTypeCanRead) {
    KResource file;
    AddTestResources(file,
                     {{K_RES_OPTIONS, 1, {{K_RES_NAME, "O_TEXT"}, {K_RES_DEFAULT, "any text"}, {K_RES_TYPE, "String"}}},
                      {K_RES_OPTIONS, 2, {{K_RES_NAME, "O_COUNT"}, {K_RES_DEFAULT, "-12"}, {K_RES_TYPE, "Integer"}}},
                      {K_RES_OPTIONS, 3, {{K_RES_NAME, "O_NO_COUNT"}, {K_RES_TYPE, "Integer"}}},
                      {K_RES_OPTIONS, 4, {{K_RES_NAME, "O_HALF"}, {K_RES_DEFAULT, "2.5"}, {K_RES_TYPE, "Integer"}}},
                      {K_RES_OPTIONS, 5, {{K_RES_NAME, "O_SIZE"}, {K_RES_DEFAULT, "0.652"}, {K_RES_TYPE, "Double"}}},
                      {K_RES_OPTIONS, 6, {{K_RES_NAME, "O_COMMA"}, {K_RES_DEFAULT, "0,652"}, {K_RES_TYPE, "Double"}}},
                      {K_RES_OPTIONS, 7, {{K_RES_NAME, "O_WHEN"}, {K_RES_TYPE, "Date"}}},
                      {K_RES_OPTIONS, 8, {{K_RES_NAME, "O_TODAY"}, {K_RES_DEFAULT, "today"}, {K_RES_TYPE, "Date"}}},
                      {K_RES_OPTIONS, 9, {{K_RES_NAME, "O_ODD"}, {K_RES_TYPE, "4"}}}});
    const std::vector<wxString> problems = Lines(CheckOptions(file));
    // ASSERT guards the indexing below. The first three problems are matched by option alone,
    // which leaves the rest of their wording free to change.
    ASSERT_EQ(problems.size(), 4u) << wxJoin(CheckOptions(file), '\n');
    EXPECT_TRUE(problems[0].StartsWith("option 4 \"O_HALF\"")) << problems[0];
    EXPECT_TRUE(problems[1].StartsWith("option 6 \"O_COMMA\"")) << problems[1];
    EXPECT_TRUE(problems[2].StartsWith("option 8 \"O_TODAY\"")) << problems[2];
    EXPECT_EQ(problems[3], "option 9 \"O_ODD\": 4 is no option type");
}

// The map gives, per string id, the arguments its callers pass in order. String 3 fits "%d %s"
// although it prints the text first, because %1$d takes the first argument and %2$s the second.
// "100%" fails even with no arguments expected, since its percent sign is not doubled. Id 5 is in
// the map but not among the strings, which is a problem too.
TEST(ResourceLint, FormatStringsTakeTheArgumentsTheirCallersPass) {
    KResource file;
    AddTestResources(file, {{K_RES_STRINGS, 1, {{K_RES_VALUE, "Can't add more than %d fields"}}},
                            {K_RES_STRINGS, 2, {{K_RES_VALUE, "Save file '%s' before closing?"}}},
                            {K_RES_STRINGS, 3, {{K_RES_VALUE, "%2$s, then %1$d"}}},
                            {K_RES_STRINGS, 4, {{K_RES_VALUE, "100%"}}}});
    EXPECT_EQ(Lines(CheckFormats(file, {{1, "%d"}, {2, "%d"}, {3, "%d %s"}, {4, ""}, {5, "%s"}})),
              (std::vector<wxString>{
                  "string 2 \"Save file '%s' before closing?\": its callers pass the arguments of \"%d\"",
                  "string 4 \"100%\": its callers pass the arguments of \"\"", "string 5: no such string"}));

    const wxString path = TestSandboxDir() + "formats.tsv";
    // Lines starting with # are skipped. The tab ends the id, so "%s %d" keeps its space. Of the
    // two lines for 8681 the first wins: the result holds %d and the second becomes an error.
    wxFile(path, wxFile::write).Write("# comment\n8681\t%d\nbad line\n8681\t%s\n8693\t%s %d\n");
    wxArrayString errors;
    const auto formats = ReadFormatList(path, errors);
    EXPECT_EQ(formats, (std::map<int, wxString>{{8681, "%d"}, {8693, "%s %d"}}));
    EXPECT_EQ(errors.size(), 2u) << "a line without a tab and a RID listed twice";
}
