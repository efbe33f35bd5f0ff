/*
 * Checks a single mash step without a profile around it: its defaults, its exchange with BeerXML,
 * and the texts and ratio worked out from its stored fields. No profile fills the context fields
 * here, so the tests write them by hand before reading a computed field. Amounts are stored in
 * fluid ounces, weights in ounces and temperatures in Fahrenheit; metric values come in only on
 * import, export and display.
 */
#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/records/ZYBeerXmlImport.h"
#include "Zymora2/records/ZYMashStep.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "support/MashFixture.h"

namespace {

class MashStepTest : public MashFixture {
protected:
    MashStepTest() : step(NewRecord(TABLE_MASH_STEP)) {}

    KData step;
};

}  // namespace

TEST_F(MashStepTest, NewStepHasTheTablesDefaults) {
    EXPECT_EQ(step.GetText(MASHSTEP_NAME), GetResText(6688));
    EXPECT_EQ(step.GetInt(MASHSTEP_TYPE), MASHSTEP_INFUSION);
    EXPECT_EQ(step.GetDouble(MASHSTEP_STEP_TEMP), 154);
    EXPECT_EQ(step.GetDouble(MASHSTEP_STEP_TIME), 40);
    EXPECT_EQ(step.GetDouble(MASHSTEP_RAMP_TIME), 4);
    EXPECT_EQ(step.GetDouble(MASHSTEP_INFUSE_TEMP), 120);
    EXPECT_EQ(step.GetDouble(MASHSTEP_CTX_TUN_TEMP), 72);
    EXPECT_EQ(FieldText(step, MASHSTEP_STEP_TIME, KFMT_UNITS), "40 min");
    EXPECT_EQ(FieldText(step, MASHSTEP_STEP_TEMP, KFMT_UNITS), "154.0 F");
}

TEST_F(MashStepTest, BeerXmlStepIsConvertedToStoredUnits) {
    ImportElements(step, {{"TYPE", "Decoction"},
                          {"STEP_TEMP", "66.7"},
                          {"INFUSE_AMOUNT", "10"},
                          {"END_TEMP", "99"},
                          {"STEP_TIME", "45"},
                          {"ramp_time", "7"},
                          {"Name", "Protein Rest"},
                          {"VERSION", "1"}});
    EXPECT_EQ(step.GetInt(MASHSTEP_TYPE), MASHSTEP_DECOCTION);
    // 66.7 * 1.8 + 32 = 152.06. END_TEMP comes later in the list and would give 210.2, so it must
    // not overwrite the step temperature, although an export of end_temp shows that same value.
    EXPECT_NEAR(step.GetDouble(MASHSTEP_STEP_TEMP), 152.06, 0.005);
    EXPECT_NEAR(step.GetDouble(MASHSTEP_INFUSE_AMOUNT), 338.14, 0.005);
    EXPECT_EQ(step.GetDouble(MASHSTEP_STEP_TIME), 45);
    EXPECT_EQ(step.GetDouble(MASHSTEP_RAMP_TIME), 7);
    EXPECT_EQ(step.GetText(MASHSTEP_NAME), "Protein Rest");

    // Type words in any case; an unknown word leaves the type alone.
    EXPECT_TRUE(ImportElement(step, "type", "TEMPERATURE"));
    EXPECT_EQ(step.GetInt(MASHSTEP_TYPE), MASHSTEP_TEMPERATURE);
    // An unknown word still returns true: the element counts as handled and is not passed on to
    // the reader.
    EXPECT_TRUE(ImportElement(step, "TYPE", "Step"));
    EXPECT_EQ(step.GetInt(MASHSTEP_TYPE), MASHSTEP_TEMPERATURE);
    // Display elements and unknown tags go to the reader.
    EXPECT_FALSE(ImportElement(step, "DISPLAY_STEP_TEMP", "66.7 C"));
    EXPECT_FALSE(ImportElement(step, "DESCRIPTION", "Heat"));
}

TEST_F(MashStepTest, BeerXmlAliasesShowLitresAndCelsius) {
    step.SetDouble(MASHSTEP_INFUSE_AMOUNT, 338.14);
    step.SetDouble(MASHSTEP_STEP_TEMP, 152.06);
    EXPECT_NEAR(ImportNumber(ExportText(step, "infuse_amount")), 10, 0.001);
    EXPECT_NEAR(ImportNumber(ExportText(step, "step_temp")), 66.7, 0.001);
    EXPECT_EQ(ExportText(step, "end_temp"), ExportText(step, "step_temp"));
    // Display aliases carry the user's unit.
    EXPECT_EQ(ExportText(step, "display_step_temp"), "152.1 F");
}

