// The main window's ribbon: the view tab following the active view, the
// section tabs, the quick-access bar and the compact layout.
#include <gtest/gtest.h>

#include <set>

#include <wx/splitter.h>
#include <wx/statline.h>

#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/tabbook/VTabBook.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/shell/ZYCommandLayout.h"
#include "Zymora2/shell/ZYRibbonGroups.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/MainWindowFixture.h"
#include "support/gui/Screenshot.h"
#include "support/gui/TestIcons.h"

namespace {

// The panel's buttons in the order they were made, 0 for a separator line.
std::vector<int> Buttons(const wxWindow* panel) {
    std::vector<int> ids;
    for (const wxWindow* child : panel->GetChildren()) {
        // GetChildren lists children in creation order, so the result shows the layout's order; a
        // child of another kind is left out.
        if (dynamic_cast<const VButton*>(child))
            ids.push_back(child->GetId());
        else if (dynamic_cast<const wxStaticLine*>(child))
            ids.push_back(0);
    }
    return ids;
}

// Keeps the order of the rest: {7368, 0, 7366} becomes {7368, 7366}. This works because 0 marks a
// line in what Buttons returns.
std::vector<int> WithoutLines(std::vector<int> ids) {
    ids.erase(std::remove(ids.begin(), ids.end(), 0), ids.end());
    return ids;
}

// Reads the group's own items rather than the widgets made from them, so it also serves for a
// group that is not on the ribbon at the moment.
std::vector<int> GroupIds(const VGroup& group) {
    std::vector<int> ids;
    for (int i = 0; i < group.GetItemCount(); ++i)
        ids.push_back(group.GetItem(i).id);
    return ids;
}

const std::vector<int> kRecipeButtons = {7368, 7366, 7367, 7370, 7442, 7456, 8890,
                                         7898, 8813, 7470, 7471, 7499, 7498, 8217};
// The same fourteen ids as above with 8890 moved from before 7898 to after 8813, so comparing the
// order tells the two layouts apart.
const std::vector<int> kCompactRecipeButtons = {7368, 7366, 7367, 7370, 7442, 7456, 7898,
                                                8813, 8890, 7470, 7471, 7499, 7498, 8217};
const std::vector<int> kQuickAccess = {7362, 7364, 7369, 7365, 7861, 7386, 7387, 7378, 7379, 8344, 8411};

// The buttons draw test icons, so that the compact layout, whose buttons
// show nothing else, has something to show.
class FrameRibbon : public MainWindowFixture {
protected:
    // The icons are made here because each test calls ShowMainWindow itself, so they exist before
    // the window builds its buttons.
    void SetUp() override {
        MainWindowFixture::SetUp();
        std::vector<int> ids = ZYOfferedCommandIds();
        const std::vector<int> groups = ZYRibbonGroupResourceIds();
        ids.insert(ids.end(), groups.begin(), groups.end());
        // The set drops an id that appears in both lists, so each icon is asked for once.
        const std::set<int> once(ids.begin(), ids.end());
        icons_ = std::make_unique<ZyTestIcons>(std::vector<int>(once.begin(), once.end()));
    }

    // Held by the fixture, so the icons outlast the test body and TearDown.
    std::unique_ptr<ZyTestIcons> icons_;
};

}  // namespace

