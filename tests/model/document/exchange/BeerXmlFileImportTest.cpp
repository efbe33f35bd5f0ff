/*
 * Runs the BeerXML import over sample files and checks its success flag, the stored field values
 * and the exact report lines. The rows of kCorpus drive two tests: one imports each file whole and
 * compares it with its row, the other imports shortened copies of the same files and takes the
 * row's record count as an upper limit. Two smaller tests cover a unit conversion inside a
 * recipe's ingredient list and imports that find no record. Import takes a path, so content made
 * up by a test is first written to the sandbox.
 */
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VLib/core/text/KFormatFlags.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "support/DocumentExchangeFixture.h"

namespace {

class BeerXmlFileImport : public DocumentExchangeFixture {
protected:
    // Binary mode leaves line ends as they are, so an offset into the result is an offset into the
    // file. A file that cannot be opened gives an empty string; the failed EXPECT_TRUE then marks
    // the test, which would otherwise pass without trying a single cut.
    static std::string FixtureBytes(const char* name) {
        std::ifstream in(SourcePath(wxString("tests/fixtures/beerxml/corpus/") + name).fn_str(), std::ios::binary);
        EXPECT_TRUE(in.good()) << name;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static wxString Lines(const KImportReport& report) { return report.GetText(); }
    // Numbers to a millionth (unit conversions take a path of their own), texts as they are.
    static testing::AssertionResult MatchesValue(const wxString& actual, const wxString& expected) {
        double got = 0;
        double want = 0;
        // The margin grows with the expected value: 70.5479239 allows about 0.00007 either way,
        // while an expected 0 allows only 0. ToCDouble takes the point as decimal sign in every
        // locale and fails unless the whole text is a number, so names drop through to the
        // comparison of texts below.
        if (actual.ToCDouble(&got) && expected.ToCDouble(&want) && std::fabs(got - want) <= std::fabs(want) * 1e-6)
            return testing::AssertionSuccess();
        if (actual == expected)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "got \"" << actual << "\", expected \"" << expected << "\"";
    }
};

struct Value {
    // Counted from 0, whereas the report counts records from 1: item 0 is "HOP 1" in its lines.
    int item;
    int fieldId;
    const char* text;  // as the native files write it
};

struct CorpusCase {
    const char* file;
    bool imported;
    int records;  // that the file holds; a refused file leaves none in the list
    // A refused import still returns a list, and its table is then kFolderTable.
    int table;    // the list's table after the import
    std::vector<Value> values;
    // The complete report in its order. An empty vector means that the import must report nothing,
    // not that the report is left unchecked.
    std::vector<const char*> report;
};

// A row names only the fields its file is about. Amounts of hops are kept in ounces: in
// bad-values.xml "2 parsecs" is read as 2 kg, and 2 x 35.27396 gives 70.5479239. A value that
// cannot be read costs only its own field, so the record of "lots" is still imported.
const CorpusCase kCorpus[] = {
    {"stray-line.xml", true, 1, TABLE_HOPS, {{0, HOP_NAME, "Saaz"}, {0, HOP_ALPHA, "3.5000000"}}, {}},
    {"lower-case-flags.xml",
     true,
     1,
     TABLE_GRAIN,
     {{0, GRAIN_TYPE, "2"}, {0, GRAIN_ADD_AFTER_BOIL, "1"}, {0, GRAIN_RECOMMEND_MASH, "0"}},
     {}},
    {"empty-elements.xml",
     true,
     2,
     TABLE_HOPS,
     {{0, HOP_AMOUNT, "1.0000000"},
      {0, HOP_ALPHA, "4.5000000"},
      {1, HOP_AMOUNT, "1.0000000"},
      {1, HOP_ALPHA, "5.0000000"}},
     {}},
    {"units.xml",
     true,
     1,
     TABLE_RECIPE,
     {{0, RECIPE_OG, "1.0520000"}, {0, RECIPE_FG, "1.0100000"}, {0, RECIPE_EFFICIENCY, "72.5000000"}},
     {}},
    {"whole-gravity.xml", true, 1, TABLE_RECIPE, {{0, RECIPE_OG, "1.0590000"}, {0, RECIPE_FG, "1.0120000"}}, {}},
    {"unknown-tags.xml",
     true,
     1,
     TABLE_HOPS,
     {{0, HOP_NAME, "Magnum"}, {0, HOP_ALPHA, "14.0000000"}},
     {"HOP: the element FAVOURITE was skipped.", "HOPS: the element GADGET was skipped.",
      "HOPS: the element FERMENTABLE was skipped."}},
    {"bad-values.xml",
     true,
     2,
     TABLE_HOPS,
     {{0, HOP_AMOUNT, "1.0000000"}, {0, HOP_USE, "0"}, {1, HOP_AMOUNT, "70.5479239"}},
     {"HOP 1: AMOUNT \"lots\" is not a number and was not read.",
      "HOP 1: USE \"Whirlpool\" is not a choice this program knows and was not read.",
      "HOP 2: AMOUNT \"2 parsecs\" has a unit this program does not know there; the number was read in kg."}},
    {"recipe-root.xml",
     true,
     1,
     TABLE_RECIPE,
     {{0, RECIPE_NAME, "Single"}, {0, RECIPE_BREWER, "Ann"}, {0, RECIPE_TYPE, "0"}},
     {}},
    {"undeclared-utf8.xml",
     true,
     1,
     TABLE_HOPS,
     {{0, HOP_NAME, "M\u00e4rzen Hop"}, {0, HOP_ORIGIN, "Caf\u00e9"}, {0, HOP_NOTES, "Use < 1 oz & stir"}},
     {}},
    {"undeclared-cp1252.xml", true, 1, TABLE_HOPS, {{0, HOP_NAME, "M\u00e4rzen Hop"}}, {}},
    {"cut-short.xml",
     true,
     1,
     TABLE_HOPS,
     {{0, HOP_NAME, "First"}},
     {"HOP 2: the file is damaged or cut short here; this record and anything after it were not read."}},
    {"lower-case-group.xml",
     true,
     1,
     TABLE_RECIPE,
     {{0, RECIPE_NAME, "Lower"}},
     {"The file's group element recipes is not one of BeerXML's."}},
    {"two-recipes.xml", true, 2, TABLE_RECIPE, {{0, RECIPE_NAME, "One"}, {1, RECIPE_NAME, "Two"}}, {}},
    // Blocks of other programs whose children have names of the recipe's own elements.
    {"foreign-blocks.xml",
     true,
     1,
     TABLE_RECIPE,
     {{0, RECIPE_NAME, "Coast IPA"}, {0, RECIPE_BOIL_TIME, "60"}, {0, RECIPE_OG, "1.076"}, {0, RECIPE_FG, "1.012"}},
     {"RECIPE: the element PROGRAM was skipped.", "RECIPE: the element INSTRUCTIONS was skipped."}},
    {"mixed-kinds.xml",
     false,
     2,
     BeerXmlFileImport::kFolderTable,
     {},
     {"The file's group element DATA is not one of BeerXML's.",
      "The file holds records of several kinds, and no BeerXML group says which list they make."}},
};

}  // namespace

TEST_F(BeerXmlFileImport, FilesOfOtherProgramsImportWithAReportOfWhatWasSkipped) {
    for (const CorpusCase& c : kCorpus) {
        SCOPED_TRACE(c.file);
        KImportReport report;
        bool ok = false;
        KData list = Import(SourcePath(wxString("tests/fixtures/beerxml/corpus/") + c.file), report, ok);
        EXPECT_EQ(ok, c.imported);
        // Stops the test on a wrong count, because the loop over the values fetches items by
        // position.
        ASSERT_EQ(list.GetItemCount(), c.imported ? c.records : 0);
        EXPECT_EQ(list.GetInt(K_LIST_TYPE), c.table);
        // Filling the list must not leave it marked as changed.
        EXPECT_FALSE(list.GetInt(K_LIST_DIRTY));
        for (const Value& value : c.values)
            EXPECT_TRUE(MatchesValue(FieldText(Item(list, value.item), value.fieldId, KFMT_XML),
                                     wxString::FromUTF8(value.text)))
                << "item " << value.item << ", field " << value.fieldId;
        std::vector<wxString> expected;
        for (const char* line : c.report)
            expected.push_back(line);
        // Whole vectors are compared, so a missing, additional or reordered line fails.
        EXPECT_EQ(std::vector<wxString>(report.GetLines().begin(), report.GetLines().end()), expected);
        list.Delete();
    }
}

TEST_F(BeerXmlFileImport, AWeightWithItsUnitIsConvertedInANestedIngredient) {
    KImportReport report;
    bool ok = false;
    KData list = Import(SourcePath("tests/fixtures/beerxml/corpus/units.xml"), report, ok);
    ASSERT_TRUE(ok);
    // The recipe's field holds the id of its ingredient list, not the list itself, so the list is
    // opened from the database by that id.
    KData ingredients(&Db(), Item(list, 0).GetInt(RECIPE_INGREDIENTS));
    ASSERT_EQ(ingredients.GetItemCount(), 1);
    // The stored unit is the ounce: 2.5 x 16 = 40.
    EXPECT_NEAR(Item(ingredients, 0).GetDouble(HOP_AMOUNT), 40, 1e-3);  // 2.5 lb
}

TEST_F(BeerXmlFileImport, AFileThatCannotBeOpenedOrHoldsNoRecordFails) {
    KImportReport missing;
    // Starts as true so that the check below fails if the import never sets it.
    bool ok = true;
    KData list = Import(TestSandboxDir() + "no-such-file.xml", missing, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Lines(missing), "The file cannot be opened.");
    // Even without a file there is a list to ask, and its table tells that nothing was imported.
    EXPECT_EQ(list.GetInt(K_LIST_TYPE), kFolderTable);

    KImportReport empty;
    // A proper group without records counts as a failure too, with a message of its own.
    Import(WriteSandboxFile("empty-group.xml", "<HOPS>\n</HOPS>\n"), empty, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Lines(empty), "The file holds no record this program reads.");
}

// Every fixture cut at every byte: whatever is read stays whole, the rest is
// reported, and nothing crashes or asserts (the suite runs under ASan and UBSan).
TEST_F(BeerXmlFileImport, EveryFixtureCutAtEveryByteImportsWithoutAFault) {
    for (const CorpusCase& c : kCorpus) {
        const std::string bytes = FixtureBytes(c.file);
        // Runs from the empty file to one byte short of the whole, which the table test above
        // covers.
        for (size_t cut = 0; cut < bytes.size(); ++cut) {
            SCOPED_TRACE(testing::Message() << c.file << " cut at " << cut);
            KImportReport report;
            bool ok = false;
            KData list = Import(WriteSandboxFile("cut.xml", bytes.substr(0, cut)), report, ok);
            // The row's imported flag is not consulted, because a shortened file may end
            // differently from the whole one. Only the number of records bounds the result, which
            // is why a refused file's row gives its count as well.
            EXPECT_LE(list.GetItemCount(), c.records);
            // Success and content must agree in both directions: a list with records and a real
            // table is a success, and anything else is a failure.
            EXPECT_EQ(ok, list.GetItemCount() > 0 && list.GetInt(K_LIST_TYPE) != kFolderTable);
            list.Delete();
        }
    }
}
