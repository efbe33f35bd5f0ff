#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "VLib/core/brewing/VLeastSquares.h"

namespace {

// A problem of m rows and n columns with its work space; the matrix has a
// leading dimension one larger than m, as a caller's wider array would.
struct Problem {
    Problem(int rows, int columns, std::vector<double> byColumn, std::vector<double> rhs)
        : m(rows),
          n(columns),
          mda(rows + 1),
          a(mda * columns, 0.0),
          b(std::move(rhs)),
          x(columns, 0.0),
          w(columns, 0.0),
          z(rows, 0.0),
          index(columns, 0) {
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < m; ++i)
                a[i + j * mda] = byColumn[i + j * m];
    }
    void Solve() {
        VSolveNNLS(a.data(), mda, m, n, b.data(), x.data(), residual, w.data(), z.data(), index.data(), mode);
    }

    int m;
    int n;
    int mda;
    std::vector<double> a;
    std::vector<double> b;
    std::vector<double> x;
    std::vector<double> w;
    std::vector<double> z;
    std::vector<int> index;
    double residual = -1;
    int mode = 0;
};

}  // namespace

TEST(VLeastSquares, NonNegativeSolutionWithItsResidualAndDual) {
    // Minimise (x1 - 1)^2 + (x2 + 1)^2 + (x1 + x2)^2 over x >= 0: x2 stays 0
    // and x1 = 0.5, leaving the residual (0.5, -1, -0.5).
    Problem p(3, 2, {1, 0, 1, 0, 1, 1}, {1, -1, 0});
    p.Solve();
    EXPECT_EQ(p.mode, VNNLS_SOLVED);
    EXPECT_NEAR(p.x[0], 0.5, 1e-12);
    EXPECT_EQ(p.x[1], 0);
    EXPECT_NEAR(p.residual, std::sqrt(1.5), 1e-12);
    EXPECT_NEAR(p.w[0], 0, 1e-12);
    EXPECT_NEAR(p.w[1], -1.5, 1e-12);
}

TEST(VLeastSquares, SolvesAnExactSystemAndDropsAColumnThatTurnsNegative) {
    // b = A (2, 3) exactly.
    Problem exact(3, 2, {1, 2, 0, 0, 1, 1}, {2, 7, 3});
    exact.Solve();
    EXPECT_EQ(exact.mode, VNNLS_SOLVED);
    EXPECT_NEAR(exact.x[0], 2, 1e-12);
    EXPECT_NEAR(exact.x[1], 3, 1e-12);
    EXPECT_NEAR(exact.residual, 0, 1e-12);
    // Column 0 fits b best alone, but with column 1 freed as well the exact
    // solution (-1, 20) is infeasible: column 0 must go back to 0, leaving
    // x1 = 15 and the residual (-0.5, 0.5, 0).
    Problem dropped(3, 2, {1, 0, 0, 0.1, 0.1, 0}, {1, 2, 0});
    dropped.Solve();
    EXPECT_EQ(dropped.mode, VNNLS_SOLVED);
    EXPECT_EQ(dropped.x[0], 0);
    EXPECT_NEAR(dropped.x[1], 15, 1e-12);
    EXPECT_NEAR(dropped.residual, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(dropped.w[0], -0.5, 1e-12);
}

TEST(VLeastSquares, NoRowsOrNoColumnsComputeNothing) {
    for (const auto& [m, n] : {std::pair{0, 2}, std::pair{3, 0}, std::pair{-1, 2}}) {
        std::vector<double> a(6, 1.0), b(3, 1.0), x(2, 7.0), w(2, 0.0), z(3, 0.0);
        std::vector<int> index(2, 0);
        double residual = -1;
        int mode = 0;
        VSolveNNLS(a.data(), 3, m, n, b.data(), x.data(), residual, w.data(), z.data(), index.data(), mode);
        EXPECT_EQ(mode, VNNLS_BAD_DIMENSIONS) << m << " x " << n;
        EXPECT_EQ(x, std::vector<double>(2, 7.0));
        EXPECT_EQ(residual, -1);
    }
}

TEST(VLeastSquares, GivensRotationTakesThePairToItsLength) {
    struct Case {
        double a, b, cosine, sine, radius;
    } cases[] = {{3, 4, 0.6, 0.8, 5}, {-4, 3, -0.8, 0.6, 5}, {4, -3, 0.8, -0.6, 5}, {0, -2, 0, -1, 2}, {0, 0, 0, 1, 0}};
    for (const Case& c : cases) {
        double cosine = 9, sine = 9, radius = 9;
        VGivens(c.a, c.b, cosine, sine, radius);
        EXPECT_NEAR(cosine, c.cosine, 1e-15) << c.a << ", " << c.b;
        EXPECT_NEAR(sine, c.sine, 1e-15) << c.a << ", " << c.b;
        EXPECT_NEAR(radius, c.radius, 1e-15) << c.a << ", " << c.b;
        EXPECT_NEAR(-sine * c.a + cosine * c.b, 0, 1e-15) << "the second element vanishes";
    }
    EXPECT_EQ(VCopySign(-2, 0), 2);
    EXPECT_EQ(VCopySign(2, -0.5), -2);
}

TEST(VLeastSquares, HouseholderZeroesTheTailAndKeepsLengths) {
    // u = (1, 2, 2): a reflection of length 3 into element 0; applied to u
    // itself (a copy) and to another vector, whose length it keeps.
    double u[] = {1, 2, 2};
    double up = 0;
    double vectors[] = {1, 2, 2, 0, 3, 4};
    VHouseholder(1, 0, 1, 3, u, up, vectors, 3, 2);
    EXPECT_NEAR(std::fabs(u[0]), 3, 1e-15);
    EXPECT_NEAR(vectors[0], u[0], 1e-15);
    EXPECT_NEAR(vectors[1], 0, 1e-15);
    EXPECT_NEAR(vectors[2], 0, 1e-15);
    EXPECT_NEAR(std::hypot(vectors[3], std::hypot(vectors[4], vectors[5])), 5, 1e-14);
    // Applied again (mode 2) it gives the vector back: a reflection.
    VHouseholder(2, 0, 1, 3, u, up, vectors + 3, 3, 1);
    EXPECT_NEAR(vectors[3], 0, 1e-14);
    EXPECT_NEAR(vectors[4], 3, 1e-14);
    EXPECT_NEAR(vectors[5], 4, 1e-14);
}
