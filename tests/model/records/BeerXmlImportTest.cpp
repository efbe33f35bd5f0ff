/*
 * Exercises the rule table that turns BeerXML tags and texts into record fields, on a small
 * made-up table instead of a real one. The fixture defines that table and one record, and its
 * helper sends a tag and text through ImportByRules and keeps the tag as the call left it. The
 * tests then read the record back in stored units: ounces, fluid ounces and Fahrenheit. Where a
 * text can't be read as it stands, a report opened at the start of the test collects the message,
 * which is compared word for word.
 */
#include <climits>

#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/xml/KImportReport.h"
#include "Zymora2/records/ZYBeerXmlImport.h"
#include "support/RecordUnitFixture.h"

namespace {

constexpr int kTable = 9400;
enum Field : int {
    Name = 9401,
    Amount = 9402,
    Use = 9403,
    Mashed = 9404,
    Steps = 9405,
    Volume = 9406,
    Temp = 9407,
    Alpha = 9408
};

void DefineTable(KDb* db) {
    auto* schema = new KSchema(db, kTable, "Thing");
    schema->AddMemo(Name, "name");
    schema->AddDouble(Amount, "amount", 0, 0);
    wxArrayString uses;
    uses.Add("Kochen");  // display texts may be translated; import reads the alternate ones
    uses.Add("Hopfenstopfen");
    uses.Add("Maische");
    schema->AddChoice(Use, "use", uses, 0);
    // The alternate texts must stand in the same order as the display texts, because a choice is
    // stored as its position: "Hopfenstopfen" and "Dry Hop" are both second, so either one means
    // 1.
    for (const char* text : {"Boil", "Dry Hop", "Mash"})
        schema->AddDisplayChoice(Use, text);
    schema->AddInt(Mashed, "mashed", 0, KF_BOOL);
    schema->AddInt(Steps, "steps", 0, 0);
    schema->AddDouble(Volume, "volume", 0, 0);
    schema->AddDouble(Temp, "temp", 0, 0);
    schema->AddDouble(Alpha, "alpha", 0, 0);
}

// Rule names are lower case, while the tests pass tags in upper, lower and mixed case. "version"
// is accepted without a target field, hence the 0. The alpha field has no rule on purpose here:
// the test of unhandled tags relies on that.
const ImportRule kRules[] = {
    {"name", ImportAs::Text, Name},       {"version", ImportAs::Ignored, 0},  {"amount", ImportAs::Kilograms, Amount},
    {"use", ImportAs::Choice, Use},       {"mashed", ImportAs::Bool, Mashed}, {"steps", ImportAs::Number, Steps},
    {"volume", ImportAs::Litres, Volume}, {"temp", ImportAs::Celsius, Temp},
};

class BeerXmlImportTest : public RecordUnitFixture {
protected:
    BeerXmlImportTest() {
        Define({DefineTable});
        record = NewRecord(kTable);
    }

    // Passes a named copy of the tag because ImportByRules changes it to lower case in place;
    // lastTag is therefore taken after the call. The result tells whether a rule consumed the tag,
    // not whether the text could be read: an unknown choice still gives true.
    bool Import(const char* tag, const char* text) {
        wxString name = tag;
        const bool handled = ImportByRules(record, name, text, kRules);
        lastTag = name;
        return handled;
    }

    KData record;
    wxString lastTag;
};

}  // namespace

TEST_F(BeerXmlImportTest, RulesConvertBeerXmlUnitsToStoredUnits) {
    EXPECT_TRUE(Import("NAME", "Cascade"));
    EXPECT_EQ(record.GetText(Name), "Cascade");
    EXPECT_TRUE(Import("AMOUNT", "0.1"));
    // 0.1 kg divided by 0.0283495 kg per ounce is 3.527 oz.
    EXPECT_NEAR(record.GetDouble(Amount), 3.527, 0.001);
    EXPECT_TRUE(Import("VOLUME", "1"));
    EXPECT_NEAR(record.GetDouble(Volume), 33.814, 0.001);
    EXPECT_TRUE(Import("TEMP", "100"));
    EXPECT_NEAR(record.GetDouble(Temp), 212, 1e-9);
    EXPECT_TRUE(Import("STEPS", "12"));
    EXPECT_EQ(record.GetInt(Steps), 12);
}

