#include <gtest/gtest.h>

#include <wx/image.h>

#include "VLib/core/store/VPaths.h"

// The picture the build draws for the splash window carries the gauge that
// the window lays over it at (50, 200), 412 x 24, on a plain band.
TEST(SplashPicture, TheBuildsSplashLoadsAndLeavesTheGaugesBandPlain) {
    const wxImage image(VPaths::WithSeparator(VPaths::ResourcesFolder()) + "Splash.png");
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetSize(), wxSize(512, 256));
    for (int y = 200; y < 224; ++y)
        for (int x = 50; x < 462; ++x)
            ASSERT_TRUE(image.GetRed(x, y) == image.GetRed(50, y) && image.GetGreen(x, y) == image.GetGreen(50, y) &&
                        image.GetBlue(x, y) == image.GetBlue(50, y))
                << x << ", " << y;
}
