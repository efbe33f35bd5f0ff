#pragma once

#include <cstdint>
#include <vector>

// Owning arrays of chart data. Colours are plain 0xRRGGBB values: the core
// links no GUI library, and the chart turns them into toolkit colours.
using KArrayDouble = std::vector<double>;
using KColor = uint32_t;
using KArrayColor = std::vector<KColor>;

constexpr KColor KRgb(unsigned red, unsigned green, unsigned blue) {
    return ((red & 0xFFu) << 16) | ((green & 0xFFu) << 8) | (blue & 0xFFu);
}
