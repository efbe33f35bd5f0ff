#pragma once

// A source water with brewing salts mixed with a dilution water: the ppm each
// salt adds, the ions of the mix, how far they are from a target, and the
// salts that come closest to it. Ions and salts in the order of VIon and
// VSalt; volumes in US fl oz, salts in oz, ions in ppm. A result the inputs
// cannot give (no water at all) is 0, never infinite.

#include <array>

#include "VLib/core/brewing/VSaltSolver.h"

namespace Zymora {

using IonProfile = std::array<double, VION_COUNT>;
using SaltAmounts = std::array<double, VSALT_COUNT>;

struct WaterMix {
    double sourceVolume = 0;  // the water the salts go into
    double dilutionVolume = 0;
    IonProfile source{};
    IonProfile dilution{};
    SaltAmounts salts{};
};

// Ppm of the ion that the salt adds to the source water. A source without
// volume counts as 0.01 gallons, so that the figure stays finite.
double SaltContribution(const WaterMix& mix, int salt, int ion);

// The ion of the source water with its salts, mixed with the dilution water.
double MixedIon(const WaterMix& mix, int ion);

// The mixed ion minus the target's: positive where the mix has more.
double IonDifference(const WaterMix& mix, const IonProfile& target, int ion);

// The salts to add to the source water that bring the mix, dilution water
// included, closest to the target: least squares, never negative; the mix's
// own salts are left out.
SaltAmounts SolveSalts(const WaterMix& mix, const IonProfile& target);

}  // namespace Zymora