TEST_F(MashStepTest, ErrorLineReportsNegativeWaterAndBoilingWater) {
    // The limit is 212.1, which still passes, while 212.11 is reported even with no water to add.
    // A negative amount is looked at first, so -1 at 250 gives the water's message.
    const struct {
        double water;
        double waterTemp;
        int textId;  // 0: no error
    } cases[] = {
        {-0.0005, 165, 0},                   // counts as zero
        {-1, 165, 8586},   {-1, 250, 8586},  // the water comes first
        {480, 212.1, 0},   {480, 212.11, 8587}, {0, 212.11, 8587},
    };
    for (const auto& c : cases) {
        step.SetDouble(MASHSTEP_INFUSE_AMOUNT, c.water);
        step.SetDouble(MASHSTEP_INFUSE_TEMP, c.waterTemp);
        EXPECT_EQ(step.GetText(MASHSTEP_ERROR), c.textId ? GetResText(c.textId) : wxString())
            << c.water << " " << c.waterTemp;
    }
}

TEST_F(MashStepTest, DescriptionSaysWhatToDoForEachType) {
    step.SetDouble(MASHSTEP_INFUSE_AMOUNT, 416);  // 13 qt
    // The deadspace is part of the water to add: (416 + 32) / 32 = 14 qt. The decoction text uses
    // only its own amount, 96 / 32 = 3 qt.
    step.SetDouble(MASHSTEP_CTX_DEADSPACE, 32);
    step.SetDouble(MASHSTEP_INFUSE_TEMP, 165.26);
    step.SetDouble(MASHSTEP_DECOCTION_AMT, 96);
    step.SetDouble(MASHSTEP_CTX_TUN_VOL, 480);
    step.SetDouble(MASHSTEP_STEP_TEMP, 158);
    step.SetDouble(MASHSTEP_RAMP_TIME, 10);
    const struct {
        int type;
        const char* description;
    } cases[] = {
        {MASHSTEP_INFUSION, "Add 14.00 qt of water at 165.3 F"},
        {MASHSTEP_DECOCTION, "Pull 3.00 qt of mash, boil it and return it to the tun"},
        {MASHSTEP_TEMPERATURE, "Add 14.00 qt of water and heat to 158.0 F over 10 min"},
        {3, ""},
    };
    for (const auto& c : cases) {
        step.SetInt(MASHSTEP_TYPE, c.type);
        EXPECT_EQ(step.GetText(MASHSTEP_DESCRIPTION), c.description) << c.type;
    }

    step.SetInt(MASHSTEP_TYPE, MASHSTEP_TEMPERATURE);
    step.SetDouble(MASHSTEP_INFUSE_AMOUNT, 0);
    step.SetDouble(MASHSTEP_CTX_DEADSPACE, 0);
    EXPECT_EQ(step.GetText(MASHSTEP_DESCRIPTION), "Heat to 158.0 F over 10 min");
    step.SetInt(MASHSTEP_TYPE, MASHSTEP_DECOCTION);
    // With nothing in the tun there is no mash to pull from, so a fixed text replaces the
    // instruction even though the decoction amount is still 96.
    step.SetDouble(MASHSTEP_CTX_TUN_VOL, 0);
    EXPECT_EQ(step.GetText(MASHSTEP_DESCRIPTION), GetResText(6695));
    step.SetInt(MASHSTEP_TYPE, MASHSTEP_INFUSION);
    step.SetDouble(MASHSTEP_INFUSE_TEMP, 212);
    EXPECT_EQ(step.GetText(MASHSTEP_DESCRIPTION), "Add 0.00 qt of water at 212.0 F");
    // Exactly 212 still gives an instruction, 212.05 does not. This limit is tighter than the
    // error line's, which accepts 212.1, so the two cannot share one constant as they stand.
    step.SetDouble(MASHSTEP_INFUSE_TEMP, 212.05);
    EXPECT_EQ(step.GetText(MASHSTEP_DESCRIPTION), GetResText(6692));
}

