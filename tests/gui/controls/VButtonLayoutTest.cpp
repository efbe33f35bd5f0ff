/*
 * Checks the button's size and layout arithmetic without a window: VButtonBestSize turns a style
 * and two content sizes into a size, and VLayoutButton then places the parts within that same
 * size.
 */
#include <gtest/gtest.h>

#include "VLib/gui/controls/VButtonLayout.h"

TEST(VButtonLayout, BestSizeAndPartsForEachLabelPosition) {
    struct Case {
        long style;
        wxSize bitmap, label, best;
        wxPoint bitmapAt, labelAt;
        wxRect arrow;
    };
    // In the first row 4 + 16 + 4 puts the arrow at x 24, and its 10 pixels plus a 4 pixel edge
    // make 38. In the fifth the label is the wider part, so the width is 40 + 8 = 48 and the
    // bitmap is centred at (48 - 32) / 2 = 8.
    const Case cases[] = {
        {VBUTTON_SPLIT, {16, 16}, {0, 0}, {38, 24}, {4, 4}, {23, 12}, {24, 0, 10, 24}},
        {VBUTTON_SPLIT, {24, 24}, {0, 0}, {52, 32}, {4, 4}, {31, 16}, {32, 0, 16, 32}},
        {VBUTTON_LABEL_BELOW, {32, 32}, {0, 0}, {40, 40}, {4, 4}, {20, 39}, {40, 0, 0, 40}},
        {VBUTTON_LABEL_RIGHT | VBUTTON_SPLIT, {16, 16}, {30, 15}, {76, 24}, {4, 4}, {23, 4}, {56, 0, 10, 24}},
        {VBUTTON_LABEL_BELOW, {32, 32}, {40, 15}, {48, 59}, {8, 4}, {4, 39}, {48, 0, 0, 59}},
        {VBUTTON_PUSH, {0, 0}, {30, 15}, {38, 23}, {4, 11}, {4, 4}, {37, 0, 0, 23}},
    };
    for (const Case& c : cases) {
        const wxSize best = VButtonBestSize(c.style, c.bitmap, c.label);
        EXPECT_EQ(best, c.best) << std::hex << c.style << std::dec << " " << c.bitmap.x << " " << c.label.x;
        const VButtonParts parts = VLayoutButton(c.style, best, c.bitmap, c.label);
        EXPECT_EQ(parts.bitmap, wxRect(c.bitmapAt, c.bitmap)) << std::hex << c.style;
        EXPECT_EQ(parts.label, wxRect(c.labelAt, c.label)) << std::hex << c.style;
        EXPECT_EQ(parts.arrow, c.arrow) << std::hex << c.style;
    }
}
