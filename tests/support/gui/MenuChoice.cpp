/*
 * Steers an open menu by keys, with at most one decision per timer tick. The event filter records
 * what the menu reports (its outermost wxMenu, the last highlighted id, the command), and Step
 * reads that state to pick the next key. Return goes out once the wanted entry is highlighted, and
 * the choice is done when the entry's command then passes the filter.
 */
#include "support/gui/MenuChoice.h"

#include <wx/menu.h>

#include "support/gui/DisplayInput.h"

namespace {

constexpr int kStepMs = 30;
// A key that brought no highlight (a disabled entry skipped, a slow menu) is
// followed by the next one after this long.
constexpr long kHighlightWaitMs = 400;

int SelectableEntries(const wxMenu& menu) {
    int count = 0;
    // A submenu counts as itself plus its entries: three plain entries, a separator and a submenu
    // of two make 3 + 0 + 3 = 6.
    for (const wxMenuItem* item : menu.GetMenuItems())
        count += item->IsSeparator() ? 0 : 1 + (item->IsSubMenu() ? SelectableEntries(*item->GetSubMenu()) : 0);
    return count;
}

}  // namespace

ZyMenuChoice::ZyMenuChoice(int id) : id_(id) {
    wxEvtHandler::AddFilter(this);
    timer_.Bind(wxEVT_TIMER, &ZyMenuChoice::Step, this);
    timer_.Start(kStepMs);
}

ZyMenuChoice::~ZyMenuChoice() {
    timer_.Stop();
    wxEvtHandler::RemoveFilter(this);
}

int ZyMenuChoice::FilterEvent(wxEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_MENU_OPEN && done_)
        openedAgain_ = true;
    if (type == wxEVT_MENU_OPEN || type == wxEVT_MENU_HIGHLIGHT) {
        if (!menu_) {
            wxMenu* menu = static_cast<wxMenuEvent&>(event).GetMenu();
            // The event may name a submenu, but Step has to search the whole menu from its top.
            while (menu && menu->GetParent())
                menu = menu->GetParent();
            menu_ = menu;
        }
        if (type == wxEVT_MENU_HIGHLIGHT) {
            highlighted_ = event.GetId();
            ++highlights_;
        }
    } else if (type == wxEVT_MENU && id_ != 0 && event.GetId() == id_ && returnPressed_) {
        done_ = true;
    }
    return Event_Skip;
}

void ZyMenuChoice::Press(int keyCode) {
    ZyDisplayInput::Key(keyCode, true);
    ZyDisplayInput::Key(keyCode, false);
    // Step compares this count with the live one to tell whether the key has brought a highlight
    // yet.
    highlightsAtPress_ = highlights_;
    sincePress_.Start();
}

void ZyMenuChoice::Fail(const wxString& why) {
    failure_ = why;
    Press(WXK_ESCAPE);
    done_ = true;
}

void ZyMenuChoice::Step(wxTimerEvent&) {
    // Its loop runs inside the handler that opened it: it would hold the
    // caller until the watchdog.
    if (openedAgain_) {
        // Cleared so that each further menu event leads to one Escape, not one per tick.
        openedAgain_ = false;
        failure_ = "a second menu opened after the first one's choice";
        Press(WXK_ESCAPE);
        return;
    }
    if (done_ || !menu_ || returnPressed_)
        return;
    if (id_ == 0) {
        Press(WXK_ESCAPE);
        done_ = true;
        return;
    }
    wxMenuItem* entry = menu_->FindItem(id_);
    if (!entry)
        return Fail(wxString::Format("the menu has no entry %d", id_));
    if (!entry->IsEnabled())
        return Fail(wxString::Format("the menu's entry %d \"%s\" is disabled", id_, entry->GetItemLabelText()));
    if (highlighted_ == id_) {
        Press(WXK_RETURN);
        returnPressed_ = true;
        return;
    }
    // Wait for the last key's highlight before the next key, or it overshoots.
    if (presses_ > 0 && highlights_ == highlightsAtPress_ && sincePress_.Time() < kHighlightWaitMs)
        return;
    // With 6 selectable entries the limit is 2 * 6 + 4 = 16, so the choice fails once 17 keys have
    // not reached the entry.
    if (presses_ > 2 * SelectableEntries(*menu_) + 4)
        return Fail(
            wxString::Format("the menu's entry %d \"%s\" was never highlighted", id_, entry->GetItemLabelText()));
    ++presses_;
    const wxMenuItem* current = highlighted_ != 0 ? menu_->FindItem(highlighted_) : nullptr;
    // FindItem also searches nested submenus, so this leads down through several levels, one Right
    // at a time.
    const bool intoSubmenu = current && current->IsSubMenu() && current->GetSubMenu()->FindItem(id_);
    Press(intoSubmenu ? WXK_RIGHT : WXK_DOWN);
}
