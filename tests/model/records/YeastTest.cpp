/*
 * Checks the yeast table: its schema, the start values, viability and cell counts by age, the
 * shared columns, and BeerXML import and export. The clock is pinned, so a yeast's age follows
 * exactly from the dates a test sets. Form, dates and options give the viability; viability and
 * package size together give the cells. YeastTest keeps the options as the fixture supplies them,
 * while YeastViabilityTest replaces the viability and loss options with figures that are easy to
 * work out by hand.
 */
#include <climits>
#include <cmath>

#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYYeast.h"
#include "support/ExpectFields.h"
#include "support/PinnedClock.h"
#include "support/RecordChecks.h"
#include "support/RecordUnitFixture.h"

namespace {

constexpr int64_t kNow = 1700000000;  // 2023-11-14 22:13:20 UTC
// Ages are counted in seconds, the unit SetDateSeconds takes, so they can be subtracted from kNow
// directly.
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;

class YeastTest : public RecordUnitFixture {
protected:
    YeastTest() { Define({DefineYeastTable}); }

    // As a member, the clock is built before the constructor body runs, so time already stands at
    // kNow when the table is defined and while a test makes its records.
    PinnedClock clock{kNow};
};

}  // namespace

// Names, field counts and forms of every table: RecordTablesTest.cpp.
TEST_F(YeastTest, DefinitionSetsTheHooksAndMapsTheSharedColumns) {
    const KSchema* schema = db.FindSchema(TABLE_YEAST);
    ASSERT_NE(schema, nullptr);
    EXPECT_EQ(schema->tipField, COL_TIP_TEXT);
    EXPECT_EQ(schema->iconId, TABLE_YEAST);
    EXPECT_EQ(schema->tagHandler, ImportYeastXmlField);

    // The shared columns read the yeast's own fields.
    const struct {
        // Comparing the resolved field entries shows that, for example, COL_AMOUNT is the package
        // count and not the volume in YEAST_AMOUNT_VOLUME.
        int column;
        int field;
    } mapped[] = {
        {COL_ING_NAME, YEAST_NAME}, {COL_AMOUNT, YEAST_PACKAGE_COUNT}, {COL_INVENTORY_AMOUNT, YEAST_INVENTORY_COUNT},
        {COL_PRICE, YEAST_PRICE},   {COL_ORIGIN, YEAST_LABORATORY},    {COL_TYPE, YEAST_FORM}};
    for (const auto& m : mapped)
        EXPECT_EQ(schema->FindFieldOrNull(m.column), schema->FindFieldOrNull(m.field)) << m.column;
}

TEST_F(YeastTest, FormsColumnsAndMatchKeyListTheirFieldsInOrder) {
    const KSchema& schema = *db.FindSchema(TABLE_YEAST);
    // One list serves all four forms. Order counts: 8145 to 8148 and then 8144 stand between 7025
    // and 7026.
    const std::vector<int> formFields = {7007, 7008, 7009, 7010, 7011, 7012, 7013, 7014, 7015, 7016, 7017, 7018,
                                         7019, 7020, 7021, 7022, 7023, 7024, 7025, 8145, 8146, 8147, 8148, 8144,
                                         7026, 7027, 7028, 7357, 8175, 8178, 8179, 8409, 8410, 8543, 8547};
    for (int form : {FORM_YEAST, FORM_YEAST_PICK, FORM_YEAST_ADD_INVENTORY, FORM_YEAST_INVENTORY})
        EXPECT_EQ(FormFields(schema, form), formFields) << form;
    // The default columns are a subset of the form's fields in the same order; 8148 and 8144, for
    // example, are on the form but not here.
    EXPECT_EQ(DefaultColumns(schema),
              (std::vector<int>{7007, 7008, 7009, 7010, 7011, 7012, 7014, 7015, 7016, 7017,
                                7018, 7019, 7023, 7024, 7025, 8145, 8146, 8147, 7026, 7027}));  // one viability
    EXPECT_EQ(schema.GetMatchFields(),
              (std::vector<int>{7007, 7008, 7009, 7010, 7011, 7012, 7016, 7017, 7018, 7019, 8146, 7026, 7027}));
    // Weights pair with the match fields by position. The first five add up to the threshold:
    // 256000 + 2 x 128000 + 2 x 32000 = 576000. The other eight come to 22000, less than the
    // smallest of those five, so they cannot make up for one that is absent.
    EXPECT_EQ(schema.GetMatchWeights(),
              (std::vector<int>{256000, 128000, 128000, 32000, 32000, 8000, 2000, 2000, 2000, 2000, 2000, 2000, 2000}));
    EXPECT_EQ(schema.matchThreshold, 576000);
}

