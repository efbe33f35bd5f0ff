#include <gtest/gtest.h>

#include "VLib/core/text/VUnits.h"
#include "Zymora2/brewing/ZYWaterToGrain.h"
#include "Zymora2/brewing/Zymora.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "support/RecordUnitFixture.h"

namespace {
// The fixture sets the grain options to the options dialog's defaults.
using MashFormulas = RecordUnitFixture;

constexpr double kTenPounds = 160;     // oz
constexpr double kThirtyQuarts = 960;  // fl oz
// The unit table's conversion factors agree to about seven digits.
constexpr double kTolerance = 1e-3;
}  // namespace

TEST_F(MashFormulas, GrainVolumeIsTheDisplacementOfItsWeight) {
    // 10 lb = 4.536 kg x 0.652 l/kg = 2.957 l = 100.0 fl oz
    EXPECT_NEAR(Zymora::GrainVolume(kTenPounds), 99.995, 0.01);
    EXPECT_EQ(Zymora::GrainVolume(0), 0);
}

TEST_F(MashFormulas, StrikeTempHeatsGrainAndTheFilledPartOfTheTun) {
    EXPECT_NEAR(Zymora::StrikeTemp(480, 154, kTenPounds, 72, 0, 0.3, 0, 72), 163.96, 0.01);
    EXPECT_EQ(Zymora::StrikeTemp(0, 154, kTenPounds, 72, 0, 0.3, 0, 72), 154);
    // A warm tun needs no extra heat; a cold one does, less when it is mostly empty.
    const double warmTun = Zymora::StrikeTemp(480, 154, kTenPounds, 72, 64, 0.3, 0, 154);
    const double coldTun = Zymora::StrikeTemp(480, 154, kTenPounds, 72, 64, 0.3, 0, 72);
    const double bigColdTun = Zymora::StrikeTemp(480, 154, kTenPounds, 72, 64, 0.3, 10 * kThirtyQuarts, 72);
    EXPECT_NEAR(warmTun, 163.96, 0.01);
    EXPECT_GT(coldTun, warmTun);
    EXPECT_LT(bigColdTun, coldTun);
    EXPECT_GT(bigColdTun, warmTun);
    // More grain displacement fills more of the big tun, which then takes more heat.
    options.SetDouble(OPT_GRAIN_DISPLACEMENT, 2);
    EXPECT_GT(Zymora::StrikeTemp(480, 154, kTenPounds, 72, 64, 0.3, 10 * kThirtyQuarts, 72), bigColdTun);
}

TEST_F(MashFormulas, StrikeTempMatchesTheHeatBalance) {
    // 4 kg grain at 20 C, 12 l water, tun 2 kg of specific heat 0.3 at 20 C,
    // 30 l tun: the mash (12 + 4 x 0.652 l) fills less than 24 l, so the tun
    // counts with 2 x 14.608 / 24 kg.
    const double grain = VConvertWeight(UNIT_KG, UNIT_OZ, 4);
    const double water = VConvertVolume(UNIT_L, UNIT_FL_OZ, 12);
    const double tun = VConvertWeight(UNIT_KG, UNIT_OZ, 2);
    const double tunVolume = VConvertVolume(UNIT_L, UNIT_FL_OZ, 30);
    const double tunKg = 2 * (12 + 4 * 0.652) / 24;
    const double expectedC = 66 + (46 * 4 * 0.38 + 46 * tunKg * 0.3) / 12;
    EXPECT_NEAR(Zymora::StrikeTemp(water, VConvertTemperature(UNIT_C, UNIT_F, 66), grain, 68, tun, 0.3, tunVolume, 68),
                VConvertTemperature(UNIT_C, UNIT_F, expectedC), kTolerance);
}

