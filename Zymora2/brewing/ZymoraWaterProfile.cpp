#include "Zymora2/brewing/ZymoraWaterProfile.h"

#include "VLib/core/text/VUnits.h"

namespace Zymora {

namespace {

constexpr double kFlOzPerGallon = 128;
constexpr double kGallonsOfNoWater = 0.01;

// Source and dilution ppm in proportion to their volumes.
double Blend(const WaterMix& mix, double sourcePpm, double dilutionPpm) {
    const double total = mix.sourceVolume + mix.dilutionVolume;
    if (total <= 0)
        return 0;
    return (sourcePpm * mix.sourceVolume + dilutionPpm * mix.dilutionVolume) / total;
}

}  // namespace

double SaltContribution(const WaterMix& mix, int salt, int ion) {
    if (salt < 0 || salt >= VSALT_COUNT)
        return 0;
    double gallons = mix.sourceVolume / kFlOzPerGallon;
    if (gallons <= 0)
        gallons = kGallonsOfNoWater;
    const double grams = VConvertWeight(UNIT_OZ, UNIT_G, mix.salts[static_cast<size_t>(salt)]);
    return grams * VSaltIonPpm(salt, ion) / gallons;
}

double MixedIon(const WaterMix& mix, int ion) {
    if (ion < 0 || ion >= VION_COUNT)
        return 0;
    double withSalts = mix.source[static_cast<size_t>(ion)];
    for (int salt = 0; salt < VSALT_COUNT; ++salt)
        withSalts += SaltContribution(mix, salt, ion);
    return Blend(mix, withSalts, mix.dilution[static_cast<size_t>(ion)]);
}

double IonDifference(const WaterMix& mix, const IonProfile& target, int ion) {
    if (ion < 0 || ion >= VION_COUNT)
        return 0;
    return MixedIon(mix, ion) - target[static_cast<size_t>(ion)];
}

SaltAmounts SolveSalts(const WaterMix& mix, const IonProfile& target) {
    double changes[VION_COUNT];
    for (int ion = 0; ion < VION_COUNT; ++ion) {
        const auto i = static_cast<size_t>(ion);
        changes[ion] = target[i] - Blend(mix, mix.source[i], mix.dilution[i]);
    }
    double gramsPerGallon[VSALT_COUNT] = {};
    VSolveSaltAdditions(changes, gramsPerGallon);
    // The salts go into the source water, but the dilution water thins them
    // out: the doses are per gallon of the whole mix. A source of no volume
    // takes no salt.
    const double total = mix.sourceVolume + mix.dilutionVolume;
    const double gallons = mix.sourceVolume > 0 && total > 0 ? total / kFlOzPerGallon : 0;
    SaltAmounts amounts{};
    for (int salt = 0; salt < VSALT_COUNT; ++salt)
        amounts[static_cast<size_t>(salt)] = VConvertWeight(UNIT_G, UNIT_OZ, gramsPerGallon[salt]) * gallons;
    return amounts;
}

}  // namespace Zymora
