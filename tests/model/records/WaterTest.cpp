/*
 * Checks the water table: its schema, the values of a new record, its calculated columns, BeerXML
 * import and token export. Each test reads the schema from the fixture's database or makes a
 * record there, sets a few fields and reads others back, so the calculated columns are tested
 * through the same getters as stored ones. Volumes are stored in US fluid ounces and salts in
 * ounces; display, import and export convert at the edges.
 */
#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYWater.h"
#include "support/RecordChecks.h"
#include "support/RecordUnitFixture.h"

namespace {

class WaterTest : public RecordUnitFixture {
protected:
    // Only the water table is defined, so these tests need no other record type.
    WaterTest() { Define({DefineWaterTable}); }
};

}  // namespace

// Names, field counts and forms of every table: RecordTablesTest.cpp.
TEST_F(WaterTest, DefinitionSetsTheHooksAndMapsTheSharedColumns) {
    const KSchema* schema = db.FindSchema(TABLE_WATER);
    ASSERT_NE(schema, nullptr);
    EXPECT_EQ(schema->tipField, COL_TIP_TEXT);
    EXPECT_EQ(schema->iconId, TABLE_WATER);
    EXPECT_EQ(schema->tagHandler, ImportWaterXmlField);
    // The misspelt-looking name must resolve to WATER_CALC: the import test below relies on it to
    // place a "CaCl" element.
    EXPECT_EQ(schema->FindFieldByName("cacl"), schema->FindFieldOrNull(WATER_CALC));

    // A shared column and the water field it stands for must resolve to the same field entry, so
    // both lookups are compared rather than ids.
    const struct {
        int column;
        int field;
    } mapped[] = {{COL_ING_NAME, WATER_NAME},
                  {COL_AMOUNT, WATER_AMOUNT_VOLUME},
                  {COL_LONG_NAME, WATER_NAME},
                  {COL_TYPE, COL_ING_TYPE}};
    for (const auto& m : mapped)
        EXPECT_EQ(schema->FindFieldOrNull(m.column), schema->FindFieldOrNull(m.field)) << m.column;
}

TEST_F(WaterTest, FormsColumnsAndMatchKeyListTheirFieldsInOrder) {
    const KSchema& schema = *db.FindSchema(TABLE_WATER);
    // The comparison covers order as well as content: 7003 belongs between 6994 and 6995, and 7004
    // after 7002.
    const std::vector<int> formFields = {6989, 7005, 6990, 6991, 6992, 6993, 6994, 7003, 6995, 6996, 6997, 6998,
                                         6999, 7000, 7001, 7002, 7004, 7357, 8175, 8178, 8409, 8410, 8543};
    EXPECT_EQ(FormFields(schema, FORM_WATER), formFields);
    EXPECT_EQ(FormFields(schema, FORM_WATER_PICK), formFields);
    EXPECT_EQ(DefaultColumns(schema), (std::vector<int>{6989, 6990, 6991, 6992, 6993, 6994, 7003, 6995, 6996, 6997,
                                                        6998, 6999, 7000, 7001, 7002, 7004}));
    EXPECT_EQ(schema.GetMatchFields(), (std::vector<int>{6989, 6991, 6992, 6993, 6994, 6995, 6996, 6990, 7004, 6997,
                                                         6998, 6999, 7000, 7001, 7002}));
    // Weights pair with the match fields by position, so both lists change together: 6989 has
    // 256000, 7004 has 16000. The threshold equals the first weight plus five of 32000: 256000 +
    // 160000 = 416000.
    EXPECT_EQ(schema.GetMatchWeights(), (std::vector<int>{256000, 32000, 32000, 32000, 32000, 32000, 32000, 32000,
                                                          16000, 5000, 5000, 5000, 5000, 5000, 5000}));
    EXPECT_EQ(schema.matchThreshold, 416000);
}

TEST_F(WaterTest, NewProfileIsNeutralWater) {
    KData water = NewRecord(TABLE_WATER);
    EXPECT_EQ(water.GetText(WATER_NAME), "Water");
    EXPECT_DOUBLE_EQ(water.GetDouble(WATER_PH), 7);
    // The loop needs consecutive ids from WATER_CALCIUM to WATER_SALT_VOLUME, with WATER_PH
    // outside them, since a new profile has pH 7 and not 0.
    for (int field = WATER_CALCIUM; field <= WATER_SALT_VOLUME; ++field)
        EXPECT_EQ(water.GetDouble(field), 0) << field;
    EXPECT_EQ(water.GetDouble(WATER_AMOUNT_VOLUME), 0);
    EXPECT_EQ(water.GetInt(WATER_IN_RECIPE), 0);
}

TEST_F(WaterTest, AProfileCostsNothingAndComesFirstOnBrewDay) {
    KData water = NewRecord(TABLE_WATER);
    water.SetText(WATER_NAME, "Burton");
    // 640 fl oz / 128 = 5 gallons, the "5.00 gal" expected below. The stock column stays at zero,
    // so a profile's amount is not taken for stock.
    water.SetDouble(WATER_AMOUNT_VOLUME, 640);
    water.SetDouble(WATER_SULFATE, 800);
    for (int zero : {COL_PRICE, COL_COST, COL_INVENTORY_VALUE, COL_STOCK_AMOUNT, COL_BOIL_TIME})
        EXPECT_EQ(water.GetDouble(zero), 0) << zero;
    // Yeast reports 7000 or 8000 here, so 2000 puts water ahead of it.
    EXPECT_EQ(water.GetInt(COL_PHASE), 2000);
    EXPECT_EQ(water.GetText(COL_PHASE_STRING), "Water");
    EXPECT_EQ(water.GetText(COL_LONG_NAME), "Burton");
    EXPECT_EQ(water.GetText(COL_ING_TYPE), "Water");
    EXPECT_EQ(water.GetText(COL_TYPE), "Water");
    for (int dash : {COL_COLOR, COL_ALPHA, COL_ORIGIN, COL_PERCENT, COL_IBU})
        EXPECT_EQ(water.GetText(dash), "-") << dash;
    EXPECT_EQ(FieldText(water, COL_AMOUNT, KFMT_UNITS), "5.00 gal");
    EXPECT_EQ(FieldText(water, COL_STOCK_AMOUNT, KFMT_UNITS), "0.00 gal");
}

