#include "Zymora2/brewing/ZymoraBitterness.h"

#include <algorithm>
#include <cmath>

#include "VLib/core/resources/VOptionLookup.h"
#include "Zymora2/common/ZYOptionIds.h"

namespace {

// IBU = utilisation x alpha (%) x oz x kMgPerLitre / gallons: 1 / 0.0134, about
// the mg per litre of one percent of an ounce per gallon.
constexpr double kMgPerLitre = 74.62686567164178;

bool NoBitterness(double amount, double alpha, double minutes, double gallons) {
    return amount <= 0 || minutes <= 0 || alpha < 0 || gallons <= 0;
}

// The IBU of hops taken up at the utilisation (a fraction).
double BitternessAt(double utilization, double amount, double alpha, double minutes, double gallons) {
    if (NoBitterness(amount, alpha, minutes, gallons))
        return 0;
    return utilization * alpha * amount * kMgPerLitre / gallons;
}

// The amount for a target from the IBU one ounce gives; 0 where that is none.
double AmountFor(double targetIbu, double ibuPerOunce) {
    return targetIbu > 0 && ibuPerOunce > 0 ? targetIbu / ibuPerOunce : 0;
}

// Whole minutes, held to a range that no table goes beyond.
int WholeMinutes(double minutes) { return static_cast<int>(std::clamp(std::floor(minutes), -1.0, 1000.0)); }

// Stronger worts take up less bitterness.
double RagerGravityAdjustment(double gravity) { return gravity <= 1.050 ? 1 : (gravity - 1.050) / 0.2 + 1; }

double RagerRoundedUtilization(double minutes) { return Zymora::RagerUtilization(WholeMinutes(minutes + 0.5)); }

// Garetz's utilisation in percent by boil time, in steps of five minutes.
double GaretzUtilization(double minutes) {
    static const double kSteps[] = {0, 0, 2, 5, 8, 11, 14, 16, 18, 19, 20, 21, 22, 23, 23};
    const int afterFirst = WholeMinutes(minutes) - 1;
    return kSteps[afterFirst > 74 ? 14 : std::max(afterFirst, 0) / 5];
}

}  // namespace

namespace Zymora {

double TinsethUtilization(double minutes, double gravity) {
    return 1.65 * std::pow(0.000125, gravity - 1) * (1 - std::exp(-0.04 * minutes)) / 4.15;
}

double TinsethIBU(double amount, double alpha, double minutes, double gravity, double gallons) {
    return BitternessAt(TinsethUtilization(minutes, gravity), amount, alpha, minutes, gallons);
}

double TinsethHopAmount(double targetIbu, double alpha, double minutes, double gravity, double gallons) {
    return AmountFor(targetIbu, TinsethIBU(1, alpha, minutes, gravity, gallons));
}

double AromaUtilization(double minutes, double gravity) {
    return TinsethUtilization(minutes, gravity) * VOptionDouble(OPT_AROMA_HOP_UTIL) / 100;
}

double AromaIBU(double amount, double alpha, double minutes, double gravity, double gallons) {
    return BitternessAt(AromaUtilization(minutes, gravity), amount, alpha, minutes, gallons);
}

double AromaHopAmount(double targetIbu, double alpha, double minutes, double gravity, double gallons) {
    return AmountFor(targetIbu, AromaIBU(1, alpha, minutes, gravity, gallons));
}

double RagerUtilization(int minutes) {
    struct Step {
        int below;
        double utilization;
    };
    static const Step kSteps[] = {{6, 0.05},   {11, 0.06},  {16, 0.08},  {21, 0.101}, {26, 0.121}, {31, 0.153},
                                  {36, 0.188}, {41, 0.228}, {46, 0.269}, {51, 0.281}, {56, 0.291}};
    if (minutes <= 0)
        return 0;
    for (const Step& step : kSteps)
        if (minutes < step.below)
            return step.utilization;
    return 0.30;
}

double RagerIBU(double amount, double alpha, double minutes, double gravity, double gallons) {
    const double utilization = RagerRoundedUtilization(minutes) / RagerGravityAdjustment(gravity);
    return BitternessAt(utilization, amount, alpha, minutes, gallons);
}

double RagerHopAmount(double targetIbu, double alpha, double minutes, double gravity, double gallons) {
    return AmountFor(targetIbu, RagerIBU(1, alpha, minutes, gravity, gallons));
}

double GaretzIBU(double amount, double alpha, double minutes, double gravity, double gallons, double finalGallons) {
    if (NoBitterness(amount, alpha, minutes, gallons))
        return 0;
    const double concentration = gallons / (finalGallons == 0 ? 0.01 : finalGallons);
    const double gravityFactor = ((gravity - 1) * concentration + 1 - 1.05) * 5 + 1;
    const double bitterness = alpha * GaretzUtilization(minutes) * amount * 0.749;
    // The hopping-rate factor depends on the bitterness itself: iterate to a
    // fixed point. Far past any real hopping rate it converges slowly, and an
    // impossible gravity (below 0.85) can keep it from converging at all.
    double ibu = 50;
    double previous = 1;
    for (int step = 0; step < 100000 && std::fabs(previous - ibu) > 0.05; ++step) {
        double hoppingRate = (concentration * ibu / 260 + 1) * gravityFactor * 1.02;
        if (hoppingRate == 0)
            hoppingRate = 0.0001;
        previous = ibu;
        ibu = bitterness / (hoppingRate * gallons);
    }
    return ibu;
}

double GaretzHopAmount(double targetIbu, double alpha, double minutes, double gravity, double gallons) {
    constexpr double kTolerance = 0.05;
    double low = 0;
    double high = 1000000;
    if (targetIbu <= 0 || GaretzIBU(high, alpha, minutes, gravity, gallons, gallons) < targetIbu - kTolerance)
        return 0;
    double amount = 500;
    for (int halving = 0; halving < 100 && low < high; ++halving) {
        const double ibu = GaretzIBU(amount, alpha, minutes, gravity, gallons, gallons);
        if (std::fabs(ibu - targetIbu) <= kTolerance)
            break;
        if (ibu <= targetIbu)
            low = amount;
        else
            high = amount;
        amount = low + (high - low) / 2;
    }
    return amount;
}

}  // namespace Zymora
