#pragma once

#include <vector>

#include <wx/gdicmn.h>

#include "VLib/core/data/KArrays.h"

// The numbers behind a line chart, without a window: the ranges of both
// axes from the data, the distance between ticks, the ticks themselves and
// where a value lands in a rectangle.
class VGraphScale {
public:
    // The tick distance for a span: 0.1 below 1, then 1, 10, 50 (from 100),
    // 100 (from 250) and 1000 (from 1000).
    static double TickStep(double span);

    // The multiples of `step` above `min` (strictly) and below `max`; none
    // for a step of 0 or less.
    static std::vector<double> Ticks(double min, double step, double max);

    // The ranges of the data: smallest to largest value, reaching down to 0
    // when the axis is "from zero", one unit wide when the ends meet (0 to 1
    // without data); the y range then gets 10 % headroom above its top.
    void ComputeRanges(const KArrayDouble& x, const KArrayDouble& y);
    // Chooses each step that is not positive from its axis's span; a step
    // chosen stays for later data.
    void ChooseSteps();

    std::vector<double> XTicks() const { return Ticks(m_x_min, m_x_step, m_x_max); }
    std::vector<double> YTicks() const { return Ticks(m_y_min, m_y_step, m_y_max); }

    // The pixel of a value in a rectangle, y growing upward from its bottom row.
    wxPoint ValueToPixel(const wxRect& rect, double x, double y) const;

    bool m_x_from_zero = true;
    bool m_y_from_zero = true;
    double m_x_step = -1;  // not set
    double m_y_step = -1;
    double m_x_min = 0;
    double m_x_max = 1;
    double m_y_min = 0;
    double m_y_max = 1.1;
};