TEST_F(FrameRibbon, TheViewTabFollowsTheActiveView) {
    ShowMainWindow();
    VTabBook* tabs = frame_->GetRibbonNotebook();
    ASSERT_NE(tabs, nullptr);
    // The mask keeps the low half of the style, where a control has its own flags; wxWindow's
    // general flags lie above it.
    EXPECT_EQ(tabs->GetWindowStyleFlag() & 0xFFFF, 1416);
    EXPECT_EQ(tabs->GetPageCount(), 7u);
    EXPECT_EQ(tabs->GetSelection(), 0);
    // The view tab is page 0, so the checks on GetRibbonPage below are checks on the first tab.
    EXPECT_EQ(tabs->GetPage(0), frame_->GetRibbonPage());
    EXPECT_EQ(tabs->GetPageText(0), "Home");
    EXPECT_EQ(tabs->GetPageText(1), "View");
    EXPECT_EQ(tabs->GetPageText(4), "Tools");

    RunUpdatePass();
    EXPECT_EQ(frame_->GetCurrentGroup(), frame_->GetRibbonGroup(7945));
    const std::vector<int> shown = Buttons(frame_->GetRibbonPage());
    EXPECT_EQ(WithoutLines(shown), kRecipeButtons);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 0), 5);
    // Counts buttons and lines together, 11 + 5 = 16; with the next check this leaves exactly five
    // lines.
    EXPECT_EQ(Buttons(frame_->GetQuickAccessPanel()).size(), kQuickAccess.size() + 5);
    EXPECT_EQ(WithoutLines(Buttons(frame_->GetQuickAccessPanel())), kQuickAccess);
    // The section tabs' items expand or shrink as each tab says.
    EXPECT_EQ(dynamic_cast<VPanel*>(tabs->GetPage(1))->m_group->m_item_sizer_flags, wxEXPAND);
    EXPECT_EQ(dynamic_cast<VPanel*>(tabs->GetPage(3))->m_group->m_item_sizer_flags, wxSHRINK);
    ZySaveScreenshot(frame_.get());

    ASSERT_TRUE(frame_->CloseViews(true));
    // Another pass before reading the ribbon, since the group is expected to follow the closed
    // views only after it.
    RunUpdatePass();
    EXPECT_EQ(WithoutLines(Buttons(frame_->GetRibbonPage())),
              (std::vector<int>{CMD_PRINT, CMD_NEW_RECIPE, CMD_NEW_NOTE, CMD_HELP}))
        << "no view";
    EXPECT_EQ(frame_->GetCurrentGroup(), frame_->GetRibbonGroup(7380));
}

TEST_F(FrameRibbon, TheCompactLayoutSwitchesAndIsRemembered) {
    ShowMainWindow();
    RunUpdatePass();
    SendCommand(CMD_TOGGLE_COMPACT_RIBBON);
    EXPECT_EQ(VOptionInt(OPT_COMPACT_RIBBON), 1);
    EXPECT_EQ(frame_->GetCurrentGroup(), frame_->GetRibbonGroup(7945)) << "the rebuild brings the view's group back";
    EXPECT_EQ(WithoutLines(Buttons(frame_->GetRibbonPage())), kCompactRecipeButtons);
    EXPECT_EQ(WithoutLines(Buttons(frame_->GetQuickAccessPanel())), kQuickAccess);
    ASSERT_NE(frame_->GetRibbonNotebook(), nullptr);
    // The normal layout has wxSHRINK on this same page, so the new flag shows that the section
    // tabs were rebuilt too, not just the view tab.
    EXPECT_EQ(dynamic_cast<VPanel*>(frame_->GetRibbonNotebook()->GetPage(3))->m_group->m_item_sizer_flags,
              wxALIGN_CENTER_VERTICAL);

    // The compact search groups hold their normal commands.
    EXPECT_EQ(GroupIds(*frame_->GetRibbonGroup(8890)), (std::vector<int>{7367, 7371, 8217}));
    EXPECT_EQ(GroupIds(*frame_->GetRibbonGroup(8903)), (std::vector<int>{8955, 8958}));
    // A title group has no compact layout: the normal one answers.
    VGroup* close = frame_->GetRibbonGroup(CMD_CLOSE_VIEW);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(GroupIds(*close), (std::vector<int>{7477, 5001}));
    ZySaveScreenshot(frame_.get(), "compact");

    SendCommand(CMD_TOGGLE_COMPACT_RIBBON);
    EXPECT_EQ(VOptionInt(OPT_COMPACT_RIBBON), 0);
    EXPECT_EQ(WithoutLines(Buttons(frame_->GetRibbonPage())), kRecipeButtons);
}

