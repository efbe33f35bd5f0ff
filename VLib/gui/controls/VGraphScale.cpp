/*
 * Works out a chart's axes from its data. ComputeRanges has to run before ChooseSteps, and both
 * before ticks or pixels are asked for. RangeOf widens a range whose ends meet because
 * ValueToPixel divides by the span.
 */
#include "VLib/gui/controls/VGraphScale.h"

#include <algorithm>
#include <cmath>

namespace {

struct Range {
    double min;
    double max;
};

Range RangeOf(const KArrayDouble& values, bool fromZero) {
    if (values.empty())
        return {0, 1};
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    Range range{*low, *high};
    if (fromZero)
        range.min = std::min(range.min, 0.0);
    if (range.max == range.min)
        range.max = range.min + 1;
    return range;
}

// Ticks closer than this share of a step to an end count as at the end.
constexpr double kEndTolerance = 1e-9;

}  // namespace

double VGraphScale::TickStep(double span) {
    if (span < 1)
        return 0.1;
    if (span < 10)
        return 1;
    if (span < 100)
        return 10;
    if (span < 250)
        return 50;
    if (span < 1000)
        return 100;
    return 1000;
}

std::vector<double> VGraphScale::Ticks(double min, double step, double max) {
    std::vector<double> ticks;
    // Negated so that a NaN step yields no ticks either.
    if (!(step > 0))
        return ticks;
    const double slack = step * kEndTolerance;
    double index = std::floor(min / step) + 1;
    // Rounding can put the first multiple on min itself: 0.3 / 0.1 comes out just under 3, so the
    // index becomes 3 and its tick 0.3 again; the slack moves it on to 4.
    if (index * step <= min + slack)
        ++index;
    // Each tick is multiplied out afresh, so rounding errors do not add up.
    for (double tick = index * step; tick < max - slack; tick = ++index * step)
        ticks.push_back(tick);
    return ticks;
}

void VGraphScale::ComputeRanges(const KArrayDouble& x, const KArrayDouble& y) {
    const Range xRange = RangeOf(x, m_x_from_zero);
    m_x_min = xRange.min;
    m_x_max = xRange.max;
    const Range yRange = RangeOf(y, m_y_from_zero);
    m_y_min = yRange.min;
    // Headroom above the top, also when the top lies below 0.
    m_y_max = yRange.max + std::fabs(yRange.max) * 0.1;
}

void VGraphScale::ChooseSteps() {
    if (!(m_x_step > 0))
        m_x_step = TickStep(m_x_max - m_x_min);
    if (!(m_y_step > 0))
        m_y_step = TickStep(m_y_max - m_y_min);
}

wxPoint VGraphScale::ValueToPixel(const wxRect& rect, double x, double y) const {
    const double px = rect.x + rect.width * (x - m_x_min) / (m_x_max - m_x_min) + 0.49;
    // Adding 0.49 before the cast rounds to the nearest pixel. In 100 rows from 0, with a range of
    // 0 to 10, the value 0 lands on row 99 and 5 on row 49.
    const double py = rect.y + rect.height - 1 - rect.height * (y - m_y_min) / (m_y_max - m_y_min) + 0.49;
    return wxPoint(static_cast<int>(px), static_cast<int>(py));
}
