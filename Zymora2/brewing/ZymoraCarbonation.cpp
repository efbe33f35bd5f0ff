#include "Zymora2/brewing/ZymoraCarbonation.h"

#include <algorithm>

#include "VLib/core/text/VUnits.h"

namespace {

// The fits hold from freezing up.
double FitTemperature(double temperature) { return std::max(temperature, 32.0); }

}  // namespace

namespace Zymora {

double KegPressure(double volumes, double temperature) {
    const double t = FitTemperature(temperature);
    const double psi = -16.6999 - 0.0101059 * t + 0.00116512 * t * t + 0.173354 * t * volumes + 4.24267 * volumes -
                       0.0684226 * volumes * volumes;
    return std::max(psi, 0.0);
}

double PrimingSugar(bool dryExtract, double volumes, double temperature, double gallons) {
    const double t = FitTemperature(temperature);
    // Wanted volumes less those still dissolved in the beer at its temperature.
    const double missing = volumes - 3.0378 + 0.050062 * t - 0.00026555 * t * t;
    double grams = std::max(15.195 * gallons * missing, 0.0);
    if (dryExtract)
        grams *= 1.538;  // dry extract ferments less completely than corn sugar
    return VConvertWeight(UNIT_G, UNIT_OZ, grams);
}

}  // namespace Zymora
