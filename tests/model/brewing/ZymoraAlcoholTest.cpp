/*
 * Checks alcohol by volume and by weight from original and final gravity, against fixed figures
 * and against the library's own functions.
 */
#include <gtest/gtest.h>

#include "VLib/core/brewing/VAlcohol.h"
#include "Zymora2/brewing/ZymoraAlcohol.h"
#include "support/ExpectFigures.h"

TEST(ZymoraAlcohol, AlcoholContentAgreesWithTheLibrary) {
    const struct {
        double og, fg, byVolume, byWeight;
    } cases[] = {{1.050, 1.010, 5.2437, 4.1359}, {1.060, 1.012, 6.3141, 4.9702}, {1.010, 1.012, 0, 0}};
    for (const auto& c : cases) {
        // The figure labels repeat for each pair, so the trace tells which gravities failed.
        SCOPED_TRACE(testing::Message() << c.og << "/" << c.fg);
        // The last pair, with final above original gravity, expects 0; starting at -1 shows that 0
        // was really written.
        double byWeight = -1;
        const double byVolume = Zymora::AlcoholContent(c.og, c.fg, byWeight);
        ExpectFigures({
            {"ABV", byVolume, c.byVolume},
            {"ABW", byWeight, c.byWeight},
            {"ABV as the library's", byVolume, VAlcoholByVolume(c.og, c.fg)},
            {"ABW as the library's", byWeight, VAlcoholByWeight(c.og, c.fg)},
        });
    }
}
