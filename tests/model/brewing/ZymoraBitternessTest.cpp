/*
 * Checks three bitterness formulas, each in both directions: from hop amount to IBU and from
 * wanted IBU back to hop amount. Inputs that leave no bitterness or nothing to divide by, such as
 * no volume or no alpha acid, must give 0. The aroma figures also depend on an option, which has
 * to be set before the call.
 */
#include <gtest/gtest.h>

#include "Zymora2/brewing/ZymoraBitterness.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "support/ExpectFigures.h"
#include "support/TestOptions.h"

namespace {
// IBU of 1 % alpha acid in one ounce of hops per gallon at full utilisation.
constexpr double kIbuPerUnit = 74.62686567164178;
}  // namespace

TEST(ZymoraBitterness, Tinseth) {
    TestOptions options;
    options.SetDouble(OPT_AROMA_HOP_UTIL, 50);
    // The first two rows belong together: 5 % in 5 gallons is one unit, so 0.230664 x 74.6269 =
    // 17.2137 IBU. A 20-minute hop would give about 10.42, which the aroma option of 50 halves to
    // 5.2124.
    ExpectFigures({
        {"utilisation 60 min at 1.050", Zymora::TinsethUtilization(60, 1.050), 0.230664},
        {"1 oz 5 % 60 min at 1.050 in 5 gal", Zymora::TinsethIBU(1, 5, 60, 1.050, 5), 17.2137},
        {"1 oz 10 % 15 min at 1.060 in 5.5 gal", Zymora::TinsethIBU(1, 10, 15, 1.060, 5.5), 14.1952},
        {"hop amount", Zymora::TinsethHopAmount(17.2137, 5, 60, 1.050, 5), 1},
        {"no hops", Zymora::TinsethIBU(0, 5, 60, 1.050, 5), 0},
        {"no boil", Zymora::TinsethIBU(1, 5, 0, 1.050, 5), 0},
        {"no volume", Zymora::TinsethIBU(1, 5, 60, 1.050, 0), 0},
        {"amount without alpha", Zymora::TinsethHopAmount(20, 0, 60, 1.050, 5), 0},
        {"amount without boil", Zymora::TinsethHopAmount(20, 5, 0, 1.050, 5), 0},
        {"aroma at half the utilisation", Zymora::AromaIBU(1, 5, 20, 1.050, 5), 5.2124},
        {"aroma hop amount", Zymora::AromaHopAmount(5.2124, 5, 20, 1.050, 5), 1},
        {"aroma amount without volume", Zymora::AromaHopAmount(5.2124, 5, 20, 1.050, 0), 0},
    });
    // With no aroma utilisation no amount reaches the target, so the result is 0 rather than a
    // division by zero.
    options.SetDouble(OPT_AROMA_HOP_UTIL, 0);
    ExpectFigures({{"aroma amount without aroma utilisation", Zymora::AromaHopAmount(5, 5, 20, 1.050, 5), 0}});
}

TEST(ZymoraBitterness, Rager) {
    // One ounce at 5 % in 5 gallons is one unit, so each IBU at 1.050 is the utilisation times
    // kIbuPerUnit. Gravity above 1.050 lowers it: 1.070 divides 22.3881 by 1.1, giving 20.3528.
    // Minutes are rounded first, so 0.2 minutes counts as no boil.
    ExpectFigures({
        {"60 min at 1.050", Zymora::RagerIBU(1, 5, 60, 1.050, 5), 22.3881},
        {"60 min at 1.070", Zymora::RagerIBU(1, 5, 60, 1.070, 5), 20.3528},
        {"20 min", Zymora::RagerIBU(1, 5, 20, 1.050, 5), 7.5373},
        {"50.4 min rounds to 50", Zymora::RagerIBU(1, 5, 50.4, 1.050, 5), 0.281 * kIbuPerUnit},
        {"50.6 min rounds to 51", Zymora::RagerIBU(1, 5, 50.6, 1.050, 5), 0.291 * kIbuPerUnit},
        {"56 min", Zymora::RagerIBU(1, 5, 56, 1.050, 5), 0.30 * kIbuPerUnit},
        {"5 min", Zymora::RagerIBU(1, 5, 5, 1.050, 5), 0.05 * kIbuPerUnit},
        {"no volume", Zymora::RagerIBU(1, 5, 60, 1.050, 0), 0},
        {"hop amount", Zymora::RagerHopAmount(20.3528, 5, 60, 1.070, 5), 1},
        {"amount of a hop added at flame-out", Zymora::RagerHopAmount(20, 5, 0.2, 1.050, 5), 0},
    });
}

TEST(ZymoraBitterness, Garetz) {
    // Bitterness is not proportional to the amount here: 1 oz gives 14.6009, so a plain ratio
    // would ask 1.3698 oz for 20 IBU, while 1.3962 is expected. Short boils of 5 and 10 minutes
    // give nothing.
    ExpectFigures({
        {"1 oz 5 % 60 min at 1.050", Zymora::GaretzIBU(1, 5, 60, 1.050, 5, 5), 14.6009, 0.05},
        {"at 1.040", Zymora::GaretzIBU(1, 5, 60, 1.040, 5, 5), 15.3288},
        {"2 oz 6 % at 1.060", Zymora::GaretzIBU(2, 6, 60, 1.060, 5, 5), 31.4466},
        {"5 minutes", Zymora::GaretzIBU(1, 5, 5, 1.050, 5, 5), 0},
        {"no volume", Zymora::GaretzIBU(1, 5, 60, 1.050, 0, 0), 0},
        {"hop amount for 20 IBU", Zymora::GaretzHopAmount(20, 5, 60, 1.050, 5), 1.3962, 0.01},
        {"hop amount of a 10-minute hop", Zymora::GaretzHopAmount(20, 5, 10, 1.050, 5), 0},
        {"hop amount for no bitterness", Zymora::GaretzHopAmount(0, 5, 60, 1.050, 5), 0},
    });
    // The amount found gives the target.
    EXPECT_NEAR(Zymora::GaretzIBU(Zymora::GaretzHopAmount(45, 8, 75, 1.065, 6), 8, 75, 1.065, 6, 6), 45, 0.05);
}
