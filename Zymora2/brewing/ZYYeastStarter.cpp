#include "Zymora2/brewing/ZYYeastStarter.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"

namespace {

// Growth of a starter by the inoculation rate (million cells per ml), from
// the lightest growth at the richest inoculation down.
struct GrowthRow {
    double rate;
    double growth;
};
constexpr GrowthRow kGrowth[] = {{200, 1.12}, {125, 1.38}, {100, 1.52}, {67, 1.81},
                                 {50, 2.05},  {25, 2.76},  {13, 4.0},   {5, 6.0}};
constexpr double kRichestRate = 200;
constexpr double kLeanestRate = 5;
constexpr double kLargestGrowth = 6;

double Interpolate(double x, double x0, double y0, double x1, double y1) {
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

// The inoculation rate at which a starter grows by `growth`.
double InoculationRateFor(double growth) {
    if (growth <= 1)
        return kRichestRate;
    const GrowthRow* row = std::find_if(std::begin(kGrowth), std::end(kGrowth),
                                        [growth](const GrowthRow& r) { return r.growth > growth; });
    if (row == std::begin(kGrowth))
        return kRichestRate;
    if (row == std::end(kGrowth))
        return kLeanestRate;
    const GrowthRow& before = *(row - 1);
    return Interpolate(growth, row->growth, row->rate, before.growth, before.rate);
}

// Cells per pack as a divisor: 0 or less counts as 1.
double UsableCellsPerPack(double cellsPerPack) { return cellsPerPack <= 0 ? 1 : cellsPerPack; }

}  // namespace

double WholePacks(double cells, double cellsPerPack) {
    // Only a share of floating-point noise is no share.
    constexpr double kRoundingNoise = 1e-6;
    const double packs = std::ceil(cells / UsableCellsPerPack(cellsPerPack) - kRoundingNoise);
    return packs > 0 ? packs : 0;
}

double PitchRateOfBeerType(int beerType) {
    switch (beerType) {
    case 1:
        return VOptionDouble(OPT_PITCH_RATE_BEER_TYPE_1);
    case 2:
        return VOptionDouble(OPT_PITCH_RATE_BEER_TYPE_2);
    default:
        return VOptionDouble(OPT_PITCH_RATE_BEER_TYPE_0);
    }
}

double YeastCellsNeeded(double pitchRate, double wortVolume, double gravity) {
    return pitchRate * VConvertVolume(UNIT_FL_OZ, UNIT_L, wortVolume) * VSgToPlato(gravity);
}

double YeastGrowthFactor(double inoculationRate) {
    if (inoculationRate <= 0)
        return 0;
    if (inoculationRate <= kLeanestRate)
        return kLargestGrowth;
    if (inoculationRate > kRichestRate)
        return 1.05;
    // The first row below the rate, and the one above it.
    const GrowthRow* row = std::find_if(std::begin(kGrowth) + 1, std::end(kGrowth),
                                        [inoculationRate](const GrowthRow& r) { return r.rate < inoculationRate; });
    const GrowthRow& before = *(row - 1);
    return Interpolate(inoculationRate, before.rate, before.growth, row->rate, row->growth);
}

double StarterPackCount(bool stirPlate, double cellsNeeded, double cellsPerPack) {
    double growth = VOptionDouble(OPT_STARTER_GROWTH);
    if (stirPlate)
        growth = std::min(kLargestGrowth, (growth - 1) * VOptionDouble(OPT_STIR_PLATE_FACTOR) + 1);
    if (cellsPerPack > cellsNeeded)
        return 1;
    if (growth <= 0)
        growth = 1.2;
    // Growth options far above any real starter would round to no pack.
    return std::max(WholePacks(cellsNeeded, UsableCellsPerPack(cellsPerPack) * growth), 1.0);
}

double StarterVolume(double requiredGrowth, double cellsPerPack, double packs) {
    const double cells = cellsPerPack * packs;
    return VConvertVolume(UNIT_L, UNIT_FL_OZ, cells / InoculationRateFor(requiredGrowth));
}

double StarterPlan(bool stirPlate, double& packs, double cellsNeeded, double cellsPerPack) {
    if (cellsPerPack > cellsNeeded) {
        packs = 1;
        return 0;
    }
    packs = StarterPackCount(stirPlate, cellsNeeded, cellsPerPack);
    const double perPack = UsableCellsPerPack(cellsPerPack);
    double growth = cellsNeeded / (packs * perPack);
    const double stirFactor = VOptionDouble(OPT_STIR_PLATE_FACTOR);
    // The stir plate's share of the growth; a factor of 0 or less adds none.
    if (stirPlate && stirFactor > 0)
        growth = (growth - 1) / stirFactor + 1;
    return StarterVolume(growth, perPack, packs);
}
