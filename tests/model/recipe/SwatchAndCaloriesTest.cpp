/*
 * Checks two display helpers: the choice of a colour swatch image from an SRM value, and the
 * conversion of calories to the unit that suits the volume option.
 */
#include <gtest/gtest.h>

#include <limits>

#include "VLib/core/store/VPaths.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/recipe/ZYCaloriesUnit.h"
#include "Zymora2/recipe/ZYColorSwatch.h"
#include "support/RecordUnitFixture.h"

TEST(ColorSwatch, AColourTakesTheSwatchOfItsRoundedSrmHeldToTheImages) {
    // Halves round up, and the result stays within 0 to 36, so 36.6 gives 36 rather than 37.
    // Not-a-number takes 0. A value such as 1e300 does not fit an int, so it has to be limited
    // before it is converted.
    const struct {
        double srm;
        int index;
    } cases[] = {{2.5, 3},
                 {2.49, 2},
                 {36.4, 36},
                 {36.6, 36},
                 {0, 0},
                 {-3, 0},
                 {1e300, 36},
                 {std::numeric_limits<double>::quiet_NaN(), 0},
                 {std::numeric_limits<double>::infinity(), 36},
                 {-std::numeric_limits<double>::infinity(), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SrmSwatchIndex(c.srm), c.index) << c.srm;

    wxString path = "untouched";
    EXPECT_TRUE(GetSrmSwatchName(path, 9.6));
    EXPECT_EQ(path, VPaths::ResourcesFolder() + "SRM10.png");
}

using CaloriesUnitTest = RecordUnitFixture;

TEST_F(CaloriesUnitTest, MetricVolumesShowCaloriesPerLitre) {
    // Calories come in per 12 fl oz; a litre is 33.814 fl oz, so 150 x 33.814 / 12 gives about
    // 422.68.
    const struct {
        int volumeUnit;
        double value;
        const char* unit;
    } cases[] = {{UNIT_ML, 422.6752, "kcal/l"},
                 {UNIT_L, 422.6752, "kcal/l"},
                 {UNIT_GAL, 150, "kcal/12oz"},
                 {UNIT_QT, 150, "kcal/12oz"}};
    for (const auto& c : cases) {
        options.SetInt(OPT_UNIT_VOLUME, c.volumeUnit);
        wxString unit;
        EXPECT_NEAR(CaloriesUnit(unit, 150), c.value, 0.01) << c.volumeUnit;
        EXPECT_EQ(unit, c.unit);
    }
}
