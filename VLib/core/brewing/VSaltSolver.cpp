#include "VLib/core/brewing/VSaltSolver.h"

#include <array>

#include "VLib/core/brewing/VLeastSquares.h"

namespace {

using SaltMatrix = std::array<double, VION_COUNT * VSALT_COUNT>;

// Column by column: one salt per row below, its ions across (Ca, Mg, Na, SO4,
// Cl, HCO3).
// clang-format off
constexpr SaltMatrix kSaltIons = {
    61.5,  0,    0,     147.4, 0,     0,      // gypsum
    0,     0,    103.9, 0,     165.0, 0,      // table salt
    0,     26.1, 0,     103.0, 0,     0,      // Epsom salt
    72.0,  0,    0,     0,     127.4, 0,      // calcium chloride
    0,     0,    72.0,  0,     0,     190.0,  // baking soda
    105.8, 0,    0,     0,     0,     158.4,  // chalk
};
// clang-format on

}  // namespace

double VSaltIonPpm(int salt, int ion) {
    if (salt < 0 || salt >= VSALT_COUNT || ion < 0 || ion >= VION_COUNT)
        return 0;
    return kSaltIons[ion + salt * VION_COUNT];
}

void VSolveSaltAdditions(double ionChanges[VION_COUNT], double doses[VSALT_COUNT]) {
    // The solver transforms its matrix in place.
    SaltMatrix matrix = kSaltIons;
    std::array<double, VSALT_COUNT> dual{};
    std::array<double, VION_COUNT> work{};
    std::array<int, VSALT_COUNT> index{};
    double residualNorm = 0;
    int mode = 0;
    VSolveNNLS(matrix.data(), VION_COUNT, VION_COUNT, VSALT_COUNT, ionChanges, doses, residualNorm, dual.data(),
               work.data(), index.data(), mode);
}
