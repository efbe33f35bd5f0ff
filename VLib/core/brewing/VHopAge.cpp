#include "VLib/core/brewing/VHopAge.h"

#include <algorithm>
#include <cmath>

double VAgedHopAlpha(double alpha, double lossPercent, double temperature, double days, double storageFactor) {
    // A total loss would make the decay rate infinite.
    const double loss = std::min(lossPercent, 99.0);
    const double ratePerDay = std::log(1 - loss / 100) / 180;
    // The decay halves for every 27 F below 68 F and doubles for every 27 F above.
    const double temperatureFactor = std::pow(0.5, (68 - temperature) / 27);
    return alpha * std::exp(ratePerDay * temperatureFactor * days * storageFactor);
}
