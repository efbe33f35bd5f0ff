/*
 * Checks the solver that picks salt doses to bring about wanted ion changes, with no dose below 0.
 * Simple cases are compared with known doses; the others are judged by the remaining error, which
 * the helpers work out from the salt table independently of the solver. Shortfall gives what is
 * still missing per ion, Norm its size and Dual what more of a salt would gain.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "VLib/core/brewing/VSaltSolver.h"

namespace {

using Ions = std::array<double, VION_COUNT>;
using Doses = std::array<double, VSALT_COUNT>;

// The doses start at -1, a value no valid answer has, so an entry that the solver fails to write
// is noticed by the tests.
Doses Solve(Ions changes) {
    Doses doses;
    doses.fill(-1);
    VSolveSaltAdditions(changes.data(), doses.data());
    return doses;
}

// The ion changes that the doses give short of the wanted ones.
Ions Shortfall(const Ions& wanted, const Doses& doses) {
    // A positive rest is an ion still lacking, a negative one an overshoot.
    Ions left = wanted;
    for (int ion = 0; ion < VION_COUNT; ++ion)
        for (int salt = 0; salt < VSALT_COUNT; ++salt)
            left[ion] -= VSaltIonPpm(salt, ion) * doses[salt];
    return left;
}

double Norm(const Ions& ions) {
    double sum = 0;
    for (double value : ions)
        sum += value * value;
    return std::sqrt(sum);
}

// How much a little more of the salt would lower the squared error (half its
// gradient): the dual value of the salt.
double Dual(int salt, const Ions& shortfall) {
    double sum = 0;
    for (int ion = 0; ion < VION_COUNT; ++ion)
        sum += VSaltIonPpm(salt, ion) * shortfall[ion];
    return sum;
}

// The least error one salt alone can reach.
double BestSingleSaltResidual(const Ions& wanted) {
    // Starts from the error with no salt at all, so the result is never worse than doing nothing.
    double best = Norm(wanted);
    for (int salt = 0; salt < VSALT_COUNT; ++salt) {
        Doses doses{};
        double squared = 0;
        for (int ion = 0; ion < VION_COUNT; ++ion)
            squared += VSaltIonPpm(salt, ion) * VSaltIonPpm(salt, ion);
        // The best dose of one salt is the projection of the wanted changes on its ions, held at 0
        // because salt cannot be taken out. For Ca 61.5 and 147.4 in the fourth place, salt 0
        // gives equal sums above and below the line, thus dose 1 and no error.
        doses[salt] = std::max(0.0, Dual(salt, wanted) / squared);
        best = std::min(best, Norm(Shortfall(wanted, doses)));
    }
    return best;
}

}  // namespace

// The wanted changes are multiples of one salt's row in the table: 144 and 380 are twice 72 and
// 190, hence the dose of 2.
TEST(VSaltSolver, ChangesThatOneSaltMakesExactlyNeedOnlyThatSalt) {
    const struct {
        Ions changes;
        Doses doses;
    } cases[] = {
        {{61.5, 0, 0, 147.4, 0, 0}, {1, 0, 0, 0, 0, 0}},
        {{0, 0, 103.9, 0, 165, 0}, {0, 1, 0, 0, 0, 0}},
        {{0, 0, 144, 0, 0, 380}, {0, 0, 0, 0, 2, 0}},
        {{-10, -10, -10, -10, -10, -10}, {0, 0, 0, 0, 0, 0}},  // softer water needs nothing
        {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const Doses doses = Solve(c.changes);
        for (int salt = 0; salt < VSALT_COUNT; ++salt)
            EXPECT_NEAR(doses[salt], c.doses[salt], 1e-9) << "salt " << salt << " for Ca " << c.changes[0];
    }
}

// With no salt the error would be sqrt(16600), about 128.8; the best mix brings it down to 3.760.
// The doses are written to four decimals, hence the tolerance of 0.0005.
TEST(VSaltSolver, ChangesNoMixReachesGetTheLeastSquaredError) {
    const Ions wanted{50, 10, 20, 100, 60, 0};
    const Doses doses = Solve(wanted);
    const Doses expected{0.4862, 0.1786, 0.2816, 0.2468, 0, 0.0068};
    for (int salt = 0; salt < VSALT_COUNT; ++salt)
        EXPECT_NEAR(doses[salt], expected[salt], 0.0005) << "salt " << salt;
    EXPECT_NEAR(Norm(Shortfall(wanted, doses)), 3.760, 0.001);
}

// Needs no expected doses: least squares with doses of at least 0 is a convex problem, so an
// answer that meets these conditions has the least error possible. The comparison with 0 is exact
// and relies on the solver leaving an unused salt at exactly 0.
TEST(VSaltSolver, EveryAnswerMeetsTheOptimalityConditions) {
    const Ions cases[] = {
        {30, 5, 10, 50, 40, 50},    {100, 0, 0, 0, 200, 0}, {0, 20, 0, 80, 0, 0},
        {-20, 15, 30, 10, -5, 100}, {5, 40, 0, 0, 0, 0},    {80, 2, 60, 300, 30, 120},
    };
    for (const Ions& wanted : cases) {
        const Doses doses = Solve(wanted);
        const Ions shortfall = Shortfall(wanted, doses);
        for (int salt = 0; salt < VSALT_COUNT; ++salt) {
            SCOPED_TRACE(testing::Message() << "salt " << salt << " for Ca " << wanted[0]);
            EXPECT_GE(doses[salt], 0);
            // No salt left out would lower the error; no salt used could
            // lower it by a change of its dose.
            if (doses[salt] == 0)
                EXPECT_LE(Dual(salt, shortfall), 1e-6);
            else
                EXPECT_NEAR(Dual(salt, shortfall), 0, 1e-6);
        }
        // A mix may use any single salt, so it cannot do worse than the best of them; the small
        // margin is for rounding.
        EXPECT_LE(Norm(shortfall), BestSingleSaltResidual(wanted) + 1e-9) << "Ca " << wanted[0];
    }
}

// VSALT_COUNT is one past the last salt and -1 lies before the first ion, so both ends of the
// range are tried.
TEST(VSaltSolver, SaltIonTableAnswersZeroOutsideIt) {
    EXPECT_EQ(VSaltIonPpm(VSALT_CHALK, VION_BICARBONATE), 158.4);
    EXPECT_EQ(VSaltIonPpm(VSALT_EPSOM, VION_MAGNESIUM), 26.1);
    EXPECT_EQ(VSaltIonPpm(VSALT_COUNT, VION_CALCIUM), 0);
    EXPECT_EQ(VSaltIonPpm(VSALT_GYPSUM, -1), 0);
}
