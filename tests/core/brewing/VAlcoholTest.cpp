/*
 * Checks the brewing figures worked out from an original and a final gravity, first for ordinary
 * beers and then for input where the formulas would turn negative or divide by zero. Each row
 * holds a label, the computed figure and the expected one.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "VLib/core/brewing/VAlcohol.h"
#include "support/ExpectFigures.h"

TEST(VAlcohol, AlcoholAttenuationAndCaloriesOfABeer) {
    ExpectFigures({
        {"ABW 1.050/1.010", VAlcoholByWeight(1.050, 1.010), 4.1359},
        {"ABV 1.050/1.010", VAlcoholByVolume(1.050, 1.010), 5.2437},
        {"ABW 1.060/1.012", VAlcoholByWeight(1.060, 1.012), 4.9702},
        {"ABV 1.060/1.012", VAlcoholByVolume(1.060, 1.012), 6.3141},
        {"real extract", VRealExtract(1.050, 1.010), 4.3306},
        {"real attenuation", VRealAttenuation(1.050, 1.010), 64.887},
        {"apparent attenuation", VApparentAttenuation(1.050, 1.010), 79.208},
        {"calories from alcohol", VCaloriesFromAlcohol(1.050, 1.010), 104.829},
        {"calories from extract", VCaloriesFromExtract(1.050, 1.010), 60.351},
        {"calories", VCaloriesFromAlcohol(1.050, 1.010) + VCaloriesFromExtract(1.050, 1.010), 165.180},
    });
}

// A gravity that rises from 1.010 to 1.012 shows no fermentation, so the alcohol figures and
// attenuations must stop at 0, while the real extract is that of 1.012, about 3.071.
TEST(VAlcohol, NothingNegativeWhenTheFinalGravityIsAboveTheOriginal) {
    ExpectFigures({
        {"ABW", VAlcoholByWeight(1.010, 1.012), 0},
        {"ABV", VAlcoholByVolume(1.010, 1.012), 0},
        {"real extract is the final extract", VRealExtract(1.010, 1.012), 259 - 259 / 1.012},
        {"real attenuation", VRealAttenuation(1.010, 1.012), 0},
        {"apparent attenuation", VApparentAttenuation(1.010, 1.012), 0},
        {"calories from alcohol", VCaloriesFromAlcohol(1.010, 1.012), 0},
        // Close to water the extract fit dips below 0; at the alcohol fit's
        // pole there is no figure at all.
        {"calories from extract of water", VCaloriesFromExtract(1.000, 1.000), 0},
        {"calories from alcohol at the pole", VCaloriesFromAlcohol(1.775, 1.010), 0},
        {"alcohol beyond the fit", VAlcoholByVolume(5.0, 1.010), 0},
    });
    // Water has no extract to divide by.
    EXPECT_TRUE(std::isfinite(VRealAttenuation(1.0, 1.0)));
    EXPECT_TRUE(std::isfinite(VApparentAttenuation(1.0, 1.0)));
}
