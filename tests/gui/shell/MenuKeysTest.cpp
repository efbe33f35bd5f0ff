// The menus' letters and keys: what the menu bar shows and what the keys do.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include <wx/accel.h>
#include <wx/menu.h>

#include "VLib/core/text/VMnemonics.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/shell/ZYCommandKeys.h"
#include "Zymora2/shell/ZYRibbonGroups.h"
#include "support/gui/MainWindowFixture.h"
#include "support/gui/UserInput.h"

namespace {

// A key as the menus and the tables name it.
wxString KeyName(int flags, int keyCode) { return wxAcceleratorEntry(flags, keyCode, 0).ToString(); }

// Goes through KeyName like the keys of the tables, so both sides compare as the same text.
// GetAccel hands over a new entry that the caller must delete, hence the unique_ptr; it is null
// for an item without a key, which reads as an empty string here.
wxString ItemKey(const wxMenuItem& item) {
    std::unique_ptr<wxAcceleratorEntry> accel(item.GetAccel());
    return accel ? KeyName(accel->GetFlags(), accel->GetKeyCode()) : wxString();
}

// The item of the bar's menu whose letter opens it, and that menu's index.
const wxMenuItem* FindItem(wxMenuBar& bar, int id, size_t& menuIndex) {
    // Counts in the caller's own variable, so on success the index stays at the menu found, and on
    // failure it equals the menu count. FindChildItem looks at a menu's direct items and doesn't
    // go down into submenus.
    for (menuIndex = 0; menuIndex < bar.GetMenuCount(); ++menuIndex)
        if (const wxMenuItem* item = bar.GetMenu(menuIndex)->FindChildItem(id))
            return item;
    return nullptr;
}

class MenuKeys : public MainWindowFixture {};

}  // namespace

TEST_F(MenuKeys, EveryMenuAndItemAnswersToALetterOfItsOwn) {
    ShowMainWindow();
    wxMenuBar* bar = frame_->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    // One set serves the whole bar, while the set of item letters below starts empty for each
    // menu: two titles may not share a letter, but items in different menus may.
    std::set<wxUniChar> titleKeys;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        const wxString title = bar->GetMenuLabel(i);
        const wxUniChar key = VMnemonicOf(title);
        EXPECT_NE(key, wxUniChar(0)) << title;
        EXPECT_TRUE(titleKeys.insert(key).second) << title << " shares its letter";
        std::set<wxUniChar> itemKeys;
        for (const wxMenuItem* item : bar->GetMenu(i)->GetMenuItems()) {
            if (item->IsSeparator())
                continue;
            // The item label carries its key after a tab, and that part must not take part in the
            // search for the letter: "&Open\tCtrl+O" is cut to "&Open".
            const wxString label = item->GetItemLabel().BeforeFirst('\t');
            const wxUniChar itemKey = VMnemonicOf(label);
            EXPECT_NE(itemKey, wxUniChar(0)) << title << " > " << label;
            EXPECT_TRUE(itemKeys.insert(itemKey).second) << title << " > " << label << " shares its letter";
        }
    }
}

