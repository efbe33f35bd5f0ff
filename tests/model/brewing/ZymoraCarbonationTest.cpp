/*
 * Checks keg pressure and priming sugar for a wanted carbonation, temperature and, for sugar,
 * batch volume. Both give 0, not a negative figure, when the beer already holds enough gas.
 */
#include <gtest/gtest.h>

#include "Zymora2/brewing/ZymoraCarbonation.h"
#include "support/ExpectFigures.h"

TEST(ZymoraCarbonation, KegPressureAndPrimingSugar) {
    // Keg temperatures below 32 F are raised to 32, so 20 F gives the same 8.217. The flag picks
    // dry extract, which takes about 1.54 times as much as corn sugar.
    ExpectFigures({
        {"keg 2.5 volumes at 38 F", Zymora::KegPressure(2.5, 38), 11.246},
        {"keg 2.4 volumes at 45 F", Zymora::KegPressure(2.4, 45), 13.715},
        {"keg at 32 F", Zymora::KegPressure(2.5, 32), 8.217},
        {"keg below freezing counts as 32 F", Zymora::KegPressure(2.5, 20), 8.217},
        {"keg for less than the beer holds", Zymora::KegPressure(1.0, 32), 0},
        {"corn sugar, 5 gal at 2.5 volumes and 68 F", Zymora::PrimingSugar(false, 2.5, 68, 5), 4.3911},
        {"the same in grams", Zymora::PrimingSugar(false, 2.5, 68, 5) * 28.349523125, 124.486},
        {"dry extract", Zymora::PrimingSugar(true, 2.5, 68, 5), 6.7535},
        {"beer that holds more than wanted", Zymora::PrimingSugar(false, 1.5, 32, 5), 0},
        {"dry extract for it", Zymora::PrimingSugar(true, 1.5, 32, 5), 0},
    });
}
