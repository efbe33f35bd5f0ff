/*
 * Checks the hops table: defaults, derived columns, validation, and BeerXML import and export. A
 * hop has separate boil and dry hop times, and its use decides which one counts for the phase, the
 * long name and the exported time. Boil times are in minutes and dry hop times in days, but
 * BeerXML gets minutes for both. Weights are stored in ounces and prices per ounce. The fixture
 * defines the table before any test runs, which matters because the price unit is fixed at that
 * moment.
 */
#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYValidation.h"
#include "Zymora2/records/ZYHops.h"
#include "support/RecordUnitFixture.h"

namespace {

class HopsTest : public RecordUnitFixture {
protected:
    HopsTest() { Define({DefineHopsTable}); }

    // Takes both times even though a given use needs at most one, so tests can show that the other
    // is ignored.
    KData Hop(int use, double boilMinutes, double dryHopDays) {
        KData hop = NewRecord(TABLE_HOPS);
        hop.SetInt(HOP_USE, use);
        hop.SetDouble(HOP_BOIL_TIME, boilMinutes);
        hop.SetDouble(HOP_DRY_HOP_TIME, dryHopDays);
        return hop;
    }
};

}  // namespace

TEST_F(HopsTest, NewHopStartsAsAnHourOfBoilingPellets) {
    KData hop = NewRecord(TABLE_HOPS);
    EXPECT_EQ(hop.GetText(HOP_NAME), "New Hop");
    EXPECT_EQ(FieldText(hop, HOP_ALPHA, KFMT_UNITS), "5.00 %");
    EXPECT_EQ(FieldText(hop, HOP_AMOUNT, KFMT_UNITS), "1.00 oz");
    EXPECT_EQ(FieldText(hop, HOP_BOIL_TIME, KFMT_UNITS), "60.0 min");
    EXPECT_EQ(FieldText(hop, HOP_PRICE, KFMT_UNITS), "$2.00/oz");
    EXPECT_EQ(FieldText(hop, HOP_TYPE), "Bittering");
    EXPECT_EQ(FieldText(hop, HOP_FORM), "Pellet");
    EXPECT_EQ(FieldText(hop, HOP_USE), "Boil");
    EXPECT_DOUBLE_EQ(hop.GetDouble(HOP_HSI), 15);
    EXPECT_DOUBLE_EQ(hop.GetDouble(HOP_BETA), 2);
    EXPECT_EQ(hop.GetIconId(), TABLE_HOPS) << "a hop's row carries the hops icon";
}

TEST_F(HopsTest, PhaseFollowsTheUseAndLongerTimesComeFirst) {
    // A boil hop gets 5999 minus whole minutes: 60 gives 5939, 0.9 counts as 0, negative times
    // stop at 5999 and long ones at 5001. A dry hop gets 8999 minus days in the same way, 7 giving
    // 8992 and 1e30 stopping at 8001. Aroma, first wort and mash hops have fixed phases whatever
    // the minutes. An unknown use such as 7 is treated like a boil hop, so 30 minutes gives 5969.
    const struct {
        int use;
        double boilMinutes;
        double dryHopDays;
        int phase;
    } cases[] = {
        {HOPUSE_BOIL, 60, 0, 5939},       {HOPUSE_BOIL, 998, 0, 5001},     {HOPUSE_BOIL, 2000, 0, 5001},
        {HOPUSE_BOIL, -10, 0, 5999},      {HOPUSE_BOIL, 0.9, 0, 5999},     {HOPUSE_AROMA, 60, 0, 5999},
        {HOPUSE_FIRST_WORT, 60, 0, 4000}, {HOPUSE_MASH, 60, 0, 3000},      {HOPUSE_DRY_HOP, 60, 0, 8999},
        {HOPUSE_DRY_HOP, 0, 7, 8992},     {HOPUSE_DRY_HOP, 0, 1e30, 8001}, {7, 30, 5, 5969},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hop(c.use, c.boilMinutes, c.dryHopDays).GetInt(COL_PHASE), c.phase)
            << c.use << " " << c.boilMinutes << " " << c.dryHopDays;
    // The phase text follows the number's range: 5939 reads as the boil and 8992 as the secondary.
    EXPECT_EQ(Hop(HOPUSE_BOIL, 60, 0).GetText(COL_PHASE_STRING), "Boil");
    EXPECT_EQ(Hop(HOPUSE_DRY_HOP, 0, 7).GetText(COL_PHASE_STRING), "Secondary");
}

