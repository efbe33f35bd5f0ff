/*
 * Checks how a window is fitted into a display area and how the main window's placement is planned
 * from, and stored into, the options. ClampToDisplay edits the position and size it is given. The
 * other functions get no options argument, so the second test prepares and reads the values
 * through a TestOptions object. Its steps share those values, so each step starts from what the
 * earlier ones left.
 */
#include <gtest/gtest.h>

#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/shell/ZYWindowGeometry.h"
#include "support/TestOptions.h"

TEST(WindowGeometry, ARectangleIsCutToTheAreaAndPushedBackFlushWithItsEdges) {
    const struct {
        wxRect area;
        wxRect window;
        bool centre;
        wxRect expected;
    } cases[] = {
        {{0, 0, 1600, 1200}, {-50, 1300, 2000, 1500}, false, {0, 0, 1600, 1200}},
        {{0, 0, 1600, 1200}, {1000, 900, 800, 600}, false, {800, 600, 800, 600}},
        {{0, 0, 1600, 1200}, {5, 5, 400, 300}, true, {600, 450, 400, 300}},
        {{0, 27, 1600, 1173}, {100, 10, 800, 600}, false, {100, 27, 800, 600}},
        {{0, 27, 1600, 1173}, {100, 700, 800, 600}, false, {100, 600, 800, 600}},
        {{1600, 0, 1280, 1024}, {0, 0, 800, 600}, false, {1600, 0, 800, 600}},
    };
    for (const auto& c : cases) {
        wxPoint position = c.window.GetPosition();
        wxSize size = c.window.GetSize();
        // In the second case a window 800 wide at x 1000 would end at 1800, so x goes back to 1600
        // - 800 = 800. Centring a width of 400 gives (1600 - 400) / 2 = 600.
        ClampToDisplay(position, size, c.centre, c.area);
        EXPECT_EQ(wxRect(position, size), c.expected) << c.window.x << "," << c.window.y;
    }
}

TEST(WindowGeometry, AMaximisedWindowKeepsItsNormalPlaceAndAnIconisedOneStoresNone) {
    TestOptions options;
    options.SetInt(OPT_FRAME_X, 1000);
    options.SetInt(OPT_FRAME_Y, 900);
    options.SetInt(OPT_FRAME_WIDTH, 800);
    options.SetInt(OPT_FRAME_HEIGHT, 600);
    const wxRect area(0, 0, 1600, 1200);

    options.SetInt(OPT_FRAME_MAXIMIZED, 1);
    ZYMainPlacement placement = PlanMainPlacement(area);
    EXPECT_TRUE(placement.maximised);
    EXPECT_EQ(placement.rect, wxRect(800, 600, 800, 600)) << "the place it goes back to";
    options.SetInt(OPT_FRAME_MAXIMIZED, 0);
    placement = PlanMainPlacement(area);
    EXPECT_FALSE(placement.maximised);
    EXPECT_EQ(placement.rect, wxRect(800, 600, 800, 600));

    StoreClosedPlacement(false, true, wxPoint(300, 200));
    EXPECT_EQ(options.OptionInt(OPT_FRAME_X), 0);
    EXPECT_EQ(options.OptionInt(OPT_FRAME_Y), 0);
    // A maximised window still stores its position, next to the flag.
    StoreClosedPlacement(true, false, wxPoint(300, 200));
    EXPECT_EQ(options.OptionInt(OPT_FRAME_X), 300);
    EXPECT_EQ(options.OptionInt(OPT_FRAME_Y), 200);
    EXPECT_EQ(options.OptionInt(OPT_FRAME_MAXIMIZED), 1);

    // A width of 60 is refused and leaves the 800 set above, while 61 is accepted.
    StoreMainSize(wxSize(60, 500));
    EXPECT_EQ(options.OptionInt(OPT_FRAME_WIDTH), 800);
    StoreMainSize(wxSize(61, 61));
    EXPECT_EQ(options.OptionInt(OPT_FRAME_WIDTH), 61);
}
