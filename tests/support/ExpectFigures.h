#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <gtest/gtest.h>

// A table of computed figures: each within its absolute tolerance, or, when
// it gives none, within 1e-4 of the expected value (relative).
struct Figure {
    const char* what;
    double actual;
    double expected;
    double tolerance = 0;
};

inline void ExpectFigures(std::initializer_list<Figure> figures) {
    for (const Figure& figure : figures) {
        const double tolerance =
            figure.tolerance > 0 ? figure.tolerance : std::max(1e-4 * std::fabs(figure.expected), 1e-12);
        EXPECT_NEAR(figure.actual, figure.expected, tolerance) << figure.what;
    }
}