TEST_F(HopsTest, BeerXmlTimeIsInMinutesForADryHopTooAndNeverNegative) {
    KData dryHop = Hop(HOPUSE_DRY_HOP, 60, 7);
    // 7 days x 24 x 60 = 10080 minutes; the 60 minutes of boil time play no part.
    EXPECT_DOUBLE_EQ(HopTime(dryHop), 10080);
    KData boil = Hop(HOPUSE_BOIL, 45, 7);
    EXPECT_DOUBLE_EQ(boil.GetDouble(HOP_EXPORT_TIME), 45);
    boil.SetDouble(HOP_BOIL_TIME, -5);
    // A negative boil time is exported as 0, though the field itself may hold it.
    EXPECT_EQ(boil.GetDouble(HOP_EXPORT_TIME), 0);
}

TEST_F(HopsTest, LongNameShowsAlphaUseAndTheTimeThatApplies) {
    KData hop = Hop(HOPUSE_BOIL, 60, 3);
    hop.SetText(HOP_NAME, "Cascade");
    hop.SetDouble(HOP_ALPHA, 5.5);
    EXPECT_EQ(hop.GetText(COL_LONG_NAME), "Cascade [5.50 %] - Boil 60.0 min");
    hop.SetInt(HOP_USE, HOPUSE_AROMA);
    // The two blanks after "Aroma" belong to the expected text, which is compared exactly; the
    // boil and dry hop names have one.
    EXPECT_EQ(hop.GetText(COL_LONG_NAME), "Cascade [5.50 %] - Aroma  60.0 min");
    hop.SetInt(HOP_USE, HOPUSE_DRY_HOP);
    // Switches to the dry hop time of 3 days without any time having been set again.
    EXPECT_EQ(hop.GetText(COL_LONG_NAME), "Cascade [5.50 %] - Dry Hop 3.0 days");
}

TEST_F(HopsTest, SharedColumnsShowBitternessFormAndDashes) {
    KData hop = NewRecord(TABLE_HOPS);
    hop.SetDouble(HOP_IBU_CONTRIBUTION, 23.46);
    hop.SetInt(HOP_FORM, HOPFORM_PLUG);
    hop.SetText(HOP_ORIGIN, "Germany");
    // For hops the percent column carries the bitterness, rounded from 23.46, so it doesn't show a
    // share of the recipe as it does for fermentables.
    EXPECT_EQ(FieldText(hop, COL_PERCENT), "23.5");
    EXPECT_EQ(FieldText(hop, COL_IBU, KFMT_UNITS), "23.5 IBUs");
    EXPECT_TRUE(hop.GetFieldFlags(COL_PERCENT) & KF_UNITS);
    // This column shows the form, not the hop's own type, which is still the default "Bittering".
    EXPECT_EQ(FieldText(hop, COL_TYPE), "Plug");
    EXPECT_EQ(FieldText(hop, COL_ORIGIN), "Germany");
    EXPECT_EQ(hop.GetText(COL_ING_TYPE), "Hop");
    EXPECT_EQ(hop.GetText(COL_COLOR), "-");
    EXPECT_DOUBLE_EQ(hop.GetDouble(COL_ALPHA), 5);
    EXPECT_DOUBLE_EQ(hop.GetDouble(COL_BOIL_TIME), 60);
}

TEST_F(HopsTest, CostAndValueComeFromPriceAmountAndInventory) {
    KData hop = NewRecord(TABLE_HOPS);
    hop.SetDouble(HOP_AMOUNT, 2);
    hop.SetDouble(HOP_INVENTORY, 8);
    hop.SetDouble(HOP_PRICE, 1.25);
    // 2 oz x 1.25 per oz = 2.5, and for the stock 8 x 1.25 = 10.
    EXPECT_DOUBLE_EQ(hop.GetDouble(COL_COST), 2.5);
    EXPECT_DOUBLE_EQ(hop.GetDouble(COL_INVENTORY_VALUE), 10);
    EXPECT_DOUBLE_EQ(hop.GetDouble(HOP_INV_AMT), 8);
}