TEST_F(YeastTest, NewYeastIsOnePackageOfFreshAleYeast) {
    KData yeast = NewRecord(TABLE_YEAST);
    EXPECT_EQ(yeast.GetText(YEAST_NAME), "New Yeast");
    EXPECT_EQ(yeast.GetText(YEAST_LABORATORY), "");
    EXPECT_EQ(yeast.GetInt(YEAST_TYPE), YEAST_ALE);
    EXPECT_EQ(yeast.GetInt(YEAST_FORM), YEAST_LIQUID);
    EXPECT_EQ(FieldText(yeast, YEAST_FLOCCULATION), "Low");
    EXPECT_EQ(FieldText(yeast, YEAST_PACKAGE_COUNT, KFMT_UNITS), "1.0 pkg");
    EXPECT_EQ(FieldText(yeast, YEAST_PRICE, KFMT_UNITS), "$7.00/pkg");
    EXPECT_EQ(FieldText(yeast, YEAST_MIN_ATTENUATION, KFMT_UNITS), "68.00 %");
    EXPECT_DOUBLE_EQ(yeast.GetDouble(YEAST_MAX_ATTENUATION), 76);
    EXPECT_EQ(FieldText(yeast, YEAST_MIN_TEMP, KFMT_UNITS), "64.0 F");
    EXPECT_DOUBLE_EQ(yeast.GetDouble(YEAST_MAX_TEMP), 69);
    EXPECT_DOUBLE_EQ(yeast.GetDouble(YEAST_VIABILITY_FACTOR), 100);
    EXPECT_EQ(yeast.GetInt(YEAST_MAX_REUSE), 5);
    // All three dates start at the moment of creation, so a new yeast has age zero whichever date
    // is looked at.
    for (int date : {YEAST_VIABILITY_DATE, YEAST_PACKAGE_DATE, YEAST_CULTURE_DATE}) {
        wxDateTime value;
        yeast.GetDate(date, value);
        EXPECT_EQ(value.GetTicks(), kNow) << date;
    }
    EXPECT_DOUBLE_EQ(yeast.GetDouble(YEAST_AGE_VIABILITY), 96);  // fresh liquid yeast: the option's start value
}

// Sets round start values and monthly losses for liquid, dry and culture yeast. With 100 % and a
// loss of 20 %, a liquid yeast keeps 80 after 30 days. The base constructor has already defined
// the table when these options are written.
class YeastViabilityTest : public YeastTest {
protected:
    YeastViabilityTest() {
        options.SetDouble(OPT_LIQUID_YEAST_VIABILITY, 100);
        options.SetDouble(OPT_LIQUID_YEAST_LOSS, 20);
        options.SetDouble(OPT_DRY_YEAST_VIABILITY, 100);
        options.SetDouble(OPT_DRY_YEAST_LOSS, 50);
        options.SetDouble(OPT_CULTURE_YEAST_VIABILITY, 94);
        options.SetDouble(OPT_CULTURE_YEAST_LOSS, 40);
    }

    // Makes a new yeast of the given form, packaged the given number of seconds before the pinned
    // time. A negative age puts the package date in the future.
    KData YeastPackaged(int form, int64_t secondsAgo) {
        KData yeast = NewRecord(TABLE_YEAST);
        yeast.SetInt(YEAST_FORM, form);
        yeast.SetDateSeconds(YEAST_PACKAGE_DATE, kNow - secondsAgo);
        return yeast;
    }
};

