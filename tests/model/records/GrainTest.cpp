/*
 * Checks the fermentables table, from the defaults of a new record to the import of a whole
 * BeerXML file. Weights are stored in ounces and prices per ounce, whatever the display shows.
 * Several columns are worked out from others: the phase and long name from type and late time, the
 * potential from the yield, and cost from amount and price. Import tests send single elements
 * first and then a file, while the export test compares exact texts.
 */
#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYValidation.h"
#include "Zymora2/records/ZYGrain.h"
#include "support/RecordUnitFixture.h"

namespace {

class GrainTest : public RecordUnitFixture {
protected:
    GrainTest() { Define({DefineGrainTable}); }

    // Builds a record from the three fields that decide its phase; everything else keeps its
    // default, which the tests of icons, names and exports rely on.
    KData Grain(int type, double lateMinutes = 0, bool afterBoil = false) {
        KData grain = NewRecord(TABLE_GRAIN);
        grain.SetInt(GRAIN_TYPE, type);
        grain.SetDouble(GRAIN_EXTRACT_BOIL_TIME, lateMinutes);
        grain.SetInt(GRAIN_ADD_AFTER_BOIL, afterBoil ? 1 : 0);
        return grain;
    }
};

}  // namespace

TEST_F(GrainTest, NewFermentableIsAPoundOfPaleGrain) {
    KData grain = NewRecord(TABLE_GRAIN);
    EXPECT_EQ(grain.GetText(GRAIN_NAME), "New Fermentable");
    // The stored default is 16 oz, which the import test below sees as a plain 16 when a file
    // gives no amount.
    EXPECT_EQ(FieldText(grain, GRAIN_AMOUNT, KFMT_UNITS), "1.00 lb");
    EXPECT_EQ(FieldText(grain, GRAIN_COLOR, KFMT_UNITS), "3.0 SRM");
    EXPECT_EQ(FieldText(grain, GRAIN_YIELD, KFMT_UNITS), "75.00 %");
    EXPECT_EQ(FieldText(grain, GRAIN_DIASTATIC_POWER, KFMT_UNITS), "120.0 Lintner");
    EXPECT_EQ(FieldText(grain, GRAIN_PROTEIN, KFMT_UNITS), "11.7 %");
    EXPECT_EQ(FieldText(grain, GRAIN_BOIL_TIME, KFMT_UNITS), "60 min");
    // Stored per ounce, so $1.50 per pound is 0.09375.
    EXPECT_EQ(FieldText(grain, GRAIN_PRICE, KFMT_UNITS), "$1.50/lb");
    EXPECT_EQ(FieldText(grain, GRAIN_TYPE), "Grain");
    EXPECT_DOUBLE_EQ(grain.GetDouble(GRAIN_MAX_IN_BATCH), 100);
}