// A slightly negative inventory of -0.005 passes while -1 is an error, so tiny remainders are not
// marked. Percentages must lie within 0 to 100.
TEST_F(HopsTest, ValidatorsMarkPercentagesAndWeightsOutOfRange) {
    const struct {
        int fieldId;
        double value;
        int status;
    } cases[] = {
        {HOP_ALPHA, 12, VALIDATION_OK},        {HOP_ALPHA, 100.5, VALIDATION_ERROR},
        {HOP_BETA, -1, VALIDATION_ERROR},      {HOP_HSI, 101, VALIDATION_ERROR},
        {HOP_AMOUNT, -0.5, VALIDATION_ERROR},  {HOP_INVENTORY, -0.005, VALIDATION_OK},
        {HOP_INVENTORY, -1, VALIDATION_ERROR},
    };
    KData hop = NewRecord(TABLE_HOPS);
    for (const auto& c : cases) {
        hop.SetDouble(c.fieldId, c.value);
        int message = 0;
        EXPECT_EQ(hop.GetFieldIcon(c.fieldId, message), c.status) << c.fieldId << " " << c.value;
        // Restores the default so that each case is judged by itself.
        hop.Reset(c.fieldId);
    }
    int message = 0;
    EXPECT_EQ(hop.GetFieldIcon(COL_STOCK_AMOUNT, message), VALIDATION_OK);
}

TEST_F(HopsTest, ImportTakesDryHopTimeFormAndKilograms) {
    KData hop = NewRecord(TABLE_HOPS);
    ImportElements(hop, {{"USE", "Dry Hop"}, {"TIME", "10080"}, {"FORM", "Leaf"}, {"AMOUNT", "0.1"}});
    EXPECT_EQ(hop.GetInt(HOP_USE), HOPUSE_DRY_HOP);
    EXPECT_EQ(hop.GetInt(HOP_FORM), HOPFORM_LEAF);
    // 10080 minutes / 1440 minutes per day = 7 days. The raw minutes also land in the boil time,
    // which does no harm to the phase because a dry hop ignores it: 8999 - 7 = 8992.
    EXPECT_DOUBLE_EQ(hop.GetDouble(HOP_DRY_HOP_TIME), 7);
    EXPECT_DOUBLE_EQ(hop.GetDouble(HOP_BOIL_TIME), 10080);
    EXPECT_EQ(hop.GetInt(COL_PHASE), 8992);
    EXPECT_DOUBLE_EQ(hop.GetDouble(HOP_EXPORT_TIME), 10080);
    EXPECT_NEAR(hop.GetDouble(HOP_AMOUNT), 3.527, 0.0005);
}

TEST_F(HopsTest, ImportConsumesUnknownWordsAndUnkeptTagsAndLeavesTheRestToTheReader) {
    KData hop = NewRecord(TABLE_HOPS);
    EXPECT_TRUE(ImportElement(hop, "USE", "Whirlpool"));
    // The unknown word is consumed but leaves the default use in place.
    EXPECT_EQ(hop.GetInt(HOP_USE), HOPUSE_BOIL);
    EXPECT_TRUE(ImportElement(hop, "type", "BOTH"));
    EXPECT_EQ(hop.GetInt(HOP_TYPE), HOPTYPE_BOTH);
    EXPECT_TRUE(ImportElement(hop, "use", "first wort"));
    EXPECT_EQ(hop.GetInt(HOP_USE), HOPUSE_FIRST_WORT);
    // These tags report as handled, which keeps the reader from looking for a field to put them
    // in.
    for (const char* tag : {"VERSION", "SUBSTITUTES", "HUMULENE", "CARYPHYLLENE", "COHUMULONE", "MYRCENE"})
        EXPECT_TRUE(ImportElement(hop, tag, "12")) << tag;
    EXPECT_TRUE(ImportElement(hop, "NAME", "Hallertauer Mittelfrüh"));
    EXPECT_EQ(hop.GetText(HOP_NAME), "Hallertauer Mittelfrüh");

    // Needs a variable of its own, because the function rewrites the tag in place and the lookup
    // below uses the result.
    wxString tag = "ALPHA";
    EXPECT_FALSE(ImportHopXmlField(hop, tag, "4.5"));
    EXPECT_EQ(tag, "alpha");  // the reader looks the lower-case tag up
    EXPECT_EQ(hop.GetSchema()->FindFieldByName(tag), hop.GetSchema()->FindFieldOrNull(HOP_ALPHA));
    for (const char* name : {"beta", "hsi", "origin", "notes", "price", "boil_time", "dry_hop_time"})
        EXPECT_NE(hop.GetSchema()->FindFieldByName(name), nullptr) << name;
}

