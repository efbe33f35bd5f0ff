/*
 * Checks how much alpha acid is left in hops after storage, depending on loss rate, temperature,
 * days and storage factor.
 */
#include <gtest/gtest.h>

#include "VLib/core/brewing/VHopAge.h"
#include "support/ExpectFigures.h"

// The figures follow 10 * 0.75^(days / 180 * 2^((F - 68) / 27) * storage). At 41 F the exponent is
// 0.5, which gives 8.6603; at 95 F, 90 days count as 180.
TEST(VHopAge, AlphaLeftAfterStorage) {
    // 10 % alpha hops that lose 25 % of it in six months at 68 F.
    ExpectFigures({
        {"six months at 68 F", VAgedHopAlpha(10, 25, 68, 180, 1), 7.5},
        {"27 F colder halves the decay", VAgedHopAlpha(10, 25, 41, 180, 1), 8.6603},
        {"a year at 68 F", VAgedHopAlpha(10, 25, 68, 365, 1), 5.5802},
        {"27 F warmer doubles it", VAgedHopAlpha(10, 25, 95, 90, 1), 7.5},
        {"better storage halves it", VAgedHopAlpha(10, 25, 68, 180, 0.5), 8.6603},
        {"a loss above 99 counts as 99", VAgedHopAlpha(10, 150, 68, 180, 1), 0.1},
        {"a total loss too", VAgedHopAlpha(10, 100, 68, 180, 1), 0.1},
        {"fresh hops keep their alpha", VAgedHopAlpha(10, 100, 68, 0, 1), 10},
    });
}