TEST_F(WaterTest, SaltsAreOuncesShownInTheSaltUnit) {
    KData water = NewRecord(TABLE_WATER);
    EXPECT_TRUE(water.ParseField(WATER_GYPSUM, "5 g", 0));
    // The typed grams are stored as ounces: 5 / 28.3495 = 0.176. Changing the option afterwards
    // alters only the text, which rounds to 0.18 oz.
    EXPECT_NEAR(water.GetDouble(WATER_GYPSUM), 5 / 28.349523125, 1e-6);
    EXPECT_EQ(FieldText(water, WATER_GYPSUM, KFMT_UNITS), "5.0 g");
    options.SetInt(OPT_UNIT_SALT_WEIGHT, UNIT_OZ);
    EXPECT_EQ(FieldText(water, WATER_GYPSUM, KFMT_UNITS), "0.18 oz");
}

TEST_F(WaterTest, TipIsTheNameAndFourLinesOfNotes) {
    KData water = NewRecord(TABLE_WATER);
    water.SetText(WATER_NAME, "Pilsen");
    EXPECT_EQ(water.GetText(COL_TIP_TEXT), "Pilsen\n");
    wxString notes;
    // Six lines are more than the tip may hold. The limit of five line breaks is one after the
    // name plus four from the notes.
    for (int line = 0; line < 6; ++line)
        notes << "Very soft water from the town that gave its name to the pale lager.\n";
    water.SetText(WATER_NOTES, notes);
    const wxString tip = water.GetText(COL_TIP_TEXT);
    EXPECT_TRUE(tip.StartsWith("Pilsen\nVery soft water")) << tip.ToStdString();
    EXPECT_LE(tip.Freq('\n'), 1 + 4) << tip.ToStdString();
}

TEST_F(WaterTest, BeerXmlImportTakesTheAmountInLitresAndTheRestAsItStands) {
    KData list = ImportBeerXml("waters.xml", TABLE_WATER);
    ASSERT_EQ(list.GetItemCount(), 2);

    KData burton = Item(list, 0);
    EXPECT_EQ(burton.GetText(WATER_NAME), "Burton on Trent");
    EXPECT_NEAR(burton.GetDouble(WATER_AMOUNT_VOLUME), 33.8138, 1e-4);  // 1 l
    const struct {
        int field;
        double value;
    } ions[] = {{WATER_CALCIUM, 295}, {WATER_BICARBONATE, 300}, {WATER_SULFATE, 725}, {WATER_CHLORIDE, 25},
                {WATER_SODIUM, 55},   {WATER_MAGNESIUM, 45},    {WATER_PH, 8}};
    for (const auto& ion : ions)
        EXPECT_DOUBLE_EQ(burton.GetDouble(ion.field), ion.value) << ion.field;
    EXPECT_EQ(burton.GetText(WATER_NOTES), "Very hard water <for pale ales>.");

    KData pilsen = Item(list, 1);
    EXPECT_EQ(pilsen.GetText(WATER_NAME), wxString::FromUTF8("Plzeň"));
    EXPECT_DOUBLE_EQ(pilsen.GetDouble(WATER_CALCIUM), 7);
    EXPECT_DOUBLE_EQ(pilsen.GetDouble(WATER_GYPSUM), 0.1);  // stored unit, no conversion
    EXPECT_DOUBLE_EQ(pilsen.GetDouble(WATER_CALC), 0.05);   // "CaCl" finds calcium chloride
    EXPECT_EQ(pilsen.GetDouble(WATER_AMOUNT_VOLUME), 0);
    EXPECT_DOUBLE_EQ(pilsen.GetDouble(WATER_PH), 7);
}

TEST_F(WaterTest, BeerXmlHookConsumesOnlyNameVersionAndAmount) {
    KData water = NewRecord(TABLE_WATER);
    const struct {
        const char* tag;
        bool consumed;
    } elements[] = {{"NAME", true},     {"VERSION", true}, {"AMOUNT", true},
                    {"CALCIUM", false}, {"PH", false},     {"DISPLAY_AMOUNT", false}};
    // True means the hook has dealt with the element; false leaves it to the reader's search by
    // field name. The tag is changed in place, and lower-cased in both cases.
    for (const auto& e : elements) {
        wxString tag = e.tag;
        EXPECT_EQ(ImportWaterXmlField(water, tag, "2"), e.consumed) << e.tag;
        EXPECT_EQ(tag, wxString(e.tag).Lower());  // so that the reader finds the lower-case extra names
    }
}

TEST_F(WaterTest, ExportTokensWriteLitres) {
    KData water = NewRecord(TABLE_WATER);
    // 128 fl oz is 3.7854 litres. The plain token carries the litres, the display token the user's
    // unit, and an ion is written as a bare number with seven decimals.
    water.SetDouble(WATER_AMOUNT_VOLUME, 128);  // a gallon
    water.SetDouble(WATER_CALCIUM, 50);
    const wxString litres = ExportText(water, "amount");
    EXPECT_TRUE(litres.StartsWith("3.7854")) << litres.ToStdString();
    EXPECT_EQ(ExportText(water, "display_amount"), "1.00 gal");
    EXPECT_EQ(ExportText(water, "calcium"), "50.0000000");
}
