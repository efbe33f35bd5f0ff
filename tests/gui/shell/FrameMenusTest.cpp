// The menu bar, the Window menu and the frame's keys.
#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/weakref.h>

#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/resources/VMenu.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/MainWindowFixture.h"

namespace {

// Reads the main window's menu bar, pop-up menus and accelerator table back from the live
// wxWidgets objects and compares them with the expected ids, labels and check marks. Menus are
// flattened into plain lists, by id where order and separators matter and by label where the
// user's wording does. Check marks and the Window menu follow the program's state only after an
// update, so the tests run one between changing something and looking at it. Other tests send
// commands or build key events by hand rather than pressing keys.
std::vector<int> MenuIds(const wxMenu& menu) {
    std::vector<int> ids;
    // A separator counts as 0 and keeps its place, so a test can check what stands directly before
    // or after an item.
    for (const wxMenuItem* item : menu.GetMenuItems())
        ids.push_back(item->IsSeparator() ? 0 : item->GetId());
    return ids;
}

std::vector<wxString> ItemTexts(const wxMenu& menu) {
    std::vector<wxString> texts;
    // Separators are left out here, and GetItemLabelText drops mnemonics and shortcut text, so the
    // result holds only the words shown.
    for (const wxMenuItem* item : menu.GetMenuItems())
        if (!item->IsSeparator())
            texts.push_back(item->GetItemLabelText());
    return texts;
}

class FrameMenus : public MainWindowFixture {
protected:
    // A view named "IPA" in a pop-out window of its own.
    ZYFrame* PopOut() {
        // Every pop-out gets the same caption, which makes the Window menu tell them apart by
        // number. The window belongs to wxWidgets: callers end it with Close, not delete.
        auto* view = new VView(frame_.get(), wxID_ANY);
        view->SetCaption("IPA", false);
        frame_->ShowViewInNewFrame(view);
        auto* popOut = dynamic_cast<ZYFrame*>(wxGetTopLevelParent(view));
        EXPECT_NE(popOut, frame_.get());
        return popOut;
    }
};

}  // namespace

TEST_F(FrameMenus, TheMenuBarHoldsTenMenusWithTheSidebarAsACheckItem) {
    ShowMainWindow();
    wxMenuBar* bar = frame_->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    std::vector<wxString> titles;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        titles.push_back(bar->GetMenuLabelText(i));
    EXPECT_EQ(titles, (std::vector<wxString>{"File", "Edit", "View", "New", "Profiles", "Ingredients", "Tools",
                                             "Converters", "Window", "Help"}));

    const std::vector<int> file = MenuIds(*bar->GetMenu(0));
    // Guards the step back of three from the end in the next check.
    ASSERT_GE(file.size(), 3u);
    EXPECT_EQ(std::vector<int>(file.end() - 3, file.end()),
              (std::vector<int>{wxID_ABOUT, wxID_PREFERENCES, wxID_EXIT}));
    EXPECT_EQ(file.front(), CMD_OPEN_FILE);
    EXPECT_EQ(MenuIds(*bar->GetMenu(1)).front(), CMD_UNDO);
    EXPECT_EQ(bar->GetMenu(1)->FindItem(CMD_UNDO)->GetItemLabelText(), "Undo");
    // Index 8 counts from zero and is the ninth title above, "Window".
    EXPECT_EQ(frame_->GetWindowMenu(), bar->GetMenu(8));

    wxMenuItem* sidebar = bar->FindItem(CMD_TOGGLE_SIDEBAR);
    ASSERT_NE(sidebar, nullptr);
    EXPECT_TRUE(sidebar->IsCheckable());
    EXPECT_EQ(sidebar->GetItemLabelText(), VResourceText(CMD_TOGGLE_SIDEBAR, K_RES_MENU_NAME));
    EXPECT_TRUE(sidebar->GetHelp().empty());
    // The item sits where the list puts it: after the section searches.
    const std::vector<int> view = MenuIds(*bar->GetMenu(2));
    const auto at = std::find(view.begin(), view.end(), CMD_TOGGLE_SIDEBAR);
    // The neighbours are read through this iterator, so it must point at a real item first.
    ASSERT_NE(at, view.end());
    EXPECT_EQ(*(at + 1), CMD_TOGGLE_COMPACT_RIBBON);
    // The 0 is how MenuIds reports a separator, so the item opens its group.
    EXPECT_EQ(*(at - 1), 0);

    // UpdateUI makes the menu query the frame for each item's state. The check mark is on at
    // first, the command sets the option to 0, and a second query is needed before the mark goes
    // off.
    bar->GetMenu(2)->UpdateUI(frame_.get());
    EXPECT_TRUE(sidebar->IsChecked());
    EXPECT_TRUE(SendCommand(CMD_TOGGLE_SIDEBAR));
    EXPECT_EQ(VOptionInt(OPT_SHOW_SIDEBAR), 0);
    bar->GetMenu(2)->UpdateUI(frame_.get());
    EXPECT_FALSE(sidebar->IsChecked());

    // The record lists' pop-up menus come from the main window.
    ASSERT_NE(VListCtrl::GetDefaultItemMenu(), nullptr);
    EXPECT_EQ(MenuIds(*VListCtrl::GetDefaultItemMenu()).front(), 7456) << "new folder";
    ASSERT_NE(VListCtrl::GetDefaultColumnMenu(), nullptr);
    EXPECT_EQ(MenuIds(*VListCtrl::GetDefaultColumnMenu()), (std::vector<int>{7867}));
    frame_->Destroy();
    // Destroy only schedules the deletion of a top-level window; the default menus are cleared
    // once the pending events have run. The bar and its items go with the window, so this comes
    // last.
    ZyRunPendingEvents();
    EXPECT_EQ(VListCtrl::GetDefaultItemMenu(), nullptr) << "gone with the window";
}

