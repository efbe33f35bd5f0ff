// Commands given as a user gives them, and the window manager's close.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toplevel.h>

#include "VLib/core/text/VMnemonics.h"
#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/shell/ZYFrame.h"
#include "support/gui/DisplayInput.h"
#include "support/gui/InputWatch.h"
#include "support/gui/MenuChoice.h"
#include "support/gui/UserInput.h"
#include "support/gui/gtk/XWindowOf.h"

namespace {

// Whether the whole window shows inside each of its parents up to `top`
// (a scrolled ribbon page can hold buttons out of sight).
bool InSight(const wxWindow* window, const wxWindow* top) {
    // The whole button must lie inside each client area, so a partly scrolled button counts as out
    // of sight. With a client area covering x 0 to 599, a button 40 wide at x 580 ends at 619 and
    // is refused.
    const wxRect rect = window->GetScreenRect();
    for (const wxWindow* parent = window->GetParent(); parent; parent = parent->GetParent()) {
        const wxRect client(parent->ClientToScreen(wxPoint(0, 0)), parent->GetClientSize());
        if (!client.Contains(rect))
            return false;
        // `top` has itself been tested by now; its own parents have no say.
        if (parent == top)
            break;
    }
    return true;
}

// Searches depth first and returns the first match. A button with the right id that is hidden or
// out of sight does not end the search, so another one with the same id can still be found.
VButton* FindButton(wxWindow* within, int id, const wxWindow* top) {
    for (wxWindow* child : within->GetChildren()) {
        auto* button = dynamic_cast<VButton*>(child);
        if (button && button->GetId() == id && button->IsShownOnScreen() && InSight(button, top))
            return button;
        if (VButton* found = FindButton(child, id, top))
            return found;
    }
    return nullptr;
}

// The ribbon's and the quick-access bar's buttons; both live in the ribbon panel.
VButton* ShownRibbonButton(wxFrame* mainWindow, int id) {
    // Null, for another kind of frame or a missing ribbon panel, is no failure here:
    // ZyClickCommand then turns to the menu bar.
    auto* frame = dynamic_cast<ZYFrame*>(mainWindow);
    wxWindow* ribbon = frame ? frame->GetRibbonPanel() : nullptr;
    return ribbon ? FindButton(ribbon, id, ribbon) : nullptr;
}

bool ChooseFromMenuBar(wxFrame* mainWindow, int id, const wxString& step) {
    wxMenuBar* bar = mainWindow->GetMenuBar();
    int index = -1;
    // FindItem also looks into submenus, so the index names the top menu that holds the item at
    // any depth. Without a menu bar it stays -1 and ends in the failure below.
    for (size_t menu = 0; bar && menu < bar->GetMenuCount() && index < 0; ++menu)
        if (bar->GetMenu(menu)->FindItem(id))
            index = static_cast<int>(menu);
    if (index < 0) {
        ADD_FAILURE() << step.utf8_string() << ": neither a shown button nor a menu item has that id";
        return false;
    }
    // Keys go wherever the display sends them, not to a window named here, so the main window must
    // be active before the first one.
    if (!ZyAwaitInput(step + " (window active)", [mainWindow] { return mainWindow->IsActive(); }))
        return false;
    const wxString label = bar->GetMenuLabel(static_cast<size_t>(index));
    const int mnemonic = label.Find('&');
    // Both stand before the first key is sent, so that nothing the keys bring about is missed.
    ZyInputWatch watch;
    ZyMenuChoice choice(id);
    // For "&File" the mark is at 0 and the letter is F, giving Alt+F. A label without a mark, or
    // with one as its last character, takes the F10 way.
    if (mnemonic != wxNOT_FOUND && static_cast<size_t>(mnemonic) + 1 < label.length()) {
        ZyDisplayInput::Modifiers(wxMOD_ALT, true);
        ZyDisplayInput::Key(wxToupper(label[static_cast<size_t>(mnemonic) + 1]), true);
        ZyDisplayInput::Key(wxToupper(label[static_cast<size_t>(mnemonic) + 1]), false);
        ZyDisplayInput::Modifiers(wxMOD_ALT, false);
    } else {
        // F10 opens the first menu; Right walks along the bar.
        ZyDisplayInput::Key(WXK_F10, true);
        ZyDisplayInput::Key(WXK_F10, false);
        // The index is also the number of steps: menu 2 needs two presses of Right from the first
        // menu.
        for (int move = 0; move < index; ++move) {
            ZyDisplayInput::Key(WXK_RIGHT, true);
            ZyDisplayInput::Key(WXK_RIGHT, false);
        }
    }
    // Done does not mean success. The failure text is looked at next, and the last wait asks for
    // the command itself.
    if (!ZyAwaitInput(step + " (menu " + label + ")", [&] { return choice.Done(); }))
        return false;
    if (!choice.Failure().empty()) {
        ADD_FAILURE() << step.utf8_string() << ": " << choice.Failure().utf8_string();
        return false;
    }
    return ZyAwaitInput(step, [&] { return watch.Commands(id) > 0; });
}

}  // namespace

