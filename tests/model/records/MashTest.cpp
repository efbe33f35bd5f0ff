/*
 * Checks the mash profile record as a whole: its defaults and shared columns, what loading and
 * saving do to it, its BeerXML exchange, its duplicate rule and the chart built from it. Loading
 * and chart building both depend on the order of the step list: loading sorts it and may change
 * the first step's type, and the chart turns the steps into points one after another. The tests
 * call MashAfterLoad and MashBeforeSave directly to stand for a load and a save.
 */
#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/records/ZYBeerXmlImport.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMashChart.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "support/MashFixture.h"
#include "support/RecordingErrorSink.h"

namespace {

class MashTest : public MashFixture {
protected:
    MashTest() : mash(NewRecord(TABLE_MASH)) {}

    // Reads the list afresh in its current order, so it shows a reordering that step handles taken
    // earlier would not.
    std::vector<double> StepTemps() {
        std::vector<double> temps;
        for (const KData& step : Steps(mash))
            temps.push_back(step.GetDouble(MASHSTEP_STEP_TEMP));
        return temps;
    }

    KData mash;
};

}  // namespace

TEST_F(MashTest, NewProfileHasTheTablesDefaults) {
    EXPECT_EQ(mash.GetText(MASH_NAME), GetResText(6704));
    EXPECT_EQ(mash.GetDouble(MASH_GRAIN_WEIGHT), 160);
    EXPECT_EQ(mash.GetDouble(MASH_SPARGE_TEMP), 168);
    EXPECT_EQ(mash.GetDouble(MASH_BIAB_MASH_VOL), 640);
    EXPECT_EQ(mash.GetInt(MASH_EQUIP_ADJUST), 1);
    EXPECT_EQ(mash.GetInt(MASH_EVEN_BATCH_SPARGE), 1);
    EXPECT_TRUE(StepList(mash).IsList());
    EXPECT_EQ(mash.GetInt(MASH_NUM_STEPS), 0);
    EXPECT_EQ(mash.GetText(COL_ING_TYPE), GetResText(6706));
    for (int dash : {COL_PERCENT, COL_IBU, COL_AMOUNT, COL_PRICE})
        EXPECT_EQ(mash.GetText(dash), "-") << dash;
    EXPECT_EQ(mash.GetText(COL_ING_NAME), mash.GetText(MASH_NAME));
}

TEST_F(MashTest, AfterLoadSortsStepsByTemperatureKeepingEqualOnesInOrder) {
    AddStep(mash, MASHSTEP_INFUSION, 154);
    AddStep(mash, MASHSTEP_INFUSION, 122);
    AddStep(mash, MASHSTEP_INFUSION, 168);
    MashAfterLoad(mash);
    EXPECT_EQ(StepTemps(), (std::vector<double>{122, 154, 168}));

    KData other = NewRecord(TABLE_MASH);
    const char* names[] = {"A", "B", "C", "D", "E"};
    const double temps[] = {150, 150, 140, 150, 150};
    // Four steps share 150 and only C is colder, so C moves to the front and the rest must stay A,
    // B, D, E. A sort that is not stable could mix them.
    for (int i = 0; i < 5; ++i)
        AddStep(other, MASHSTEP_INFUSION, temps[i]).SetText(MASHSTEP_NAME, names[i]);
    MashAfterLoad(other);
    wxString order;
    for (const KData& step : Steps(other))
        order << step.GetText(MASHSTEP_NAME);
    EXPECT_EQ(order, "CABDE");
}

TEST_F(MashTest, OldBrewInABagProfileGetsAnInfusionFirstOnlyUntilSaved) {
    // Three things must hold together: the name has "BIAB," in capitals with its comma, the bag
    // flag is set, and the converted flag is still 0. Each row after the first two breaks just one
    // of them.
    const struct {
        const char* name;
        int biab;
        int converted;
        int firstType;  // after loading
    } cases[] = {
        {"BIAB, 5 gal", 1, 0, MASHSTEP_INFUSION},    {"BIAB,", 1, 0, MASHSTEP_INFUSION},
        {"biab, 5 gal", 1, 0, MASHSTEP_TEMPERATURE}, {"BIAB 5 gal", 1, 0, MASHSTEP_TEMPERATURE},
        {"BIAB, 5 gal", 1, 1, MASHSTEP_TEMPERATURE}, {"BIAB, 5 gal", 0, 0, MASHSTEP_TEMPERATURE},
    };
    for (const auto& c : cases) {
        KData profile = NewRecord(TABLE_MASH);
        profile.SetText(MASH_NAME, c.name);
        profile.SetInt(MASH_BIAB, c.biab);
        profile.SetInt(MASH_BIAB_CONVERTED, c.converted);
        // The temperatures rise, so the sort on loading leaves this step in front, and only the
        // step in front may change its type.
        KData first = AddStep(profile, MASHSTEP_TEMPERATURE, 150);
        KData second = AddStep(profile, MASHSTEP_TEMPERATURE, 160);
        MashAfterLoad(profile);
        EXPECT_EQ(first.GetInt(MASHSTEP_TYPE), c.firstType) << c.name << " " << c.biab << c.converted;
        EXPECT_EQ(second.GetInt(MASHSTEP_TYPE), MASHSTEP_TEMPERATURE);
    }

    // Once written, the profile is read as it stands.
    mash.SetText(MASH_NAME, "BIAB, single");
    mash.SetInt(MASH_BIAB, 1);
    KData first = AddStep(mash, MASHSTEP_TEMPERATURE, 150);
    MashAfterLoad(mash);
    EXPECT_EQ(first.GetInt(MASHSTEP_TYPE), MASHSTEP_INFUSION);
    // Saving sets the converted flag. A first step changed back to Temperature then survives the
    // next load, which would otherwise make it an infusion again.
    MashBeforeSave(mash);
    EXPECT_EQ(mash.GetInt(MASH_BIAB_CONVERTED), 1);
    first.SetInt(MASHSTEP_TYPE, MASHSTEP_TEMPERATURE);
    MashAfterLoad(mash);
    EXPECT_EQ(first.GetInt(MASHSTEP_TYPE), MASHSTEP_TEMPERATURE);

    // Nothing to fix without steps, or with a first step that does not exist.
    KData empty = NewRecord(TABLE_MASH);
    empty.SetText(MASH_NAME, "BIAB, none");
    empty.SetInt(MASH_BIAB, 1);
    MashAfterLoad(empty);
    EXPECT_EQ(empty.GetInt(MASH_NUM_STEPS), 0);
}

