// Water mixed with salts, as pure figures: what the tool's record does not
// reach (indices out of range, a dilution water in a solve, volumes that
// cannot hold salt).
#include <gtest/gtest.h>

#include "VLib/core/text/VUnits.h"
#include "Zymora2/brewing/ZymoraWaterProfile.h"

using Zymora::IonProfile;
using Zymora::WaterMix;

namespace {

double Grams(double oz) { return VConvertWeight(UNIT_OZ, UNIT_G, oz); }

}  // namespace

TEST(ZymoraWaterProfile, ASolveReachesTheTargetInTheDilutedMix) {
    // Half and half with distilled water: 40 ppm Ca before salts. The salts
    // go into the source water and are thinned by the dilution water, so it
    // takes twice the gypsum of undiluted water: 10 g.
    WaterMix mix;
    mix.sourceVolume = 640;
    mix.dilutionVolume = 640;
    mix.source[VION_CALCIUM] = 80;
    IonProfile target{};
    target[VION_CALCIUM] = 101.5;
    target[VION_SULFATE] = 147.4;
    mix.salts = Zymora::SolveSalts(mix, target);
    EXPECT_NEAR(Grams(mix.salts[VSALT_GYPSUM]), 10, 1e-4);
    for (int salt = VSALT_TABLE_SALT; salt < VSALT_COUNT; ++salt)
        EXPECT_NEAR(mix.salts[static_cast<size_t>(salt)], 0, 1e-9) << salt;
    for (int ion = 0; ion < VION_COUNT; ++ion)
        EXPECT_NEAR(Zymora::IonDifference(mix, target, ion), 0, 1e-3) << ion;
}

TEST(ZymoraWaterProfile, NoSourceVolumeTakesNoSaltAndStrayIndicesGiveNothing) {
    WaterMix mix;
    IonProfile target{};
    target[VION_CALCIUM] = 100;
    for (double volume : {0.0, -640.0}) {
        mix.sourceVolume = volume;
        for (double amount : Zymora::SolveSalts(mix, target))
            EXPECT_EQ(amount, 0) << volume;
    }
    mix.sourceVolume = 640;
    mix.salts.fill(1);
    EXPECT_EQ(Zymora::SaltContribution(mix, VSALT_COUNT, VION_CALCIUM), 0);
    EXPECT_EQ(Zymora::SaltContribution(mix, -1, VION_CALCIUM), 0);
    EXPECT_EQ(Zymora::SaltContribution(mix, VSALT_GYPSUM, VION_SODIUM), 0) << "gypsum carries no sodium";
    EXPECT_EQ(Zymora::MixedIon(mix, VION_COUNT), 0);
    EXPECT_EQ(Zymora::IonDifference(mix, target, -1), 0);
}