TEST_F(BeerXmlImportTest, ChoicesMatchTheirTextsIgnoringCaseAndUnknownOnesAreReported) {
    KImportReport report;
    const KImportReport::Scope scope(report);
    EXPECT_TRUE(Import("USE", "DRY HOP"));
    EXPECT_EQ(record.GetInt(Use), 1);
    EXPECT_TRUE(Import("use", "mash"));
    EXPECT_EQ(record.GetInt(Use), 2);
    EXPECT_TRUE(Import("use", "kochen"));  // a display text names its choice too
    EXPECT_EQ(record.GetInt(Use), 0);
    EXPECT_TRUE(Import("Use", "Whirlpool"));  // consumed all the same, and reported
    EXPECT_EQ(record.GetInt(Use), 0);
    // The message shows the tag in upper case although it was passed as "Use", and the three
    // readable texts before it left nothing in the report.
    EXPECT_EQ(report.GetText(), "USE \"Whirlpool\" is not a choice this program knows and was not read.");
}

TEST_F(BeerXmlImportTest, FlagsAreTrueOnlyForTrueInAnyCaseAndOtherWordsAreReported) {
    KImportReport report;
    const KImportReport::Scope scope(report);
    EXPECT_TRUE(Import("MASHED", "true"));
    EXPECT_EQ(record.GetInt(Mashed), 1);
    EXPECT_TRUE(Import("MASHED", "FALSE"));
    EXPECT_EQ(record.GetInt(Mashed), 0);
    EXPECT_TRUE(report.IsEmpty()) << report.GetText();
    // Sets the flag again so that the 0 after "yes" proves that FALSE was written, not that an
    // earlier 0 was left alone.
    EXPECT_TRUE(Import("MASHED", "True"));
    EXPECT_EQ(record.GetInt(Mashed), 1);
    EXPECT_TRUE(Import("MASHED", "yes"));
    EXPECT_EQ(record.GetInt(Mashed), 0);
    EXPECT_EQ(report.GetText(), "MASHED \"yes\" is neither TRUE nor FALSE and was read as FALSE.");
}

TEST_F(BeerXmlImportTest, NumbersMayCarryAUnitOfTheirKind) {
    KImportReport report;
    const KImportReport::Scope scope(report);
    EXPECT_TRUE(Import("AMOUNT", "2.5 lb"));
    EXPECT_NEAR(record.GetDouble(Amount), 40, 1e-3);  // lb to kg to oz
    EXPECT_TRUE(Import("TEMP", "152 F"));
    EXPECT_NEAR(record.GetDouble(Temp), 152, 1e-9);
    EXPECT_TRUE(Import("VOLUME", "5 gal"));
    EXPECT_NEAR(record.GetDouble(Volume), 640, 1e-9);
    // Checked before the wrong unit is tried, so the report text below can come from that last
    // import alone.
    EXPECT_TRUE(report.IsEmpty()) << report.GetText();
    EXPECT_TRUE(Import("VOLUME", "3 kg"));  // another kind: taken in litres, and reported
    // The unit is dropped but the number is kept: 3 l x 33.814 fl oz = 101.442.
    EXPECT_NEAR(record.GetDouble(Volume), 101.442, 0.001);
    EXPECT_EQ(report.GetText(),
              "VOLUME \"3 kg\" has a unit this program does not know there; the number was read in l.");
}

TEST_F(BeerXmlImportTest, OtherTagsAreLeftToTheReaderInLowerCase) {
    EXPECT_FALSE(Import("ALPHA", "5.5"));
    EXPECT_EQ(lastTag, "alpha");
    EXPECT_EQ(record.GetDouble(Alpha), 0);
    EXPECT_TRUE(Import("VERSION", "1"));
    EXPECT_EQ(lastTag, "version");
}

TEST_F(BeerXmlImportTest, NumbersTooLargeForAnIntFieldAreClampedAndNoNumberChangesNothing) {
    KImportReport report;
    const KImportReport::Scope scope(report);
    EXPECT_TRUE(Import("STEPS", "1e30"));
    EXPECT_EQ(record.GetInt(Steps), INT_MAX);
    EXPECT_TRUE(Import("STEPS", "-1e30"));
    EXPECT_EQ(record.GetInt(Steps), INT_MIN);
    EXPECT_TRUE(Import("STEPS", "rubbish"));
    // The value is still the INT_MIN of the import before it, so a text without a number neither
    // clears nor resets the field. The report names just this text; the two clamped numbers add no
    // message.
    EXPECT_EQ(record.GetInt(Steps), INT_MIN);
    EXPECT_EQ(report.GetText(), "STEPS \"rubbish\" is not a number and was not read.");
}

TEST(ImportNumber, ReadsThePointWhateverTheLocale) {
    // Created before the switch to a decimal comma, so that it spans the whole change. With the
    // comma in force "1.5" must still read as 1.5, surrounding blanks are skipped, and a text that
    // holds no number gives 0.
    ScopedNumberState numbers;
    UseDecimalComma();
    EXPECT_DOUBLE_EQ(ImportNumber("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(ImportNumber(" 0.25 "), 0.25);
    EXPECT_DOUBLE_EQ(ImportNumber("x"), 0);
}