TEST_F(FrameRibbon, WithoutSectionTabsTheQuickAccessBarSitsBelowTheViewTab) {
    ShowMainWindow();
    RunUpdatePass();
    SendCommand(CMD_TOGGLE_SECTION_TABS);
    EXPECT_EQ(VOptionInt(OPT_RIBBON_SECTION_TABS), 0);
    EXPECT_EQ(frame_->GetRibbonNotebook(), nullptr);
    ZyRunPendingEvents();
    // Fetched after the switch and the pending events, so that the panels and positions read are
    // those of the rebuilt ribbon.
    VPanel* page = frame_->GetRibbonPage();
    VPanel* quick = frame_->GetQuickAccessPanel();
    ASSERT_TRUE(page && quick);
    // Positions are relative to the parent, so the comparison of heights below means something
    // only while both panels share one.
    EXPECT_EQ(page->GetParent(), frame_->GetRibbonPanel());
    EXPECT_EQ(quick->GetParent(), frame_->GetRibbonPanel());
    EXPECT_GE(quick->GetPosition().y, page->GetPosition().y + page->GetSize().y);
    EXPECT_EQ(WithoutLines(Buttons(page)), kRecipeButtons) << "the view's group again";
    EXPECT_EQ(WithoutLines(Buttons(quick)), kQuickAccess);
    // The ribbon and the content below it share the window.
    const wxRect ribbon = frame_->GetRibbonPanel()->GetRect();
    EXPECT_EQ(ribbon.GetTop(), 0);
    // wxRect's bottom is the last row inside it: a ribbon of height 120 at 0 ends at 119, and the
    // content may start at 120.
    EXPECT_GE(frame_->GetSidebarSplitter()->GetPosition().y, ribbon.GetBottom() + 1);
    ZySaveScreenshot(frame_.get(), "no_tabs");

    SendCommand(CMD_TOGGLE_SECTION_TABS);
    EXPECT_NE(frame_->GetRibbonNotebook(), nullptr);
    EXPECT_EQ(WithoutLines(Buttons(frame_->GetRibbonPage())), kRecipeButtons);
}

TEST_F(FrameRibbon, ASectionWiderThanTheWindowScrollsToItsLastButton) {
    ShowMainWindow();
    // Made narrow so that the tools overflow the page; the check before the scrolling confirms
    // that they do, as otherwise the last button would be in view without any scrolling.
    frame_->SetSize(900, 700);
    RunUpdatePass();
    VTabBook* tabs = frame_->GetRibbonNotebook();
    ASSERT_NE(tabs, nullptr);
    tabs->SetSelection(4);  // the tools
    ZyRunPendingEvents();
    auto* page = dynamic_cast<VPanel*>(tabs->GetPage(4));
    ASSERT_NE(page, nullptr);
    // The last button made is taken as the rightmost one. The list must not be empty, because
    // back() on an empty vector is undefined.
    const std::vector<int> ids = WithoutLines(Buttons(page));
    ASSERT_FALSE(ids.empty());
    wxWindow* last = page->FindWindow(ids.back());
    ASSERT_NE(last, nullptr);
    ASSERT_GT(page->GetSizer()->GetMinSize().x, page->GetClientSize().x) << "the tools do not fit";

    // Scroll counts in scroll steps, not pixels, so the full virtual width asks for at least the
    // far end and the position stops there.
    page->Scroll(page->GetVirtualSize().x, 0);
    ZyRunPendingEvents();
    EXPECT_LE(last->GetRect().GetRight(), page->GetClientSize().x) << "the last tool can be reached";
    // With the right edge checked above, this puts the button's whole width in view; a child's
    // position shifts as its page scrolls.
    EXPECT_GE(last->GetRect().GetLeft(), 0);
}
