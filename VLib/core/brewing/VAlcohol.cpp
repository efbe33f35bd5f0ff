#include "VLib/core/brewing/VAlcohol.h"

#include <algorithm>

#include "VLib/core/text/VUnits.h"

namespace {

// Plato values of both gravities, the original one never below the final one.
struct Extracts {
    double original;
    double apparent;
};

Extracts ExtractsOf(double og, double fg) {
    const double apparent = VSgToPlato(fg);
    return {std::max(VSgToPlato(og), apparent), apparent};
}

double RealExtractOf(const Extracts& e) { return 0.8192 * e.apparent + 0.1808 * e.original; }

// The same, with an original extract of 0 nudged so that it can divide.
Extracts DivisibleExtractsOf(double og, double fg) {
    Extracts e = ExtractsOf(og, fg);
    if (e.original == 0)
        e.original = 0.0001;
    return e;
}

}  // namespace

double VAlcoholByWeight(double og, double fg) {
    const Extracts e = ExtractsOf(og, fg);
    const double divisor = 2.0665 - 0.010665 * e.original;
    if (divisor <= 0)
        return 0;  // an original gravity near 4, far beyond the fit
    return (e.original - RealExtractOf(e)) / divisor;
}

double VAlcoholByVolume(double og, double fg) { return VAlcoholByWeight(og, fg) * fg / 0.79661; }

double VRealExtract(double og, double fg) { return RealExtractOf(ExtractsOf(og, fg)); }

double VRealAttenuation(double og, double fg) {
    const Extracts e = DivisibleExtractsOf(og, fg);
    return (1 - RealExtractOf(e) / e.original) * 100;
}

double VApparentAttenuation(double og, double fg) {
    const Extracts e = DivisibleExtractsOf(og, fg);
    return (e.original - e.apparent) / e.original * 100;
}

double VCaloriesFromAlcohol(double og, double fg) {
    const double original = std::max(og, fg);
    if (original >= 1.775)
        return 0;  // beyond the fit's pole
    return 1881.22 * fg * (original - fg) / (1.775 - original);
}

double VCaloriesFromExtract(double og, double fg) {
    // Close to water the fit dips below 0.
    const double original = std::max(og, fg);
    return std::max(0.0, 3550 * fg * (0.1808 * original + 0.8192 * fg - 1.0004));
}