TEST_F(YeastViabilityTest, FallsByTheMonthlyLossOfItsFormFromTheFirstWholeDayDownToAFloor) {
    // The expected value is start x (1 - loss) ^ (whole days / 30). For 45 days of liquid yeast
    // that is 100 x 0.8 ^ 1.5 = 71.55, and 23 more hours change nothing. Culture after 60 days
    // keeps 94 x 0.6 ^ 2 = 33.84. Dry yeast after 300 days would come to about 0.1 and is held at
    // 5. An age below one day, or below zero, gives the start value.
    const struct {
        const char* what;
        int form;
        int64_t age;
        double viability;
    } cases[] = {
        {"45 days", YEAST_LIQUID, 45 * kDay, 100 * std::pow(0.8, 1.5)},
        {"10 hours", YEAST_LIQUID, 10 * kHour, 100},
        {"a minute short of a day", YEAST_LIQUID, kDay - 60, 100},
        {"one day", YEAST_LIQUID, kDay, 100 * std::pow(0.8, 1 / 30.0)},
        {"whole days only", YEAST_LIQUID, 45 * kDay + 23 * kHour, 100 * std::pow(0.8, 1.5)},
        {"packaged in the future", YEAST_LIQUID, -3 * kDay, 100},
        {"a slant ages as liquid yeast", YEAST_SLANT, 45 * kDay, 100 * std::pow(0.8, 1.5)},
        {"dry, 300 days", YEAST_DRY, 300 * kDay, 5},
        {"dry, 30 days", YEAST_DRY, 30 * kDay, 50},
        {"culture", YEAST_CULTURE, 60 * kDay, 94 * 0.36},
    };
    for (const auto& c : cases) {
        KData yeast = YeastPackaged(c.form, c.age);
        // The tolerance is tight enough to tell whole days from fractions: a single day already
        // takes about 0.74 off a full 100.
        EXPECT_NEAR(yeast.GetDouble(YEAST_AGE_VIABILITY), c.viability, 1e-9) << c.what;
    }
    EXPECT_EQ(FieldText(YeastPackaged(YEAST_LIQUID, 45 * kDay), YEAST_AGE_VIABILITY), "71.55");
}

TEST_F(YeastViabilityTest, AYeastInARecipeAgesOnlyUpToTheRecipesDate) {
    // In a recipe the age runs from the package date to YEAST_VIABILITY_DATE: 400 - 355 = 45 days,
    // hence 71.554. With the date 401 days back the age is minus one day and counts as fresh.
    KData yeast = YeastPackaged(YEAST_LIQUID, 400 * kDay);
    yeast.SetInt(YEAST_IN_RECIPE, 1);
    yeast.SetDateSeconds(YEAST_VIABILITY_DATE, kNow - 355 * kDay);  // brewed 45 days after packaging
    EXPECT_NEAR(yeast.GetDouble(YEAST_AGE_VIABILITY), 71.554, 0.001);
    yeast.SetDateSeconds(YEAST_VIABILITY_DATE, kNow - 401 * kDay);  // brewed before it was packaged
    EXPECT_DOUBLE_EQ(yeast.GetDouble(YEAST_AGE_VIABILITY), 100);
    yeast.SetInt(YEAST_IN_RECIPE, 0);  // back in the store, it ages to now
    // 0.8 to the power of 13.33 leaves 5.10, just above the floor of 5 seen for dry yeast, so this
    // still checks the formula and not the floor.
    EXPECT_NEAR(yeast.GetDouble(YEAST_AGE_VIABILITY), 100 * std::pow(0.8, 400 / 30.0), 1e-9);
}

// A form brings its package size; the viability stays one percentage by
// age, and a package's cells follow from it and the size.
TEST_F(YeastViabilityTest, ChoosingAFormSetsThePackageSizeThatScalesThePackagesCells) {
    const struct {
        int form;
        double factor;
    } cases[] = {{YEAST_SLANT, 0.1}, {YEAST_DRY, 200}, {YEAST_LIQUID, 100}, {YEAST_CULTURE, 100}};
    KData yeast = YeastPackaged(YEAST_LIQUID, 45 * kDay);
    for (const auto& c : cases) {
        // 55 belongs to none of the forms, so an expected factor can only come from the call below
        // and not from the previous case.
        yeast.SetDouble(YEAST_VIABILITY_FACTOR, 55);
        yeast.SetInt(YEAST_FORM, c.form);
        SetViabilityFactorForForm(yeast);
        EXPECT_DOUBLE_EQ(yeast.GetDouble(YEAST_VIABILITY_FACTOR), c.factor) << c.form;
        // The size must not enter the percentage: a slant with factor 0.1 and a sachet with 200
        // show the same viability as their age gives.
        EXPECT_DOUBLE_EQ(yeast.GetDouble(YEAST_VIABILITY), yeast.GetDouble(YEAST_AGE_VIABILITY)) << c.form;
    }
    yeast.SetInt(YEAST_FORM, 9);  // a form from a newer file keeps its factor
    SetViabilityFactorForForm(yeast);
    // The 100 is what the last case, YEAST_CULTURE, left in the record. Ending the list with
    // YEAST_DRY instead would make it 200.
    EXPECT_DOUBLE_EQ(yeast.GetDouble(YEAST_VIABILITY_FACTOR), 100);
}