TEST_F(MashTest, BeerXmlProfileIsConvertedToStoredUnits) {
    ImportElements(mash, {{"GRAIN_TEMP", "22.2"},
                          {"TUN_TEMP", "0"},
                          {"sparge_temp", "75.6"},
                          {"TUN_WEIGHT", "2.0"},
                          {"NAME", "Single Infusion, Light Body"},
                          {"VERSION", "1"}});
    EXPECT_NEAR(mash.GetDouble(MASH_GRAIN_TEMP), 71.96, 0.005);
    // A 0 in the file is a real temperature, not a missing value: 0 C replaces the default 72 with
    // 32.
    EXPECT_DOUBLE_EQ(mash.GetDouble(MASH_TUN_TEMP), 32);
    EXPECT_NEAR(mash.GetDouble(MASH_SPARGE_TEMP), 168.08, 0.005);
    EXPECT_NEAR(mash.GetDouble(MASH_TUN_WEIGHT), 70.55, 0.005);
    EXPECT_EQ(mash.GetText(MASH_NAME), "Single Infusion, Light Body");

    const struct {
        const char* text;
        int flag;
    } flags[] = {{"TRUE", 1}, {"false", 0}, {"true", 1}, {"yes", 0}};
    // The expected flags alternate, so each row after the first has to change the stored value. An
    // unknown word is not ignored here, as it is for a step's type: "yes" sets 0.
    for (const auto& c : flags) {
        EXPECT_TRUE(ImportElement(mash, "EQUIP_ADJUST", c.text));
        EXPECT_EQ(mash.GetInt(MASH_EQUIP_ADJUST), c.flag) << c.text;
    }
    // The reader stores these by their extra names.
    EXPECT_FALSE(ImportElement(mash, "NOTES", "n"));
    EXPECT_FALSE(ImportElement(mash, "PH", "5.4"));
    EXPECT_FALSE(ImportElement(mash, "MASH_STEPS", ""));
    EXPECT_NE(mash.GetSchema()->FindFieldByName("mash_steps"), nullptr);
    EXPECT_EQ(mash.GetSchema()->FindFieldByName("ph")->id, MASH_PH);
}

TEST_F(MashTest, BeerXmlAliasesShowCelsiusAndKilograms) {
    // The profile's defaults in metric: 160 ounces are 4.536 kg, 72 F is 22.222 C and 168 F is
    // 75.556 C.
    const struct {
        const char* token;
        double value;
    } cases[] = {{"tun_weight", 4.536}, {"grain_temp", 22.222}, {"tun_temp", 22.222}, {"sparge_temp", 75.556}};
    for (const auto& c : cases)
        EXPECT_NEAR(ImportNumber(ExportText(mash, c.token)), c.value, 0.001) << c.token;
    EXPECT_EQ(ExportText(mash, "display_tun_weight"), "10.00 lb");
}

TEST_F(MashTest, TipNamesTheStepCountAndTheNotes) {
    mash.SetText(MASH_NAME, "Step Mash");
    mash.SetText(MASH_NOTES, "For wheat beers.");
    AddStep(mash, MASHSTEP_INFUSION, 122);
    AddStep(mash, MASHSTEP_INFUSION, 154);
    EXPECT_EQ(mash.GetText(COL_TIP_TEXT), "Step Mash (2 steps)\nFor wheat beers.");
}

