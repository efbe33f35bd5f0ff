// A view opened in a window of its own, as a brewer opens one with Shift or
// the row's menu: at the view's best size, never below its minimum, under its own name.
#include <gtest/gtest.h>

#include <wx/display.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/shell/ZYAppServices.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/ZYSidebar.h"
#include "support/gui/DisplayInput.h"
#include "support/gui/EventPump.h"
#include "support/gui/RecipesWindowFixture.h"
#include "support/gui/ReservedScreenEdge.h"
#include "support/gui/ScreenCapture.h"
#include "support/gui/Screenshot.h"
#include "support/gui/UserInput.h"
#include "support/gui/gtk/ManagedFrame.h"

namespace {

constexpr int kIngredientsSection = 7405;

class PopOutWindow : public RecipesWindowFixture {
protected:
    // A pop-out goes before the document it shows.
    void TearDown() override {
        ZyDestroyPopOutWindows();
        RecipesWindowFixture::TearDown();
    }

    // The recipe's row once the list shows what was added, or -1.
    long ShownRowOf(const KData& recipe) {
        recipes_->Refresh(nullptr);
        ZyRunPendingEvents();
        VListCtrl* list = recipes_->GetTablePanel()->GetList();
        for (long at = 0; at < list->GetItemCount(); ++at)
            if (list->GetRecordId(at) == recipe.GetId())
                return at;
        return -1;
    }

    // The pop-out window once the window manager has framed it at its size.
    ZYFrame* WaitForPopOut() {
        ZYFrame* popOut = nullptr;
        EXPECT_TRUE(ZyWaitFor("a window of its own", [&] {
            for (ZYFrame* frame : GetFrames())
                if (!frame->IsMainWindow() && frame->GetView())
                    popOut = frame;
            return popOut && ZyManagedFrameOf(popOut->GetHandle()).framed &&
                   ZyManagedFrameOf(popOut->GetHandle()).sized;
        }));
        return popOut;
    }

    // The view has its best size, as far as the display holds it, and the
    // window cannot be made smaller than the view's minimum.
    static void ExpectViewSizes(ZYFrame& popOut) {
        VView* view = popOut.GetView();
        const wxSize best = view->GetBestViewSize();
        const wxSize minimum = view->GetMinViewSize();
        const wxRect area = wxDisplay(0u).GetClientArea();
        // The display less the window manager's frame and the ribbon.
        const int ribbon = popOut.GetRibbonPanel() ? popOut.GetRibbonPanel()->GetSize().y : 0;
        const wxSize room(area.width - 40, area.height - 60 - ribbon);
        const wxSize shown = view->GetSize();
        EXPECT_GE(shown.x, std::min(best.x, room.x)) << "best " << best.x << "x" << best.y;
        EXPECT_GE(shown.y, std::min(best.y, room.y)) << "shown " << shown.x << "x" << shown.y;
        EXPECT_GE(shown.x, minimum.x);
        EXPECT_GE(shown.y, minimum.y);
        const wxSize smallest = popOut.GetMinClientSize();
        EXPECT_GE(smallest.x, minimum.x);
        EXPECT_GE(smallest.y, minimum.y + ribbon);
    }
};

}  // namespace