// With the shipped options: one viability in percent, as the yeast starter
// tool ages yeast, and the cells of a package at that viability (a liquid
// pack of 100 billion, an 11.5 g sachet of 18 billion a gram).
TEST_F(YeastTest, APackagesCellsFollowFromItsOneViability) {
    options.SetDouble(OPT_DRY_YEAST_CELLS, 18);
    // Cells are in billions. A full sachet holds 11.5 x 18 = 207, and at 90 % that makes 186.3.
    // Liquid after 45 days has 96 x 0.79 ^ 1.5 = 67.4, both as percentage and as cells, because
    // its factor is 100. A slant's factor of 0.1 turns 96 % into 0.096.
    const struct {
        const char* what;
        int form;
        int64_t age;
        const char* viability;
        double cells;
    } cases[] = {
        {"fresh dry", YEAST_DRY, 0, "90.0 %", 11.5 * 18 * 0.90},
        {"fresh liquid", YEAST_LIQUID, 0, "96.0 %", 96},
        {"liquid, 45 days", YEAST_LIQUID, 45 * kDay, "67.4 %", 96 * std::pow(0.79, 1.5)},
        {"a fresh slant", YEAST_SLANT, 0, "96.0 %", 0.096},
        {"fresh culture", YEAST_CULTURE, 0, "94.0 %", 94},
    };
    for (const auto& c : cases) {
        KData yeast = NewRecord(TABLE_YEAST);
        yeast.SetInt(YEAST_FORM, c.form);
        // This must follow the change of form. With the factor of 100 from a new record, a dry
        // yeast would count as half a sachet, as the last check shows.
        SetViabilityFactorForForm(yeast);
        yeast.SetDateSeconds(YEAST_PACKAGE_DATE, kNow - c.age);
        EXPECT_EQ(FieldText(yeast, YEAST_VIABILITY, KFMT_UNITS), c.viability) << c.what;
        EXPECT_NEAR(YeastPackageCells(yeast), c.cells, 1e-9) << c.what;
    }
    // Half a sachet holds half the cells.
    KData half = NewRecord(TABLE_YEAST);
    half.SetInt(YEAST_FORM, YEAST_DRY);
    // Dry yeast has a factor of 200 for a whole sachet, so 100 is half of one: 93.15 billion
    // cells.
    half.SetDouble(YEAST_VIABILITY_FACTOR, 100);
    EXPECT_NEAR(YeastPackageCells(half), 11.5 * 18 * 0.90 / 2, 1e-9);
}

TEST_F(YeastTest, LongNameAddsLaboratoryAmountAndSecondaryOnlyWhenTheySaySomething) {
    // The name is built up one field at a time. A product number appears only beside a laboratory,
    // the volume only once it is set, and the secondary mark comes last.
    KData yeast = NewRecord(TABLE_YEAST);
    yeast.SetText(YEAST_NAME, "American Ale");
    EXPECT_EQ(yeast.GetText(COL_LONG_NAME), "American Ale");
    yeast.SetText(YEAST_PRODUCT_ID, "1056");
    EXPECT_EQ(yeast.GetText(COL_LONG_NAME), "American Ale");  // no laboratory, no product
    yeast.SetText(YEAST_LABORATORY, "Wyeast");
    EXPECT_EQ(yeast.GetText(COL_LONG_NAME), "American Ale (Wyeast #1056)");
    yeast.SetDouble(YEAST_AMOUNT_VOLUME, 4.25);
    EXPECT_EQ(yeast.GetText(COL_LONG_NAME), "American Ale (Wyeast #1056) [4.25 fl oz]");
    yeast.SetInt(YEAST_ADD_TO_SECONDARY, 1);
    EXPECT_EQ(yeast.GetText(COL_LONG_NAME), "American Ale (Wyeast #1056) [4.25 fl oz] (secondary)");
}