TEST_F(MashFormulas, StepInfusionTempBalancesTheMashAgainstTheAddedWater) {
    EXPECT_EQ(Zymora::StepInfusionTemp(0, 158, 480, 140, kTenPounds, 0, 0, 0), 158);
    EXPECT_EQ(Zymora::StepInfusionTemp(-5, 158, 480, 140, kTenPounds, 0, 0, 0), 158);
    // 10 l of water and 5 kg grain at 50 C raised to 65 C with 5 l: no tun.
    const double grain = VConvertWeight(UNIT_KG, UNIT_OZ, 5);
    const double added = VConvertVolume(UNIT_L, UNIT_FL_OZ, 5);
    const double water = VConvertVolume(UNIT_L, UNIT_FL_OZ, 10);
    const double expectedC = 65 + 15 * (10 + 5 * 0.38) / 5;
    EXPECT_NEAR(Zymora::StepInfusionTemp(added, 149, water, 122, grain, 0, 0, 0),
                VConvertTemperature(UNIT_C, UNIT_F, expectedC), kTolerance);
    // A tun of 3 kg counts whole when it is small, in part when it is large.
    const double tun = VConvertWeight(UNIT_KG, UNIT_OZ, 3);
    const double wholeTun = 65 + 15 * (10 + 3 * 0.3 + 5 * 0.38) / 5;
    EXPECT_NEAR(Zymora::StepInfusionTemp(added, 149, water, 122, grain, tun, 0.3, 1),
                VConvertTemperature(UNIT_C, UNIT_F, wholeTun), kTolerance);
    const double share = (0.652 * 5 + 5 + 10) / (0.8 * 40);
    const double partTun = 65 + 15 * (10 + 3 * share * 0.3 + 5 * 0.38) / 5;
    EXPECT_NEAR(
        Zymora::StepInfusionTemp(added, 149, water, 122, grain, tun, 0.3, VConvertVolume(UNIT_L, UNIT_FL_OZ, 40)),
        VConvertTemperature(UNIT_C, UNIT_F, partTun), kTolerance);
}

TEST_F(MashFormulas, InfusionVolumeIsTheWaterThatStepInfusionTempAsksFor) {
    // 480 fl oz of water with 10 lb of grain at 122 F, no tun.
    EXPECT_NEAR(Zymora::InfusionVolume(210, 152, 480, 122, kTenPounds, 0, 0, 0), 278.42, 0.01);
    const struct {
        double water, target, mash;
    } cases[] = {{210, 152, 122}, {200, 158, 148}, {40, 150, 162}};  // hot water heats, cold water cools
    for (const auto& c : cases) {
        const double volume = Zymora::InfusionVolume(c.water, c.target, 480, c.mash, kTenPounds, 0, 0, 0);
        EXPECT_GT(volume, 0) << c.water << " F";
        EXPECT_NEAR(Zymora::StepInfusionTemp(volume, c.target, 480, c.mash, kTenPounds, 0, 0, 0), c.water, kTolerance);
    }
    // 10 l of water and 5 kg grain at 50 C raised to 65 C with water at 90 C,
    // in a 40 l tun of 3 kg that the mash (without the added water) fills in part.
    const double grain = VConvertWeight(UNIT_KG, UNIT_OZ, 5);
    const double water = VConvertVolume(UNIT_L, UNIT_FL_OZ, 10);
    const double tun = VConvertWeight(UNIT_KG, UNIT_OZ, 3);
    const double tunKg = 3 * (0.652 * 5 + 10) / (0.8 * 40);
    EXPECT_NEAR(Zymora::InfusionVolume(194, 149, water, 122, grain, tun, 0.3, VConvertVolume(UNIT_L, UNIT_FL_OZ, 40)),
                VConvertVolume(UNIT_L, UNIT_FL_OZ, 15 * (10 + tunKg * 0.3 + 5 * 0.38) / 25), kTolerance);
    // Water at the target, a mash already there, or water on the wrong side
    // of it: nothing to add.
    EXPECT_EQ(Zymora::InfusionVolume(152, 152, 480, 122, kTenPounds, 0, 0, 0), 0);
    EXPECT_EQ(Zymora::InfusionVolume(210, 152, 480, 152, kTenPounds, 0, 0, 0), 0);
    EXPECT_EQ(Zymora::InfusionVolume(210, 152, 480, 160, kTenPounds, 0, 0, 0), 0);
    EXPECT_EQ(Zymora::InfusionVolume(100, 152, 480, 122, kTenPounds, 0, 0, 0), 0);
}