TEST_F(PopOutWindow, ARecipeOpenedInANewWindowOpensAtItsFormsSizeUnderItsName) {
    const KData recipe = AddRecipe("Window Of Its Own");
    VListCtrl* list = recipes_->GetTablePanel()->GetList();
    const long row = ShownRowOf(recipe);
    ASSERT_GE(row, 0);
    // The row's menu opens it in a window of its own.
    ASSERT_TRUE(ZyRightClickListRow(list, row, CMD_OPEN_IN_NEW_WINDOW));

    ZYFrame* popOut = WaitForPopOut();
    ASSERT_NE(popOut, nullptr);
    ASSERT_EQ(popOut->GetView()->GetRecordId(), recipe.GetId());
    ZySaveScreenshot(popOut);
    ExpectViewSizes(*popOut);
    EXPECT_EQ(popOut->GetTitle(), "Window Of Its Own");
    EXPECT_EQ(popOut->GetView()->GetTitleCaption(), popOut->GetTitle());

    // Renamed in its form, the recipe shows its new name in both.
    auto* name = dynamic_cast<wxTextCtrl*>(VFindControl(popOut->GetView(), RECIPE_NAME));
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(ZyClick(name));
    ASSERT_TRUE(ZyPressKey('A', wxMOD_CONTROL));
    ASSERT_TRUE(ZyType("Renamed Ale"));
    EXPECT_TRUE(ZyWaitFor("the new name in the window's title", [&] { return popOut->GetTitle() == "Renamed Ale"; }));
    EXPECT_EQ(popOut->GetView()->GetTitleCaption(), "Renamed Ale");
}

TEST_F(PopOutWindow, ATableOpenedWithShiftHeldOnTheSidebarOpensAtTheTablesSize) {
    ZYSidebar* sidebar = frame_->GetSidebar();
    ASSERT_NE(sidebar, nullptr);
    const wxTreeItemId yeasts = sidebar->FindEntry(kIngredientsSection, TABLE_YEAST);
    ASSERT_TRUE(yeasts.IsOk());
    const wxString label = sidebar->GetSectionTree()->GetItemText(yeasts);
    // A brewer holds Shift until the window comes.
    ZyDisplayInput::Modifiers(wxMOD_SHIFT, true);
    const bool clicked = ZyClickTreeItem(sidebar->GetSectionTree(), label);
    ZYFrame* popOut = clicked ? WaitForPopOut() : nullptr;
    ZyDisplayInput::Modifiers(wxMOD_SHIFT, false);
    ASSERT_NE(popOut, nullptr);
    ASSERT_EQ(popOut->GetView()->GetKindId(), TABLE_YEAST);
    ZySaveScreenshot(popOut);
    EXPECT_EQ(popOut->GetView()->GetBestViewSize(), wxSize(800, 600));
    ExpectViewSizes(*popOut);
    EXPECT_EQ(popOut->GetView()->GetTitleCaption(), popOut->GetTitle());
}

// On a screen whose work area is lower than the recipe's form, as on a
// laptop with a panel, the window fits the work area whole, its title bar
// included.
TEST_F(PopOutWindow, ARecipeWindowFitsAWorkAreaLowerThanItsForm) {
    const wxRect screen = wxDisplay(0u).GetGeometry();
    const ZyReservedScreenBottom panel(screen.height - 640);
    ASSERT_TRUE(ZyWaitFor("the smaller work area", [&] { return wxDisplay(0u).GetClientArea().height <= 640; }));
    const KData recipe = AddRecipe("Tall Recipe On A Low Screen");
    VListCtrl* list = recipes_->GetTablePanel()->GetList();
    const long row = ShownRowOf(recipe);
    ASSERT_GE(row, 0);
    ASSERT_TRUE(ZyRightClickListRow(list, row, CMD_OPEN_IN_NEW_WINDOW));
    ZYFrame* popOut = WaitForPopOut();
    ASSERT_NE(popOut, nullptr);
    ASSERT_GT(popOut->GetView()->GetBestViewSize().y, 640) << "the form fits anyway: no test";
    const wxRect area = wxDisplay(0u).GetClientArea();
    EXPECT_TRUE(ZyWaitFor("the whole window in the work area", [&] {
        const ZyManagedFrame framed = ZyManagedFrameOf(popOut->GetHandle());
        const wxRect whole(framed.insideX - framed.left, framed.insideY - framed.top,
                           framed.insideWidth + framed.left + framed.right,
                           framed.insideHeight + framed.top + framed.bottom);
        return framed.framed && area.Contains(whole);
    }));
    // The whole screen: the reserved edge stays above every window, so the
    // pop-out is never stacked on top for a screenshot of its own.
    ZySaveScreenScreenshot("pop-out-on-a-low-work-area");
}