TEST_F(MashStepTest, WaterToGrainRatioShowsAndSetsTheInfusion) {
    step.SetDouble(MASHSTEP_CTX_GRAIN_WEIGHT, 160);  // 10 lb
    step.SetDouble(MASHSTEP_INFUSE_AMOUNT, 400);     // 12.5 qt
    // 400 / 32 = 12.5 qt over 160 / 16 = 10 lb. Typing a ratio runs this backwards: 1.5 * 10 * 32
    // = 480.
    EXPECT_EQ(step.GetText(MASHSTEP_WATER_GRAIN), "1.250");
    EXPECT_EQ(step.GetText(MASHSTEP_SHOWN_WATER_GRAIN), "1.250 qt/lb");
    wxString units;
    step.GetUnitsLabel(MASHSTEP_WATER_GRAIN, units);
    EXPECT_EQ(units, "qt/lb");

    ASSERT_TRUE(step.ParseField(MASHSTEP_WATER_GRAIN, "1.5", 0));
    EXPECT_DOUBLE_EQ(step.GetDouble(MASHSTEP_INFUSE_AMOUNT), 480);
    // The water already in the mash is part of the ratio.
    step.SetDouble(MASHSTEP_CTX_TUN_VOL, 160);
    // 2 qt/lb for 10 lb takes 640 in all; 160 is already in the mash, so the step has to bring
    // 480.
    step.ParseField(MASHSTEP_WATER_GRAIN, "2", 0);
    EXPECT_DOUBLE_EQ(step.GetDouble(MASHSTEP_INFUSE_AMOUNT), 480);
    EXPECT_EQ(step.GetText(MASHSTEP_WATER_GRAIN), "2.000");

    // A decoction adds no water: only what is in the mash counts.
    step.SetInt(MASHSTEP_TYPE, MASHSTEP_DECOCTION);
    EXPECT_EQ(step.GetText(MASHSTEP_WATER_GRAIN), "0.500");

    // Metric mash volumes give l/kg, from the next display on.
    options.SetInt(OPT_UNIT_MASH_VOLUME, UNIT_L);
    step.SetInt(MASHSTEP_TYPE, MASHSTEP_INFUSION);
    EXPECT_EQ(step.GetText(MASHSTEP_WATER_GRAIN), "4.173");  // 2 qt/lb
    step.GetUnitsLabel(MASHSTEP_WATER_GRAIN, units);
    EXPECT_EQ(units, "l/kg");
    step.ParseField(MASHSTEP_WATER_GRAIN, "3", 0);
    // Fluid ounces per ounce is twice qt/lb, and 1 qt/lb is about 2.0864 l/kg, hence the divisor
    // 1.0432. A ratio of 3 needs about 460 in all, so about 300 from this step.
    EXPECT_NEAR(step.GetDouble(MASHSTEP_INFUSE_AMOUNT), 3 * 160 / 1.0432 - 160, 0.1);

    // No grain: the ratio is 0, and a typed ratio leaves minus the water in the mash.
    step.SetDouble(MASHSTEP_CTX_GRAIN_WEIGHT, 0);
    EXPECT_EQ(step.GetText(MASHSTEP_WATER_GRAIN), "0.000");
    step.ParseField(MASHSTEP_WATER_GRAIN, "1.5", 0);
    // 1.5 times no grain is 0, less the 160 in the mash. The amount is stored negative, not cut
    // off at 0, and the error line reports it.
    EXPECT_DOUBLE_EQ(step.GetDouble(MASHSTEP_INFUSE_AMOUNT), -160);
    EXPECT_EQ(step.GetText(MASHSTEP_ERROR), GetResText(8586));
}

TEST_F(MashStepTest, IconFollowsTheType) {
    const struct {
        int type;
        int icon;
    } cases[] = {{MASHSTEP_INFUSION, 7434}, {MASHSTEP_DECOCTION, 7414}, {MASHSTEP_TEMPERATURE, 7408}, {3, 7434}};
    for (const auto& c : cases) {
        step.SetInt(MASHSTEP_TYPE, c.type);
        // A type outside the three, such as 3, gets the infusion icon.
        EXPECT_EQ(MashStepIcon(step), c.icon) << c.type;
    }
}

TEST_F(MashStepTest, NameAndTypeMakeADuplicate) {
    KData other = NewRecord(TABLE_MASH_STEP);
    // Temperature and time differ on purpose, since neither keeps two steps from matching. A
    // different type alone does, as the last check shows.
    other.SetDouble(MASHSTEP_STEP_TEMP, 122);
    other.SetDouble(MASHSTEP_STEP_TIME, 15);
    const int threshold = step.GetMatchThreshold();
    EXPECT_EQ(threshold, 384000);
    EXPECT_GE(step.MatchScore(other, step.GetMatchFields(), step.GetMatchWeights()), threshold - 1);
    other.SetInt(MASHSTEP_TYPE, MASHSTEP_DECOCTION);
    EXPECT_LT(step.MatchScore(other, step.GetMatchFields(), step.GetMatchWeights()), threshold - 1);
}
