/*
 * Checks that VColourFromRGB reads an int as 0xRRGGBB, blue in the lowest byte: 0x336699 splits
 * into 0x33, 0x66 and 0x99, which is 51, 102 and 153.
 */
#include <gtest/gtest.h>

#include "VLib/gui/theme/VColour.h"

TEST(VColourFromRGB, TakesTheThreeLowBytesAndIsOpaque) {
    struct Case {
        int rgb;
        unsigned char red, green, blue;
    };
    // In -1 every bit is set, so each channel reads 255.
    const Case cases[] = {
        {0x336699, 51, 102, 153},
        {0x7f336699, 51, 102, 153},  // bits above the red byte are ignored
        {-1, 255, 255, 255},
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const wxColour colour = VColourFromRGB(c.rgb);
        EXPECT_EQ(colour.Red(), c.red) << c.rgb;
        EXPECT_EQ(colour.Green(), c.green) << c.rgb;
        EXPECT_EQ(colour.Blue(), c.blue) << c.rgb;
        EXPECT_EQ(colour.Alpha(), wxALPHA_OPAQUE) << c.rgb;
    }
}