TEST_F(FrameMenus, TheWindowMenuNamesEachPopOutOnceAndChecksTheActiveWindow) {
    ShowMainWindow();
    ZYFrame* first = PopOut();
    ZYFrame* second = PopOut();
    ZYFrame* third = PopOut();
    RunUpdatePass();
    VMenu* menu = frame_->GetWindowMenu();
    ASSERT_NE(menu, nullptr);
    // Three views captioned "IPA" become "IPA", "IPA [1]" and "IPA [2]" in the order they were
    // opened.
    EXPECT_EQ(ItemTexts(*menu), (std::vector<wxString>{"Maximize", "Minimize", "Close View", "Close All Views",
                                                       "Main Window", "IPA", "IPA [1]", "IPA [2]"}));
    EXPECT_TRUE(menu->FindChildItem(8283)->IsChecked()) << "the main window is active";
    // A pop-out's menu item carries the id of its view, which is how the tests find the item for a
    // given window.
    EXPECT_EQ(menu->FindChildItem(second->GetView()->GetViewId())->GetHelp(), VResourceText(8284, K_RES_VALUE));
    EXPECT_FALSE(menu->FindChildItem(first->GetView()->GetViewId())->IsChecked());

    second->Close(true);
    // The second window must be really gone before the fourth opens, so that its number 1 is free
    // again.
    ZyRunPendingEvents();
    ZYFrame* fourth = PopOut();
    activeWindow_ = fourth;
    RunUpdatePass();
    // The active window's update pass alone changes the menu.
    frame_->RebuildWindowMenu();
    // The fourth pop-out takes the freed "[1]" but is listed last, while the third keeps "[2]":
    // numbers do not shift when a window closes. The menu object is the same one as before,
    // refilled in place.
    EXPECT_EQ(ItemTexts(*menu), (std::vector<wxString>{"Maximize", "Minimize", "Close View", "Close All Views",
                                                       "Main Window", "IPA", "IPA [2]", "IPA [1]"}));
    EXPECT_FALSE(menu->FindChildItem(8283)->IsChecked());
    EXPECT_TRUE(menu->FindChildItem(fourth->GetView()->GetViewId())->IsChecked());
    // The second pop-out is left out because it was closed above and its pointer is no longer
    // valid.
    for (ZYFrame* popOut : {first, third, fourth})
        popOut->Close(true);
}

TEST_F(FrameMenus, KeysAnswerWithTheirCommands) {
    ShowMainWindow();
    const wxAcceleratorTable* keys = frame_->GetAcceleratorTable();
    ASSERT_TRUE(keys && keys->IsOk());
    struct Case {
        int key;
        bool control;
        bool alt;
        int command;
    };
    for (const Case& c : {Case{'P', true, false, CMD_PRINT}, Case{'S', true, false, CMD_EXPORT_ITEM},
                          Case{'Z', true, false, CMD_UNDO}, Case{'Y', true, false, CMD_REDO},
                          Case{WXK_F4, false, true, CMD_EXIT}, Case{WXK_F1, false, false, CMD_HELP}}) {
        // The event is only looked up in the table and never sent, so no command runs; in
        // particular Alt+F4 does not close the window.
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = c.key;
        key.m_controlDown = c.control;
        key.m_altDown = c.alt;
        EXPECT_EQ(keys->GetCommand(key), c.command) << c.key;
    }
    wxKeyEvent plainP(wxEVT_KEY_DOWN);
    plainP.m_keyCode = 'P';
    // The table returns -1 when no entry matches, and modifiers are part of the match: the same
    // key with Ctrl gives CMD_PRINT above.
    EXPECT_EQ(keys->GetCommand(plainP), -1) << "P alone types a letter";
}

TEST_F(FrameMenus, RebuiltMenusDeliverEachCommandOnce) {
    ShowMainWindow();
    // No view: every command goes to the router.
    ASSERT_TRUE(frame_->CloseViews(true));
    // A deleted bar's address may come back for the new one: a weak
    // reference tells that the first bar went.
    wxWeakRef<wxMenuBar> first = frame_->GetMenuBar();
    ASSERT_NE(first.get(), nullptr);
    EXPECT_TRUE(SendCommand(CMD_REBUILD_MENUS));
    // Taken between the two rebuilds, since the reference has to be on the bar that the second one
    // replaces.
    wxWeakRef<wxMenuBar> second = frame_->GetMenuBar();
    EXPECT_TRUE(SendCommand(CMD_REBUILD_MENUS));
    EXPECT_EQ(first.get(), nullptr) << "the first rebuild replaced the bar";
    EXPECT_EQ(second.get(), nullptr) << "the second rebuild replaced the bar";
    ASSERT_NE(frame_->GetMenuBar(), nullptr);
    EXPECT_EQ(frame_->GetMenuBar()->GetMenuCount(), 10u);
    EXPECT_EQ(VOptionInt(OPT_MENUS_REBUILT), 1);
    SendCommand(CMD_NEW_RECIPE);
    // A handler bound again at each rebuild would show here as a repeated id. The list also shows
    // that the rebuild commands themselves did not reach the router.
    EXPECT_EQ(router_->Ids(), (std::vector<int>{CMD_NEW_RECIPE}));
}