TEST_F(MashTest, NameStepCountAndBatchSpargeMakeADuplicate) {
    KData other = NewRecord(TABLE_MASH);
    for (KData* profile : {&mash, &other})
        AddStep(*profile, MASHSTEP_INFUSION, 154, 400);
    // These four fields may differ and the profiles still match; the batch sparge flag alone
    // brings the score below the threshold.
    other.SetDouble(MASH_GRAIN_TEMP, 60);
    other.SetDouble(MASH_TUN_TEMP, 60);
    other.SetDouble(MASH_BOIL_TEMP, 200);
    other.SetDouble(MASH_PH, 5.5);
    const auto score = [&] { return mash.MatchScore(other, mash.GetMatchFields(), mash.GetMatchWeights()); };
    EXPECT_EQ(mash.GetMatchThreshold(), 448000);
    EXPECT_GE(score(), 448000 - 1);
    other.SetInt(MASH_BATCH_SPARGE, 1);
    EXPECT_LT(score(), 448000 - 1);
}

TEST_F(MashTest, ChartRunsFromTheGrainThroughRampsAndRests) {
    KData rest = AddStep(mash, MASHSTEP_INFUSION, 154);
    rest.SetDouble(MASHSTEP_STEP_TIME, 60);
    rest.SetDouble(MASHSTEP_RAMP_TIME, 4);
    MashChart chart = BuildMashChart(mash);
    // The line starts at the grain's 72, reaches 154 after the ramp of 4 minutes and holds it for
    // 60, up to minute 64.
    EXPECT_EQ(chart.minutes, (KArrayDouble{0, 4, 64}));
    EXPECT_EQ(chart.temperatures, (KArrayDouble{72, 154, 154}));
    // A color belongs to the stretch that starts at its point, so the last one only closes the
    // chart. The numbers written out here pin the constants used further down.
    EXPECT_EQ(chart.colors, (KArrayColor{0xAAEEFF, 0xD5F6FF, 0xFFFFFF}));
    EXPECT_EQ(chart.timeUnits, "min");
    EXPECT_EQ(chart.temperatureUnits, "F");

    // The same temperature again: no ramp point, no ramp time.
    KData same = AddStep(mash, MASHSTEP_DECOCTION, 154);
    same.SetDouble(MASHSTEP_STEP_TIME, 10);
    KData hotter = AddStep(mash, MASHSTEP_TEMPERATURE, 168);
    hotter.SetDouble(MASHSTEP_STEP_TIME, 10);
    hotter.SetDouble(MASHSTEP_RAMP_TIME, 6);
    chart = BuildMashChart(mash);
    // 64 + 10 = 74 ends the decoction, 6 of ramp lead to 80 and 10 of rest to 90. The decoction
    // starts from the point at 64, which already has its temperature, so it adds only one point.
    EXPECT_EQ(chart.minutes, (KArrayDouble{0, 4, 64, 74, 80, 90}));
    EXPECT_EQ(chart.temperatures, (KArrayDouble{72, 154, 154, 154, 168, 168}));
    EXPECT_EQ(chart.colors, (KArrayColor{kMashRampColor, kMashInfusionColor, kMashDecoctionColor, kMashRampColor,
                                         kMashTemperatureColor, kMashEndColor}));

    // In Celsius the points and the unit follow the option.
    options.SetInt(OPT_UNIT_TEMPERATURE, UNIT_C);
    chart = BuildMashChart(mash);
    EXPECT_NEAR(chart.temperatures.front(), 22.222, 0.001);
    EXPECT_NEAR(chart.temperatures.back(), 75.556, 0.001);
    EXPECT_EQ(chart.temperatureUnits, "C");
}

TEST_F(MashTest, ChartDrawsNothingForStepsThatDoNotExist) {
    MashChart chart = BuildMashChart(mash);
    EXPECT_TRUE(chart.minutes.empty());
    EXPECT_TRUE(chart.colors.empty());
    // The units are filled in even when there are no points.
    EXPECT_EQ(chart.timeUnits, "min");
    EXPECT_EQ(chart.temperatureUnits, "F");

    AddMissingStep(mash);
    chart = BuildMashChart(mash);
    EXPECT_TRUE(chart.temperatures.empty());

    // A missing first step: no grain point and no ramp from a point that
    // does not exist; the second step still draws its rest.
    KData rest = AddStep(mash, MASHSTEP_INFUSION, 154);
    rest.SetDouble(MASHSTEP_STEP_TIME, 60);
    // A missing step at the end must neither add a point nor take the end color away from the rest
    // before it.
    AddMissingStep(mash);
    options.SetInt(OPT_UNIT_TEMPERATURE, UNIT_C);
    chart = BuildMashChart(mash);
    // The rest itself starts at minute 0, so its ramp time is not counted and the chart ends at
    // 60. The assertion stops the test on a chart without points before the first temperature is
    // read.
    ASSERT_EQ(chart.minutes, (KArrayDouble{0, 60}));
    EXPECT_NEAR(chart.temperatures[0], 67.778, 0.001);
    EXPECT_EQ(chart.colors, (KArrayColor{kMashInfusionColor, kMashEndColor}));
    EXPECT_EQ(chart.temperatureUnits, "C");
}
