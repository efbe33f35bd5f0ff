/*
 * Works back from the batch in the fermenter to the water a brew day needs, and forward from a
 * boil to what it leaves. In the plan each volume builds on the one before: shrinkage, then
 * pre-boil, then sparge, then total, so the order of the assignments matters.
 */
#include "Zymora2/brewing/ZymoraBrewVolumes.h"

namespace {

// Cooling cannot take all of the wort; a shrinkage of 100 % counts as this.
constexpr double kMostShrinkage = 0.999;

// What cooling takes off a hot volume that cools down to `cooled`.
double ShrinkageBefore(double cooled, double percent) {
    double share = percent / 100;
    if (share == 1)
        share = kMostShrinkage;
    // The percentage is of the hot volume, but only the cooled one is known: at 4 %, 96 fl oz
    // cooled come from 100 hot, and 96 * 0.04 / 0.96 gives the 4 lost.
    return cooled * share / (1 - share);
}

}  // namespace

namespace Zymora {

WaterVolumes BrewWaterVolumes(const WaterPlan& plan) {
    WaterVolumes volumes;
    const double cooled = plan.batch - plan.fermenterWater;
    volumes.absorbed = plan.grainWeight * plan.grainAbsorption;
    volumes.shrinkage = ShrinkageBefore(cooled, plan.coolingShrinkage);
    volumes.preBoil = cooled + plan.kettleLoss + volumes.shrinkage + plan.boilOff;
    volumes.sparge = volumes.preBoil + volumes.absorbed + plan.tunLoss - plan.kettleWater - plan.mashWater;
    volumes.final = plan.batch - plan.fermenterLoss;
    volumes.total = plan.mashed ? plan.fermenterWater + volumes.sparge + plan.mashWater + plan.kettleWater
                                : plan.fermenterWater + volumes.preBoil;
    volumes.boilOffPercent = volumes.preBoil == 0 ? 0 : plan.boilOff * 100 / volumes.preBoil;
    return volumes;
}

BoilResult BoilOff(double volume, double gravity, double percentPerHour, double minutes, double shrinkagePercent) {
    BoilResult boil;
    boil.perHour = volume * percentPerHour / 100;
    // 6000 is 60 minutes times 100 percent: 800 fl oz at 10 % for 90 minutes lose 120.
    boil.evaporated = volume * percentPerHour * minutes / 6000;
    boil.shrinkage = (volume - boil.evaporated) * shrinkagePercent / 100;
    boil.final = volume - boil.evaporated - boil.shrinkage;
    if (boil.final != 0)
        boil.gravity = (gravity - 1) * volume / boil.final + 1;
    return boil;
}

}  // namespace Zymora
