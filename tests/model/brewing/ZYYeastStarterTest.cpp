/*
 * Checks yeast starter planning in three stages: the cells a batch needs, the growth an
 * inoculation rate gives, and the pack count and starter volume that follow. The planning
 * functions take growth and stir-plate settings from the options rather than as arguments, so a
 * test must set them on its TestOptions object before each call that depends on them.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "Zymora2/brewing/ZYYeastStarter.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "support/ExpectFigures.h"
#include "support/TestOptions.h"

namespace {
constexpr double kFiveGallons = 640;  // fl oz
}  // namespace

TEST(YeastStarter, CellsNeededAndGrowthByInoculation) {
    // The need is proportional to the rate: 0.75 gives 175.076 and 1.5 twice that. Growth drops
    // from 1.12 to 1.05 just past 200, so 200 itself belongs to the lower band. At low rates
    // growth stops at 6, and a rate of zero or less gives 0.
    ExpectFigures({
        {"5 gal at 1.050, rate 0.75", YeastCellsNeeded(0.75, kFiveGallons, 1.050), 175.076},
        {"the same at rate 1.5", YeastCellsNeeded(1.5, kFiveGallons, 1.050), 350.153},
        {"growth at 200", YeastGrowthFactor(200), 1.12},
        {"growth just above 200", YeastGrowthFactor(200.01), 1.05},
        {"growth at 150", YeastGrowthFactor(150), 1.2933},
        {"growth at 100", YeastGrowthFactor(100), 1.52},
        {"growth at 13", YeastGrowthFactor(13), 4.0},
        {"growth at 5", YeastGrowthFactor(5), 6},
        {"growth at 1", YeastGrowthFactor(1), 6},
        {"growth without inoculation", YeastGrowthFactor(0), 0},
        {"growth at a negative rate", YeastGrowthFactor(-3), 0},
    });
}

TEST(YeastStarter, StarterPlans) {
    TestOptions options;
    const double defaults = YeastCellsNeeded(0.75, kFiveGallons, 1.045);  // 158.3
    const struct {
        const char* what;
        double growthOption, stirFactor;
        bool stirPlate;
        double cellsNeeded, packs, volume;
    } cases[] = {
        {"no stir plate", 2.0, 1, false, defaults, 1, 36.44},
        {"stir plate", 1.4, 1.5, true, defaults, 1, 27.40},
        {"two packs need no growth", 1.2, 1, false, 150, 2, 33.81},
        {"a pack holds more than needed", 2.0, 1, false, 90, 1, 0},
    };
    // With 100 cells a pack and growth of 1.2, one pack reaches 120, short of 150, so two are
    // planned. A need of 90 is met by one pack as it is, and the volume is 0.
    for (const auto& c : cases) {
        options.SetDouble(OPT_STARTER_GROWTH, c.growthOption);
        options.SetDouble(OPT_STIR_PLATE_FACTOR, c.stirFactor);
        // No plan gives -1 packs, so an output left unwritten fails.
        double packs = -1;
        const double volume = StarterPlan(c.stirPlate, packs, c.cellsNeeded, 100);
        EXPECT_EQ(packs, c.packs) << c.what;
        EXPECT_NEAR(volume, c.volume, 0.01) << c.what;
    }
}

TEST(YeastStarter, OptionsOutsideTheirRangeStillGiveAPlan) {
    TestOptions options;
    // A growth option no starter reaches would round to no pack at all.
    options.SetDouble(OPT_STARTER_GROWTH, 500);
    double packs = 0;
    double volume = StarterPlan(false, packs, 150, 100);
    EXPECT_EQ(packs, 1);
    EXPECT_TRUE(std::isfinite(volume));
    EXPECT_GT(volume, 0);
    // A stir-plate factor of 0 adds no growth, and no cells per pack count as one.
    options.SetDouble(OPT_STARTER_GROWTH, 2);
    // Without growth a pack stays at 100 cells, so 150 takes two packs even though the growth
    // option is 2.
    options.SetDouble(OPT_STIR_PLATE_FACTOR, 0);
    volume = StarterPlan(true, packs, 150, 100);
    EXPECT_EQ(packs, 2);
    EXPECT_NEAR(volume, 33.81, 0.01);
    // At one cell a pack and growth of 2, one pack reaches 2 of the 3 cells needed, hence two.
    volume = StarterPlan(false, packs, 3, 0);
    EXPECT_EQ(packs, 2);
    EXPECT_TRUE(std::isfinite(volume));
    // No growth option at all counts as 1.2.
    options.SetDouble(OPT_STARTER_GROWTH, 0);
    EXPECT_EQ(StarterPackCount(false, 150, 100), 2);
}