// The menu bar is used only when no button is in sight. A disabled button is waited for, not
// passed over in favour of the menu.
bool ZyClickCommand(wxFrame* mainWindow, int commandId) {
    const wxString step = wxString::Format("command %d", commandId);
    VButton* button = ShownRibbonButton(mainWindow, commandId);
    if (!button)
        return ChooseFromMenuBar(mainWindow, commandId, step);
    // A button follows what it acts on at the next update pass, as a user
    // waits for it to light up.
    if (!ZyAwaitInput(step + " (its button enabled)", [button] { return button->IsEnabled(); }))
        return false;
    // Set up before the click, so the command is counted however soon it comes. If the click
    // fails, the wait for the command is skipped.
    ZyInputWatch watch;
    // The drawn button sends its command once the click has settled.
    return ZyClick(button) && ZyAwaitInput(step + " (button)", [&] { return watch.Commands(commandId) > 0; });
}

// Unlike ZyChooseFromMenuBar's F10 path, there is no other way round here: a missing letter on the
// menu or the item fails the test.
bool ZyChooseMenuByLetters(wxFrame* mainWindow, int commandId) {
    const wxString step = wxString::Format("command %d by the menus' letters", commandId);
    wxMenuBar* bar = mainWindow->GetMenuBar();
    const wxMenuItem* item = nullptr;
    wxString menuLabel;
    // FindChildItem looks only at a menu's own items, not at submenus, because the single letter
    // sent after the menu's can reach only those.
    for (size_t menu = 0; bar && menu < bar->GetMenuCount() && !item; ++menu)
        if ((item = bar->GetMenu(menu)->FindChildItem(commandId)))
            menuLabel = bar->GetMenuLabel(menu);
    if (!item) {
        ADD_FAILURE() << step.utf8_string() << ": no menu of the bar holds it";
        return false;
    }
    const wxUniChar menuKey = VMnemonicOf(menuLabel);
    // The shortcut text after the tab is cut off first: "Save &As\tCtrl+S" is searched as "Save
    // &As".
    const wxUniChar itemKey = VMnemonicOf(item->GetItemLabel().BeforeFirst('\t'));
    if (menuKey == wxUniChar(0) || itemKey == wxUniChar(0)) {
        ADD_FAILURE() << step.utf8_string() << ": \"" << menuLabel.utf8_string() << "\" or \""
                      << item->GetItemLabel().utf8_string() << "\" has no letter";
        return false;
    }
    if (!ZyAwaitInput(step + " (window active)", [mainWindow] { return mainWindow->IsActive(); }))
        return false;
    ZyInputWatch watch;
    ZyDisplayInput::Modifiers(wxMOD_ALT, true);
    ZyDisplayInput::Key(wxToupper(menuKey), true);
    ZyDisplayInput::Key(wxToupper(menuKey), false);
    ZyDisplayInput::Modifiers(wxMOD_ALT, false);
    // The item's letter means the item only once its menu is open.
    if (!ZyAwaitInput(step + " (menu " + menuLabel + " open)", [&] { return watch.Count(wxEVT_MENU_OPEN) > 0; }))
        return false;
    ZyDisplayInput::Key(wxToupper(itemKey), true);
    ZyDisplayInput::Key(wxToupper(itemKey), false);
    return ZyAwaitInput(step, [&] { return watch.Commands(commandId) > 0; });
}

// True means that the close event reached the window. Whether its handler then lets the window
// close is left to the caller to check.
bool ZyCloseAsWindowManager(wxTopLevelWindow* window) {
    const wxString step = "window manager's close of \"" + window->GetTitle() + "\"";
    // The X id is taken from the native handle, so the handle must exist first.
    if (!ZyAwaitInput(step + " (shown)", [window] { return window->IsShownOnScreen() && window->GetHandle(); }))
        return false;
    const unsigned long id = ZyXWindowOf(window->GetHandle());
    if (id == 0) {
        ADD_FAILURE() << step.utf8_string() << ": the window has no X window";
        return false;
    }
    ZyInputWatch watch(window);
    ZyDisplayInput::AskToClose(id);
    return ZyAwaitInput(step, [&] { return watch.Count(wxEVT_CLOSE_WINDOW) > 0; });
}

// Sends no command when the active view is already of this kind and has a table panel; a view of
// the kind without that panel still gets the command.
bool ZyShowViewOf(wxFrame* mainWindow, int commandId) {
    const auto* frame = dynamic_cast<ZYFrame*>(mainWindow);
    const VView* active = frame ? frame->GetActiveView() : nullptr;
    if (active && active->GetKindId() == commandId && active->GetTablePanel())
        return true;
    return ZyClickCommand(mainWindow, commandId);
}