TEST_F(MenuKeys, EveryKeyShowsBesideItsItemAndNoTwoCommandsShareOneWhereTheyHold) {
    ShowMainWindow();
    // Within each scope a key means one command.
    for (const ZYKeyScope scope : {ZYKeyScope::Window, ZYKeyScope::ListView, ZYKeyScope::RecordEditor}) {
        // A fresh map for each scope lets one key mean different commands in, say, a list and the
        // record editor.
        std::map<wxString, int> commands;
        for (const ZYCommandKey& key : ZYKeysOf(scope)) {
            // emplace leaves an existing entry alone and returns it, so a key listed twice in a
            // scope passes if both rows name the same command and fails if they differ.
            const auto [at, added] = commands.emplace(KeyName(key.flags, key.keyCode), key.commandId);
            EXPECT_TRUE(added || at->second == key.commandId)
                << KeyName(key.flags, key.keyCode) << " means " << at->second << " and " << key.commandId;
        }
    }
    // The menus show each key once, as the window's or a list's key of that command.
    wxMenuBar* bar = frame_->GetMenuBar();
    // Shared by all the menus, so a key shown in two different menus fails as well as one shown
    // twice in the same menu.
    std::map<wxString, int> shown;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        for (const wxMenuItem* item : bar->GetMenu(i)->GetMenuItems()) {
            const wxString key = item->IsSeparator() ? wxString() : ItemKey(*item);
            if (key.empty())
                continue;
            EXPECT_TRUE(shown.emplace(key, item->GetId()).second) << key << " shows beside two items";
            EXPECT_EQ(key, ZYMenuKeyText(item->GetId())) << item->GetItemLabelText();
        }
    // Every key of the window and of the lists shows beside its command.
    for (const ZYKeyScope scope : {ZYKeyScope::Window, ZYKeyScope::ListView})
        for (const ZYCommandKey& key : ZYKeysOf(scope)) {
            // The exit command's item stands in the menu under the toolkit's wxID_EXIT, so the
            // table's id is exchanged before both the search and the ZYMenuKeyText call.
            const int item = key.commandId == CMD_EXIT ? wxID_EXIT : key.commandId;
            size_t menu = 0;
            const wxMenuItem* found = FindItem(*bar, item, menu);
            ASSERT_NE(found, nullptr) << "no item for command " << key.commandId;
            // Compares with the text ZYMenuKeyText gives for the item rather than with this row's
            // key, so a command with several keys needs to show only that one.
            EXPECT_EQ(ItemKey(*found), ZYMenuKeyText(item)) << found->GetItemLabelText();
        }
    size_t menu = 0;
    const wxMenuItem* saveNow = FindItem(*bar, CMD_AUTOSAVE_NOW, menu);
    ASSERT_NE(saveNow, nullptr);
    // A key written out in full, as the comparisons above would also pass if the menu and the
    // table changed together.
    EXPECT_EQ(ItemKey(*saveNow), "Ctrl+Shift+S");
}

TEST_F(MenuKeys, AMenusLetterAfterAltOpensItAndAnItemsLetterSendsIt) {
    ShowMainWindow();
    ASSERT_TRUE(frame_->CloseViews(true));
    for (const int id : {CMD_EXPORT_SELECTION, CMD_AUTOSAVE_NOW, CMD_NEW_RECIPE}) {
        SCOPED_TRACE(id);
        // Emptied each round so that the comparison below sees this round's commands alone; a
        // command sent twice, or a second one beside it, fails too.
        router_->commands.clear();
        ASSERT_TRUE(ZyChooseMenuByLetters(frame_, id));
        EXPECT_EQ(router_->Ids(), (std::vector<int>{id}));
    }
}

TEST_F(MenuKeys, TheKeysBesideTheItemsSendTheirCommands) {
    ShowMainWindow();
    ASSERT_TRUE(frame_->CloseViews(true));
    for (const ZYCommandKey& key : ZYKeysOf(ZYKeyScope::Window)) {
        // Alt+F4 belongs to the window manager, which closes the window with it.
        if (key.commandId == CMD_EXIT)
            continue;
        SCOPED_TRACE(KeyName(key.flags, key.keyCode));
        router_->commands.clear();
        // The tables hold accelerator flags while ZyPressKey takes key modifiers, so they are
        // translated bit by bit: wxACCEL_CTRL with wxACCEL_SHIFT becomes wxMOD_CONTROL with
        // wxMOD_SHIFT. Alt is not carried over.
        int modifiers = wxMOD_NONE;
        if (key.flags & wxACCEL_CTRL)
            modifiers |= wxMOD_CONTROL;
        if (key.flags & wxACCEL_SHIFT)
            modifiers |= wxMOD_SHIFT;
        ASSERT_TRUE(ZyPressKey(key.keyCode, modifiers));
        // The command may arrive only while events are pumped, so the router's record is read
        // after this wait.
        EXPECT_TRUE(ZyPumpUntil([&] { return !router_->commands.empty(); }));
        EXPECT_EQ(router_->Ids(), (std::vector<int>{key.commandId}));
    }
}

TEST_F(MenuKeys, TheAddOnsAndSharedSearchButtonsReadAsWords) {
    ShowMainWindow();
    for (const auto& [id, label] : {std::pair<int, const char*>{CMD_ADDONS, "Add-ons"},
                                    std::pair<int, const char*>{CMD_VIEW_CLOUD_SEARCH, "Search Shared"}}) {
        SCOPED_TRACE(label);
        // The label is checked at both ends: the text ZYButtonLabel gives for the id, and the text
        // on the button found in the window.
        EXPECT_EQ(ZYButtonLabel(id), label);
        wxWindow* button = frame_->FindWindow(id);
        ASSERT_NE(button, nullptr) << "no button shows";
        EXPECT_EQ(button->GetLabel(), label);
    }
}