TEST_F(MashFormulas, DecoctionPullsAShareOfTheMashAndNeverMoreThanAll) {
    const double grain = VConvertWeight(UNIT_KG, UNIT_OZ, 5);
    const double water = VConvertVolume(UNIT_L, UNIT_FL_OZ, 15);
    // 50 C to 65 C with a boil at 100 C: f = 15 / 50, mash 15 + 3.26 l.
    const double mashLitres = 15 + 5 * 0.652;
    EXPECT_NEAR(Zymora::DecoctionVolume(149, water, 122, grain, 0, 0, 0, 212),
                VConvertVolume(UNIT_L, UNIT_FL_OZ, mashLitres * 15 / 50), kTolerance);
    // The tun's heat capacity makes the pull larger.
    const double tun = VConvertWeight(UNIT_KG, UNIT_OZ, 4);
    const double withTun = (4 * 0.3 + 5 * 0.38 + 15) / (5 * 0.38 + 15) * 15 / 50;
    EXPECT_NEAR(Zymora::DecoctionVolume(149, water, 122, grain, tun, 0.3, 0, 212),
                VConvertVolume(UNIT_L, UNIT_FL_OZ, mashLitres * withTun), kTolerance);
    // A step close to the boil takes the whole mash.
    EXPECT_NEAR(Zymora::DecoctionVolume(211, water, 122, grain, tun, 0.3, 0, 212),
                VConvertVolume(UNIT_L, UNIT_FL_OZ, mashLitres), kTolerance);
}

TEST_F(MashFormulas, DecoctionWithNothingToHeatOrNoRoomBelowTheBoilPullsNothing) {
    EXPECT_EQ(Zymora::DecoctionVolume(158, 480, 212, kTenPounds, 0, 0, 0, 212), 0);
    EXPECT_EQ(Zymora::DecoctionVolume(158, 480, 215, kTenPounds, 0, 0, 0, 212), 0);
    EXPECT_EQ(Zymora::DecoctionVolume(158, 0, 122, 0, 0, 0, 0, 212), 0);
    // A lower target cannot be reached by boiling part of the mash.
    EXPECT_EQ(Zymora::DecoctionVolume(140, 480, 150, kTenPounds, 0, 0, 0, 212), 0);
    // Grain that holds no heat and no water: nothing carries heat.
    options.SetDouble(OPT_GRAIN_SPECIFIC_HEAT, 0);
    EXPECT_EQ(Zymora::DecoctionVolume(158, 0, 122, kTenPounds, 0, 0, 0, 212), 0);
}

TEST_F(MashFormulas, WaterToGrainRatioInQuartsPerPoundOrLitresPerKilogram) {
    wxString units;
    int decimals = -1;
    EXPECT_DOUBLE_EQ(WaterToGrainRatio(units, decimals, 2.5), 1.25);
    EXPECT_EQ(units, "qt/lb");
    EXPECT_EQ(decimals, 3);
    for (int metric : {UNIT_L, UNIT_ML}) {
        options.SetInt(OPT_UNIT_MASH_VOLUME, metric);
        options.SetInt(OPT_WATER_GRAIN_DECIMALS, 2);
        EXPECT_NEAR(WaterToGrainRatio(units, decimals, 2.5), 2.5 * 35.27396 / 33.81402, 1e-4);
        EXPECT_EQ(units, "l/kg");
        EXPECT_EQ(decimals, 2);
    }
    options.SetInt(OPT_UNIT_MASH_VOLUME, UNIT_GAL);
    EXPECT_DOUBLE_EQ(WaterToGrainRatio(units, decimals, 2), 1);
    EXPECT_EQ(units, "qt/lb");
}
