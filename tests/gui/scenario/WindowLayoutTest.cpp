// The main window's layout as a brewer leaves it and finds it again: the
// sidebar and the preview at their shares over many starts, a button's menu
// below the button.
#include "Zymora2/common/ZYCommandIds.h"
#include "gui/scenario/BrewersEvening.h"
#include "support/gui/ScreenCapture.h"
#include "support/gui/ScreenPopups.h"

namespace {

constexpr int kSidebarSplitter = 8525;
constexpr int kSidebar = 8526;

// The sidebar's width in per mille of the window's content, and the share of
// the recipes view above its preview, as shown.
struct Shares {
    int sidebar = 0;
    int listAbovePreview = 0;
};

}  // namespace

class WindowLayout : public BrewersEvening {
protected:
    // File, Exit, and a start again up to the shown main window without the
    // getting-started page.
    bool Restart(const wxString& step) {
        if (!ChooseMenuBarEntry(step, wxID_EXIT) || WaitForExit(step) != 0)
            return FailStep(step, "the program did not end");
        return StartProgram() && CloseStartPage();
    }

    // The shares once the layout holds still between two readings.
    bool ReadShares(const wxString& step, Shares& shares) {
        Shares last;
        return WaitUntil(
            step,
            [&] {
                const wxRect splitter = Probe().WindowWithId(kSidebarSplitter).rect;
                const wxRect sidebar = Probe().WindowWithId(kSidebar).rect;
                const wxRect view = Probe().Window("VView").rect;
                const wxRect list = Probe().Window(kRecipeList).rect;
                if (splitter.IsEmpty() || sidebar.IsEmpty() || view.IsEmpty() || list.IsEmpty())
                    return false;
                const Shares now{sidebar.width * 1000 / splitter.width,
                                 (list.GetBottom() + 1 - view.y) * 1000 / view.height};
                const bool still = now.sidebar == last.sidebar && now.listAbovePreview == last.listAbovePreview;
                last = now;
                shares = now;
                return still;
            },
            "the layout did not settle");
    }
};

TEST_F(WindowLayout, TheSidebarAndThePreviewKeepTheirSharesOverStartsThatChangeNothing) {
    Shares first;
    ASSERT_TRUE(ReadShares("first start", first));
    // The options' own shares: the sidebar 200 per mille of the width, the
    // list 600 of the view's height above the preview (a sash's width apart).
    EXPECT_NEAR(first.sidebar, 200, 5);
    EXPECT_NEAR(first.listAbovePreview, 600, 10);
    for (int start = 2; start <= 4; ++start) {
        const wxString step = wxString::Format("start %d", start);
        ASSERT_TRUE(Restart(step));
        Shares again;
        ASSERT_TRUE(ReadShares(step, again));
        EXPECT_NEAR(again.sidebar, first.sidebar, 1) << step;
        EXPECT_NEAR(again.listAbovePreview, first.listAbovePreview, 1) << step;
    }
}

TEST_F(WindowLayout, TheLayoutMenuOpensBelowItsButton) {
    ZyProgramProbe::Control button;
    ASSERT_TRUE(WaitForControl("layout button", wxString::Format("#%d", CMD_MENU_VIEW_LAYOUT), button));
    const size_t popupsBefore = ZyShownPopupRects().size();
    ZyClickAt(wxPoint(button.rect.x + button.rect.width / 2, button.rect.y + button.rect.height / 2));
    ASSERT_TRUE(WaitUntil(
        "layout menu", [&] { return !Probe().OpenMenu().empty() && ZyShownPopupRects().size() > popupsBefore; },
        "the layout menu did not open"));
    ZySaveScreenScreenshot("layout-menu");
    bool below = false;
    wxString seen;
    for (const wxRect& popup : ZyShownPopupRects()) {
        seen << wxString::Format(" %d,%d %dx%d", popup.x, popup.y, popup.width, popup.height);
        // Its top just under the button, whatever shadow the menu has.
        below = below || (popup.y >= button.rect.GetBottom() - 2 && popup.y <= button.rect.GetBottom() + 12 &&
                          popup.x < button.rect.GetRight() + 100 && popup.GetRight() > button.rect.x);
    }
    EXPECT_TRUE(below) << "the button at " << button.rect.x << "," << button.rect.y << " " << button.rect.width << "x"
                       << button.rect.height << ", menus at" << seen;
    ZyPressKeyAnywhere(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil(
        "layout menu", [&] { return Probe().OpenMenu().empty(); }, "the menu stayed open"));
}
