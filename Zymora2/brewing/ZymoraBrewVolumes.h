#pragma once

// The volumes of a brew day, from the batch in the fermenter back to the
// water to draw, and what a boil leaves. Volumes in US fl oz, grain in oz. A
// share of a volume of 0 is 0, never infinite.
namespace Zymora {

// What the water volumes start from.
struct WaterPlan {
    double mashWater = 0;
    double grainWeight = 0;
    double grainAbsorption = 0;  // fl oz the grain holds back per oz
    double tunLoss = 0;          // left in the mash tun
    double kettleWater = 0;      // reaches the kettle outside the mash
    double boilOff = 0;
    double kettleLoss = 0;        // between kettle and fermenter
    double coolingShrinkage = 0;  // percent of the hot wort
    double fermenterWater = 0;    // topped up in the fermenter
    double batch = 0;             // in the fermenter
    double fermenterLoss = 0;
    bool mashed = false;  // false for an extract brew: all water goes into the kettle
};

struct WaterVolumes {
    double absorbed = 0;
    double shrinkage = 0;
    double preBoil = 0;
    double sparge = 0;
    double final = 0;  // after the fermenter loss
    double total = 0;
    double boilOffPercent = 0;  // of the pre-boil volume
};

WaterVolumes BrewWaterVolumes(const WaterPlan& plan);

// What a boil of `volume` at `gravity`, evaporating `percentPerHour` of the
// volume for `minutes`, leaves once cooled by `shrinkagePercent`.
struct BoilResult {
    double perHour = 0;
    double evaporated = 0;
    double shrinkage = 0;
    double final = 0;
    double gravity = 1;  // 1 when nothing is left
};

BoilResult BoilOff(double volume, double gravity, double percentPerHour, double minutes, double shrinkagePercent);

}  // namespace Zymora