TEST_F(HopsTest, ExportTokensWriteWhatImportReadsWhateverTheDisplayUnits) {
    options.SetInt(OPT_UNIT_HOP_WEIGHT, UNIT_G);
    KData hop = Hop(HOPUSE_DRY_HOP, 60, 7);
    // 3.5274 oz is 0.1 kg to seven decimals. "amount" stays in kilograms although grams are chosen
    // for display, so what is written can be read back by the import, which expects kilograms.
    hop.SetDouble(HOP_AMOUNT, 3.5274);
    hop.SetInt(HOP_FORM, HOPFORM_LEAF);
    const struct {
        const char* token;
        const char* text;
    } cases[] = {
        {"amount", "0.1000000"},   {"display_amount", "100.0 g"},
        {"time", "10080.0000000"}, {"display_time", "60.0 min"},
        {"use", "Dry Hop"},        {"form", "Leaf"},
        {"type", "Bittering"},     {"alpha", "5.0000000"},
        {"inventory", "0.0 g"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportText(hop, c.token), c.text) << c.token;
}

TEST_F(HopsTest, PriceUnitOptionIsReadWhenTheTableIsDefined) {
    KData before = NewRecord(TABLE_HOPS);
    options.SetInt(OPT_HOP_PRICE_ALT, 1);
    EXPECT_EQ(FieldText(before, HOP_PRICE, KFMT_UNITS), "$2.00/oz");  // unchanged until the next start

    // A second database defined after the option changed stands for that next start.
    KDb next;
    DefineHopsTable(&next);
    KData after(&next, next.FindSchema(TABLE_HOPS));
    after.SetDouble(HOP_PRICE, 0.5);  // per oz
    // 0.5 per oz x 16 oz = $8.00 per pound; the option changes the unit shown, not the stored
    // price.
    EXPECT_EQ(FieldText(after, HOP_PRICE, KFMT_UNITS), "$8.00/lb");
}

TEST_F(HopsTest, BeerXmlFileOfHopsImportsWithTheOddCases) {
    KData list = ImportBeerXml("hops.xml", TABLE_HOPS);
    // Stops here on a wrong count, before the items are taken by position.
    ASSERT_EQ(list.GetItemCount(), 3);

    KData cascade = Item(list, 0);
    EXPECT_EQ(cascade.GetText(HOP_NAME), "Cascade");
    EXPECT_EQ(cascade.GetText(HOP_ORIGIN), "US");
    EXPECT_EQ(cascade.GetText(HOP_NOTES), "Citrus & grapefruit");
    EXPECT_DOUBLE_EQ(cascade.GetDouble(HOP_ALPHA), 5.5);
    EXPECT_DOUBLE_EQ(cascade.GetDouble(HOP_BETA), 6);
    EXPECT_DOUBLE_EQ(cascade.GetDouble(HOP_HSI), 50);
    // In ounces, equal to 0.1 kg.
    EXPECT_NEAR(cascade.GetDouble(HOP_AMOUNT), 3.527, 0.0005);
    EXPECT_EQ(cascade.GetInt(HOP_USE), HOPUSE_DRY_HOP);
    EXPECT_EQ(cascade.GetInt(HOP_FORM), HOPFORM_LEAF);
    EXPECT_EQ(cascade.GetInt(HOP_TYPE), HOPTYPE_AROMA);
    EXPECT_DOUBLE_EQ(cascade.GetDouble(HOP_DRY_HOP_TIME), 7);
    // 8999 - 7 days, so use and time from the file have both arrived.
    EXPECT_EQ(cascade.GetInt(COL_PHASE), 8992);
    EXPECT_EQ(cascade.GetDouble(HOP_INVENTORY), 0);  // INVENTORY is a display text

    KData hallertauer = Item(list, 1);
    EXPECT_EQ(hallertauer.GetText(HOP_NAME), wxString::FromUTF8("Hallertauer Mittelfrüh"));
    EXPECT_EQ(hallertauer.GetInt(HOP_USE), HOPUSE_BOIL);  // Whirlpool is no known use
    EXPECT_DOUBLE_EQ(hallertauer.GetDouble(HOP_BOIL_TIME), 20);
    EXPECT_EQ(hallertauer.GetInt(HOP_TYPE), HOPTYPE_BOTH);
    EXPECT_EQ(hallertauer.GetInt(HOP_FORM), HOPFORM_PLUG);

    KData magnum = Item(list, 2);  // what the file leaves out keeps its default
    EXPECT_EQ(magnum.GetInt(HOP_USE), HOPUSE_FIRST_WORT);
    EXPECT_DOUBLE_EQ(magnum.GetDouble(HOP_ALPHA), 5);
    EXPECT_DOUBLE_EQ(magnum.GetDouble(HOP_AMOUNT), 1);
}