TEST_F(YeastTest, SharedColumnsShowPackagesPricesAndTheBrewDayPhase) {
    // Two records are needed: this one plays the yeast in the store, the other its copy in a
    // recipe. The copy is taken before the amounts and the price are changed, so those changes
    // touch only the recipe's yeast.
    KData stored = AddToTable(TABLE_YEAST);
    stored.SetText(YEAST_NAME, "Safale US-05");
    stored.SetText(YEAST_LABORATORY, "Fermentis");
    stored.SetDouble(YEAST_INVENTORY_COUNT, 3);

    KData item = NewRecord(TABLE_YEAST);  // the same yeast in a recipe
    item.CopyFrom(stored);
    item.SetDouble(YEAST_PACKAGE_COUNT, 2);
    // With its own inventory at zero, the 3.0 packages in the recipe item's stock column have to
    // come from the stored yeast.
    item.SetDouble(YEAST_INVENTORY_COUNT, 0);
    item.SetDouble(YEAST_PRICE, 3.5);
    EXPECT_DOUBLE_EQ(item.GetDouble(COL_COST), 7);
    EXPECT_EQ(FieldText(item, COL_STOCK_AMOUNT, KFMT_UNITS), "3.0 pkg");
    // The stored yeast still has the start price: 3 packages x $7.00 = 21. The item costs 2 x 3.50
    // = 7.
    EXPECT_DOUBLE_EQ(stored.GetDouble(COL_INVENTORY_VALUE), 21);
    EXPECT_EQ(item.GetText(COL_ING_TYPE), "Yeast");
    EXPECT_EQ(FieldText(item, COL_TYPE), "Liquid");
    EXPECT_EQ(item.GetText(COL_ORIGIN), "Fermentis");
    for (int dash : {COL_ALPHA, COL_COLOR, COL_PERCENT, COL_IBU})
        EXPECT_EQ(item.GetText(dash), "-") << dash;
    EXPECT_EQ(item.GetDouble(COL_BOIL_TIME), 0);
    EXPECT_EQ(item.GetText(YEAST_AMOUNT_IS_WEIGHT), "FALSE");

    EXPECT_EQ(item.GetInt(COL_PHASE), 7000);
    EXPECT_EQ(item.GetText(COL_PHASE_STRING), "Primary");
    item.SetInt(YEAST_ADD_TO_SECONDARY, 1);
    // Adding to the secondary moves the yeast from phase 7000 to 8000, after the primary.
    EXPECT_EQ(item.GetInt(COL_PHASE), 8000);

    item.SetDouble(YEAST_MIN_ATTENUATION, 73);
    item.SetDouble(YEAST_MAX_ATTENUATION, 82);
    // The attenuation is the mean of the two limits: (73 + 82) / 2 = 77.5.
    EXPECT_DOUBLE_EQ(item.GetDouble(YEAST_ATTENUATION), 77.5);
}

TEST_F(YeastTest, TipShowsNameProductAndNotes) {
    KData yeast = NewRecord(TABLE_YEAST);
    yeast.SetText(YEAST_NAME, "Safale US-05");
    yeast.SetText(YEAST_PRODUCT_ID, "US-05");
    yeast.SetText(YEAST_NOTES, "Clean and crisp.");
    // Unlike the long name, the tip shows the product id without a laboratory and without a number
    // sign.
    EXPECT_EQ(yeast.GetText(COL_TIP_TEXT), "Safale US-05 (US-05)\nClean and crisp.");
}

TEST_F(YeastTest, ExportTokensWriteLitresAndCelsiusWhateverTheDisplayUnits) {
    // Millilitres and Fahrenheit are chosen so that an export following the display units would
    // show. 68 F must still come out as 20 C and 77 F as 25 C, while the display tokens keep the
    // chosen units.
    options.SetInt(OPT_UNIT_SMALL_VOLUME, UNIT_ML);
    options.SetInt(OPT_UNIT_TEMPERATURE, UNIT_F);
    KData yeast = NewRecord(TABLE_YEAST);
    yeast.SetDouble(YEAST_AMOUNT_VOLUME, 33.814);
    yeast.SetDouble(YEAST_MIN_TEMP, 68);
    yeast.SetDouble(YEAST_MAX_TEMP, 77);
    yeast.SetDouble(YEAST_INVENTORY_COUNT, 2);
    // A BeerXML export template formats its tokens with the alternate-choice flag.
    const struct {
        const char* token;
        const char* text;
    } tokens[] = {
        {"amount", "1.0000"},  // litres, at full precision
        {"display_amount", "1000.0 ml"},
        {"min_temperature", "20.0000000"},
        {"max_temperature", "25.0000000"},
        {"disp_min_temp", "68.0 F"},
        {"inventory", "2.0 pkg"},
        {"package_count", "1.0000000"},
        {"amount_is_weight", "FALSE"},
        {"type", "Ale"},
    };
    for (const auto& t : tokens) {
        const wxString text = ExportText(yeast, t.token);
        // Comparing only the start leaves room for the full precision of the amount: at 33.8138 fl
        // oz to the litre, 33.814 gives about 1.000006.
        EXPECT_TRUE(text.StartsWith(t.text)) << t.token << ": " << text.ToStdString();
    }
}