TEST_F(GrainTest, PhaseByTypeLateTimeAndAdditionAfterTheBoil) {
    // A late extract or sugar gets 5999 minus its minutes, so 15 gives 5984 and longer boils sort
    // earlier. 1200 minutes is held at 5001 to stay inside the boil's range. Zero or negative
    // minutes mean no late addition and give 5000. Grain ignores the late time and stays at 3000,
    // an unknown type such as 9 gives 5000, and an addition after the boil takes 8000 before any
    // of this is considered.
    const struct {
        int type;
        double lateMinutes;
        bool afterBoil;
        int phase;
    } cases[] = {
        {GRAINTYPE_GRAIN, 0, false, 3000},
        {GRAINTYPE_ADJUNCT, 0, false, 3000},
        {GRAINTYPE_EXTRACT, 0, false, 5000},
        {GRAINTYPE_EXTRACT, 15, false, 5984},
        {GRAINTYPE_SUGAR, 15, false, 5984},
        {GRAINTYPE_DRY_EXTRACT, 1200, false, 5001},
        {GRAINTYPE_GRAIN, 15, false, 3000},
        {GRAINTYPE_SUGAR, -5, false, 5000},
        {GRAINTYPE_GRAIN, 0, true, 8000},
        {GRAINTYPE_EXTRACT, 15, true, 8000},
        {9, 15, false, 5000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Grain(c.type, c.lateMinutes, c.afterBoil).GetInt(COL_PHASE), c.phase)
            << c.type << " " << c.lateMinutes << " " << c.afterBoil;
}

TEST_F(GrainTest, IconByType) {
    // Adjunct and dry extract share the sugar icon, and numbers outside the known types fall back
    // to the grain icon.
    const struct {
        int type;
        int icon;
    } cases[] = {{GRAINTYPE_GRAIN, ICON_GRAIN},
                 {GRAINTYPE_EXTRACT, ICON_EXTRACT},
                 {GRAINTYPE_SUGAR, ICON_SUGAR},
                 {GRAINTYPE_ADJUNCT, ICON_SUGAR},
                 {GRAINTYPE_DRY_EXTRACT, ICON_SUGAR},
                 {5, ICON_GRAIN},
                 {-1, ICON_GRAIN}};
    for (const auto& c : cases)
        EXPECT_EQ(Grain(c.type).GetIconId(), c.icon) << c.type;
}

TEST_F(GrainTest, LongNameShowsColourAndALateAdditionFirst) {
    // The 15 minutes are set on a grain too, where they must not appear in the name; the dry
    // extract below shows them, ahead of its default colour.
    KData grain = Grain(GRAINTYPE_GRAIN, 15);
    grain.SetText(GRAIN_NAME, "Pale Malt");
    grain.SetDouble(GRAIN_COLOR, 3.5);
    EXPECT_EQ(grain.GetText(COL_LONG_NAME), "Pale Malt (3.5 SRM)");
    KData extract = Grain(GRAINTYPE_DRY_EXTRACT, 15);
    extract.SetText(GRAIN_NAME, "Light DME");
    EXPECT_EQ(extract.GetText(COL_LONG_NAME), "Light DME [Late 15 min] (3.0 SRM)");
}

TEST_F(GrainTest, PotentialIsTheYieldShownAndTypedAsAGravity) {
    KData grain = NewRecord(TABLE_GRAIN);
    // The yield is a share of 0.046 gravity points: 1 + 0.75 x 0.046 = 1.0345.
    EXPECT_NEAR(grain.GetDisplayDouble(GRAIN_POTENTIAL), 1.0345, 1e-9);
    EXPECT_EQ(FieldText(grain, GRAIN_POTENTIAL), "1.034");
    EXPECT_EQ(grain.GetDecimals(GRAIN_POTENTIAL), 3);
    // Typing a potential writes the yield. This first value leads back to 75, and 1.037 then gives
    // 0.037 / 0.046 = 80.43 percent.
    EXPECT_TRUE(grain.ParseField(GRAIN_POTENTIAL, "1.0345", 0));
    EXPECT_NEAR(grain.GetDouble(GRAIN_YIELD), 75, 1e-9);
    EXPECT_TRUE(grain.ParseField(GRAIN_POTENTIAL, "1.037", 0));
    EXPECT_NEAR(grain.GetDouble(GRAIN_YIELD), 80.43, 0.01);
    EXPECT_EQ(grain.GetSchema()->FindFieldByName("potential"), grain.GetSchema()->FindFieldOrNull(GRAIN_POTENTIAL));
}

TEST_F(GrainTest, SharedColumnsMapTypeAndPercentAndShowDashes) {
    KData grain = Grain(GRAINTYPE_SUGAR);
    grain.SetDouble(GRAIN_PERCENT, 12.34);
    EXPECT_EQ(FieldText(grain, COL_PERCENT, KFMT_UNITS), "12.3 %");
    EXPECT_EQ(FieldText(grain, COL_ING_TYPE), "Sugar");
    EXPECT_EQ(FieldText(grain, COL_TYPE), "Sugar");
    for (int column : {COL_COLOR, COL_IBU, COL_ALPHA})
        EXPECT_EQ(grain.GetText(column), "-") << column;
    grain.SetDouble(GRAIN_AMOUNT, 32);
    grain.SetDouble(GRAIN_INVENTORY, 80);
    grain.SetDouble(GRAIN_PRICE, 0.125);
    // 32 oz x 0.125 per oz = 4; the value of the stock uses the inventory instead, 80 x 0.125 =
    // 10.
    EXPECT_DOUBLE_EQ(grain.GetDouble(COL_COST), 4);
    EXPECT_DOUBLE_EQ(grain.GetDouble(COL_INVENTORY_VALUE), 10);
    EXPECT_DOUBLE_EQ(grain.GetDouble(GRAIN_INV_AMT), 80);
}

TEST_F(GrainTest, ValidatorsMarkColourPercentagesAndWeights) {
    const struct {
        int fieldId;
        double value;
        int status;
    } cases[] = {
        {GRAIN_COLOR, -1, VALIDATION_ERROR},
        {GRAIN_COLOR, 0.0005, VALIDATION_OK},
        {GRAIN_YIELD, 100.5, VALIDATION_ERROR},
        {GRAIN_MOISTURE, -2, VALIDATION_ERROR},
        {GRAIN_PROTEIN, 14, VALIDATION_OK},
        {GRAIN_MAX_IN_BATCH, 101, VALIDATION_ERROR},
        {GRAIN_COARSE_FINE_DIFF, 101, VALIDATION_ERROR},
        {GRAIN_AMOUNT, -1, VALIDATION_ERROR},
        {GRAIN_INVENTORY, -1, VALIDATION_ERROR},
    };
    KData grain = NewRecord(TABLE_GRAIN);
    for (const auto& c : cases) {
        grain.SetDouble(c.fieldId, c.value);
        int message = 0;
        EXPECT_EQ(grain.GetFieldIcon(c.fieldId, message), c.status) << c.fieldId << " " << c.value;
        // Puts the default back, so that a bad value doesn't carry over into the next case.
        grain.Reset(c.fieldId);
    }
}

TEST_F(GrainTest, ImportReadsTypeFlagsAndKilograms) {
    KData grain = NewRecord(TABLE_GRAIN);
    EXPECT_TRUE(ImportElement(grain, "TYPE", "Dry Extract"));
    // A type other than the default is set first, so the unknown word after it can be seen to
    // change nothing.
    EXPECT_EQ(grain.GetInt(GRAIN_TYPE), GRAINTYPE_DRY_EXTRACT);
    EXPECT_TRUE(ImportElement(grain, "TYPE", "Malt"));  // unknown: unchanged
    EXPECT_EQ(grain.GetInt(GRAIN_TYPE), GRAINTYPE_DRY_EXTRACT);
    EXPECT_TRUE(ImportElement(grain, "RECOMMEND_MASH", "TRUE"));
    EXPECT_EQ(grain.GetInt(GRAIN_RECOMMEND_MASH), 1);
    EXPECT_TRUE(ImportElement(grain, "add_after_boil", "yes"));
    EXPECT_EQ(grain.GetInt(GRAIN_ADD_AFTER_BOIL), 0);
    EXPECT_TRUE(ImportElement(grain, "AMOUNT", "4.5"));
    // 4.5 kg / 0.0283495 kg per ounce = 158.733 oz.
    EXPECT_NEAR(grain.GetDouble(GRAIN_AMOUNT), 158.733, 0.001);
    EXPECT_TRUE(ImportElement(grain, "Version", "1"));

    // This tag isn't consumed by the import function. It has to be found as an extra name of the
    // substitute field, or the value would have nowhere to go.
    wxString tag = "CONVERT_GRAIN";
    EXPECT_FALSE(ImportGrainXmlField(grain, tag, "Pale Malt"));
    EXPECT_EQ(grain.GetSchema()->FindFieldByName(tag), grain.GetSchema()->FindFieldOrNull(GRAIN_EXTRACT_SUBSTITUTE));
    for (const char* name : {"color", "yield", "origin", "supplier", "coarse_fine_diff", "moisture", "diastatic_power",
                             "protein", "max_in_batch", "ibu_gal_per_lb", "notes", "price", "extract_substitute"})
        EXPECT_NE(grain.GetSchema()->FindFieldByName(name), nullptr) << name;
}

TEST_F(GrainTest, ExportTokensWriteKilogramsGravityAndChoiceWords) {
    // Both display options are moved off the defaults to separate the two kinds of token. "amount"
    // is plain kilograms with seven decimals and no unit, while the display tokens and "inventory"
    // carry a unit in the chosen one.
    options.SetInt(OPT_UNIT_WEIGHT, UNIT_KG);
    options.SetInt(OPT_UNIT_COLOR, UNIT_EBC);
    KData grain = Grain(GRAINTYPE_DRY_EXTRACT);
    grain.SetInt(GRAIN_RECOMMEND_MASH, 1);
    const struct {
        const char* token;
        const char* text;
    } cases[] = {
        {"amount", "0.4535920"},     {"display_amount", "0.45 kg"}, {"potential", "1.0345000"},
        {"yield", "75.0000000"},     {"type", "Dry Extract"},       {"recommend_mash", "TRUE"},
        {"add_after_boil", "FALSE"}, {"display_color", "5.9 EBC"},  {"inventory", "0.00 kg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportText(grain, c.token), c.text) << c.token;
}

TEST_F(GrainTest, BeerXmlFileOfFermentablesImportsWithTheOddCases) {
    KData list = ImportBeerXml("fermentables.xml", TABLE_GRAIN);
    // Ends the test on a wrong count, since the items are then fetched by position.
    ASSERT_EQ(list.GetItemCount(), 3);

    KData pale = Item(list, 0);
    EXPECT_EQ(pale.GetText(GRAIN_NAME), "Pale Malt (2 Row) UK");
    EXPECT_EQ(pale.GetText(GRAIN_SUPPLIER), "Maltings <North>");
    EXPECT_EQ(pale.GetInt(GRAIN_TYPE), GRAINTYPE_GRAIN);
    EXPECT_NEAR(pale.GetDouble(GRAIN_AMOUNT), 158.733, 0.001);
    EXPECT_DOUBLE_EQ(pale.GetDouble(GRAIN_YIELD), 80);  // POTENTIAL after it changes nothing
    EXPECT_DOUBLE_EQ(pale.GetDouble(GRAIN_COLOR), 3);   // DISPLAY_COLOR neither
    EXPECT_EQ(pale.GetInt(GRAIN_RECOMMEND_MASH), 1);
    EXPECT_EQ(pale.GetInt(GRAIN_ADD_AFTER_BOIL), 0);
    EXPECT_DOUBLE_EQ(pale.GetDouble(GRAIN_DIASTATIC_POWER), 45);
    EXPECT_DOUBLE_EQ(pale.GetDouble(GRAIN_PROTEIN), 10.1);
    EXPECT_EQ(pale.GetDouble(GRAIN_INVENTORY), 0);

    KData extract = Item(list, 1);
    EXPECT_EQ(extract.GetInt(GRAIN_TYPE), GRAINTYPE_DRY_EXTRACT);
    EXPECT_EQ(extract.GetInt(GRAIN_ADD_AFTER_BOIL), 1);
    EXPECT_EQ(extract.GetInt(GRAIN_RECOMMEND_MASH), 0);
    // The flag for adding after the boil decides the phase even for a dry extract.
    EXPECT_EQ(extract.GetInt(COL_PHASE), 8000);

    KData hulls = Item(list, 2);
    EXPECT_EQ(hulls.GetInt(GRAIN_TYPE), GRAINTYPE_GRAIN);  // Husk is no known type
    EXPECT_EQ(hulls.GetText(GRAIN_EXTRACT_SUBSTITUTE), "Pale Malt (2 Row) UK");
    // The default pound, kept in ounces.
    EXPECT_DOUBLE_EQ(hulls.GetDouble(GRAIN_AMOUNT), 16);
}
