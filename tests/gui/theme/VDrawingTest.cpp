/*
 * Draws into memory bitmaps and reads single pixels back to check the gradient box, first as a
 * bitmap of its own and then painted on a canvas. The font test compares point sizes with heights
 * measured on the same DC, so it holds for whatever system font is in use. The dialog test needs
 * real windows and an event loop, and takes away the places to centre on one after another: the
 * parent, the application's top window, then the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/settings.h>

#include "VLib/gui/boxes/VCenterDialog.h"
#include "VLib/gui/theme/VDrawing.h"
#include "support/gui/EventPump.h"

namespace {

const wxColour kTop(200, 0, 0);
const wxColour kBottom(0, 0, 200);

int TextHeight(wxDC& dc) { return dc.GetTextExtent("X").y; }

wxPoint Centre(const wxRect& rect) { return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2); }

// Halving an odd width or height drops half a pixel, so two centres that agree may still differ by
// one.
void ExpectNear(const wxPoint& a, const wxPoint& b) {
    EXPECT_LE(std::abs(a.x - b.x), 1) << a.x << " vs " << b.x;
    EXPECT_LE(std::abs(a.y - b.y), 1) << a.y << " vs " << b.y;
}

}  // namespace

TEST(VDrawing, GradientRunsFromTopToBottomInsideARoundedBoxFromTheTenthColumn) {
    // Only the size of the rectangle counts for the bitmap; its position of 30, 40 must leave no
    // trace in the pixels.
    const std::unique_ptr<wxBitmap> bitmap = VMakeGradientBitmap(wxRect(30, 40, 100, 40), kTop, kBottom);
    ASSERT_TRUE(bitmap && bitmap->IsOk());
    EXPECT_EQ(bitmap->GetSize(), wxSize(100, 40));
    ASSERT_NE(bitmap->GetMask(), nullptr);

    const wxImage image = bitmap->ConvertToImage();
    EXPECT_TRUE(image.IsTransparent(5, 20)) << "left of the box";
    EXPECT_TRUE(image.IsTransparent(99, 0)) << "outside the rounded corner";
    EXPECT_FALSE(image.IsTransparent(12, 20));
    EXPECT_FALSE(image.IsTransparent(99, 20));
    EXPECT_GT(image.GetRed(50, 0), 190);
    EXPECT_LT(image.GetBlue(50, 0), 10);
    EXPECT_LT(image.GetRed(50, 39), 10);
    EXPECT_GT(image.GetBlue(50, 39), 190);
    // Row 20 of rows 0 to 39 is just past the middle: red has fallen from 200 to about 200 * 19 /
    // 39 = 97.
    EXPECT_NEAR(image.GetRed(50, 20), 100, 10) << "half way";
}

TEST(VDrawing, GradientBoxIsDrawnAtTheRectangleThroughItsMask) {
    wxBitmap canvas(200, 100);
    {
        // The inner block ends the DC's life before the canvas is converted, since a bitmap should
        // not be read while it is still selected into a DC.
        wxMemoryDC dc(canvas);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        VDrawGradientBox(dc, wxRect(20, 30, 100, 40), kTop, kBottom);
    }
    const wxImage image = canvas.ConvertToImage();
    auto isWhite = [&image](int x, int y) {
        return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
    };
    // Canvas column 25 is column 5 of the box, within the ten masked columns, so the white
    // background must show through.
    EXPECT_TRUE(isWhite(25, 50)) << "the masked strip";
    EXPECT_TRUE(isWhite(70, 20)) << "above the box";
    EXPECT_GT(image.GetRed(70, 31), 180);
    EXPECT_GT(image.GetBlue(70, 68), 180);
}

TEST(VDrawing, FontIsScaledOnlyWhenItMissesTheRowByFourPixelsOrMore) {
    wxBitmap canvas(10, 10);
    wxMemoryDC dc(canvas);
    dc.SetFont(wxFont(wxFontInfo(30)));
    const int large = TextHeight(dc);
    // Integer scale for the expected sizes. If 30 points measured 45 pixels, this would be 150,
    // and a target of 17 pixels would give 1700 / 150 = 11 points.
    const int pixelsPer100Points = large * 100 / 30;

    // The target is the row height less 3, so this row asks for large + 3 pixels, one short of the
    // difference that causes scaling.
    VFitFontToHeight(dc, large + 3 + 3);  // three pixels off: kept
    EXPECT_EQ(dc.GetFont().GetPointSize(), 30);

    VFitFontToHeight(dc, 20);  // the target is 17 pixels
    EXPECT_EQ(dc.GetFont().GetPointSize(), 17 * 100 / pixelsPer100Points);
    EXPECT_LT(std::abs(TextHeight(dc) - 17), 4);

    dc.SetFont(wxFont(wxFontInfo(30)));
    VFitFontToHeight(dc, 1);  // no room: the smallest target, 2 pixels
    EXPECT_EQ(dc.GetFont().GetPointSize(), std::max(1, 2 * 100 / pixelsPer100Points));

    dc.SetFont(wxNullFont);
    VFitFontToHeight(dc, 60);
    ASSERT_TRUE(dc.GetFont().IsOk()) << "the system font when there was none";
    EXPECT_GT(dc.GetFont().GetPointSize(), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize());
}

TEST(VCenterDialog, CentresOnTheParentThenTheTopWindowThenTheScreen) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(100, 80), wxSize(600, 400));
    EXPECT_TRUE(ZyShowOnScreen(frame));
    wxTheApp->SetTopWindow(frame);

    auto* child = new wxDialog(frame, wxID_ANY, "Child", wxPoint(0, 0), wxSize(200, 100));
    VCenterDialog(child);
    ExpectNear(Centre(child->GetScreenRect()), Centre(frame->GetScreenRect()));

    // The odd size makes the rounding visible: 201 / 2 and 101 / 2 give 100 and 50, so the
    // position can be compared exactly.
    auto* lone = new wxDialog(nullptr, wxID_ANY, "Lone", wxPoint(0, 0), wxSize(201, 101));
    VCenterDialog(lone);
    const wxRect top = frame->GetScreenRect();
    EXPECT_EQ(lone->GetPosition(), wxPoint(top.x + top.width / 2 - 100, top.y + top.height / 2 - 50));

    // A top window not yet framed at its size is no place to centre on; a
    // dialog taller than the screen starts at its top, its title in sight.
    const wxRect screen = wxDisplay(0u).GetClientArea();
    frame->SetSize(wxRect(screen.x, screen.y, 150, 60));
    // The window system may apply the new size later, so events are pumped until the frame reports
    // it; otherwise the dialog could still be centred on the old frame.
    ASSERT_TRUE(ZyPumpUntil([&] { return frame->GetSize() == wxSize(150, 60); }));
    VCenterDialog(lone);
    ExpectNear(Centre(lone->GetScreenRect()), Centre(wxDisplay(0u).GetGeometry()));
    // Plain centring would put the top edge above the screen, because the dialog is 200 pixels
    // taller than the client area.
    lone->SetSize(300, screen.height + 200);
    VCenterDialog(lone);
    EXPECT_EQ(lone->GetPosition().y, screen.y);
    lone->SetSize(201, 101);

    child->Destroy();
    frame->Destroy();
    // Top-level windows are deleted from the event loop, not inside Destroy, so the events must
    // run before the frame is really gone.
    ZyRunPendingEvents();
    // With no top window set, wxWidgets falls back to the first one in its list, here the dialog
    // itself, which must not be centred on itself.
    wxTheApp->SetTopWindow(nullptr);
    VCenterDialog(lone);  // the only window left
    ExpectNear(Centre(lone->GetScreenRect()), Centre(wxDisplay(0u).GetGeometry()));
    lone->Destroy();
    ZyRunPendingEvents();
}