// The first yeast shows the conversions: 0.125 l becomes 4.227 fl oz, and 55.4 F and 69.8 F are 13
// C and 21 C. Its attenuation limits, 73 and 77, lie two points either side of 75. In the second
// yeast the lower limit of 68 and the top temperature of 69 equal a new record's start values.
TEST_F(YeastTest, BeerXmlImportConvertsUnitsAndSpreadsTheAttenuation) {
    KData list = ImportBeerXml("yeasts.xml", TABLE_YEAST);
    ASSERT_EQ(list.GetItemCount(), 2);

    // AMOUNT in litres goes to fl oz and says nothing of packages; temperatures
    // C to F (DISP_MIN_TEMP changes nothing); INVENTORY names an alias, so
    // nothing is stored.
    ExpectFields(Item(list, 0),
                 {{YEAST_NAME, "Kölsch"},
                  {YEAST_LABORATORY, "Wyeast Labs"},
                  {YEAST_PRODUCT_ID, "2565"},
                  {YEAST_TYPE, YEAST_ALE},
                  {YEAST_FORM, YEAST_LIQUID},
                  {YEAST_FLOCCULATION, FLOCCULATION_LOW},
                  {YEAST_AMOUNT_VOLUME, 0.125 * 33.8138},
                  {YEAST_PACKAGE_COUNT, 1},
                  {YEAST_MIN_TEMP, 55.4},
                  {YEAST_MAX_TEMP, 69.8},
                  {YEAST_MIN_ATTENUATION, 73},
                  {YEAST_MAX_ATTENUATION, 77},
                  {YEAST_NOTES, "Crisp & clean."},
                  {YEAST_BEST_FOR, "Kölsch, Altbier"},
                  {YEAST_TIMES_CULTURED, 2},
                  {YEAST_MAX_REUSE, 4},
                  {YEAST_ADD_TO_SECONDARY, 0},
                  {YEAST_INVENTORY_COUNT, 0}},
                 1e-4);

    // "kveik" is consumed and keeps the type; MAX_TEMP is left out (the
    // default); TIMES_CULTURED is held to the field, never cast out of range.
    ExpectFields(Item(list, 1),
                 {{YEAST_TYPE, YEAST_LAGER},
                  {YEAST_FORM, YEAST_DRY},
                  {YEAST_FLOCCULATION, FLOCCULATION_VERY_HIGH},
                  {YEAST_ADD_TO_SECONDARY, 1},
                  {YEAST_MIN_TEMP, 68},
                  {YEAST_MAX_TEMP, 69},
                  {YEAST_MIN_ATTENUATION, 68},
                  {YEAST_LABORATORY, ""},
                  {YEAST_TIMES_CULTURED, INT_MAX}},
                 1e-9);
}

TEST_F(YeastTest, BeerXmlWordsOutsideAChoiceAreConsumedAndChangeNothing) {
    KData yeast = NewRecord(TABLE_YEAST);
    const struct {
        const char* tag;
        int fieldId;
        int value;
    } choices[] = {{"type", YEAST_TYPE, YEAST_WHEAT},
                   {"form", YEAST_FORM, YEAST_SLANT},
                   {"flocculation", YEAST_FLOCCULATION, FLOCCULATION_HIGH}};
    for (const auto& c : choices) {
        // Each value set here differs from the start value of a new yeast, so the check would
        // notice an unknown word that resets the field as well as one that overwrites it.
        yeast.SetInt(c.fieldId, c.value);
        EXPECT_TRUE(ImportElement(yeast, c.tag, "Kveik")) << c.tag;
        EXPECT_EQ(yeast.GetInt(c.fieldId), c.value) << c.tag;
    }
    // Starting from 1 shows that the word "yes" is written as false; a flag is not left alone as
    // the choices above are.
    yeast.SetInt(YEAST_ADD_TO_SECONDARY, 1);
    EXPECT_TRUE(ImportElement(yeast, "add_to_secondary", "yes"));  // only "true" is true
    EXPECT_EQ(yeast.GetInt(YEAST_ADD_TO_SECONDARY), 0);
}
