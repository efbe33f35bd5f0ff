/*
 * Drives windows with pointer and key input sent through the display, and answers true once the
 * toolkit has seen it. A mouse action waits for the window to be on screen, moves the pointer onto
 * it, presses, and then waits for the resulting event. List and tree actions first scroll their
 * item into view and turn it into a client point for the same path. Key actions go to whichever
 * window has the focus. The place and time of the last click are shared, so that separate clicks
 * do not merge into a double click.
 */
#include "support/gui/UserInput.h"

#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/stopwatch.h>
#include <wx/time.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/window.h>

#include "VLib/gui/views/VPlaceOnMap.h"
#include "support/gui/DisplayInput.h"
#include "support/gui/EventPump.h"
#include "support/gui/InputWatch.h"
#include "support/gui/MenuChoice.h"
#include "support/gui/gtk/ManagedFrame.h"

namespace {

// X button numbers; 2 is the middle button.
constexpr int kLeft = 1;
constexpr int kRight = 3;
// Two clicks closer than this in time and place make a double click (the
// toolkit's defaults, with room to spare).
constexpr long kDoubleClickMs = 500;
constexpr int kDoubleClickDistance = 5;

wxString Describe(const wxWindow* window) {
    wxString name = window->GetClassInfo()->GetClassName();
    if (!window->GetLabel().empty())
        name << " \"" << window->GetLabel() << "\"";
    return name;
}

// wxDefaultPosition stands for the middle of the client area: a client size of 200 by 100 gives
// (100, 50).
wxPoint ScreenPoint(wxWindow* window, wxPoint client) {
    if (client == wxDefaultPosition) {
        const wxSize size = window->GetClientSize();
        client = wxPoint(size.x / 2, size.y / 2);
    }
    return window->ClientToScreen(client);
}

// A time of 0 means no click yet; the moment it is due then lies far in the past and the first
// click does not wait.
struct LastClick {
    wxPoint at;
    wxLongLong when = 0;
} lastClick;

}  // namespace

// Waits only when both distances are within the limit. After a click at (100, 100), one at (103,
// 98) waits until 500 ms have passed since the first, while one at (106, 100) goes ahead at once.
// The pump's own limit suffices, as the due time is at most that far ahead.
void ZyKeepClicksApart(wxPoint at) {
    if (std::abs(at.x - lastClick.at.x) > kDoubleClickDistance ||
        std::abs(at.y - lastClick.at.y) > kDoubleClickDistance)
        return;
    const wxLongLong due = lastClick.when + kDoubleClickMs;
    ZyPumpUntil([due] { return wxGetLocalTimeMillis() >= due; }, kDoubleClickMs);
}

namespace {

// Shown, and its top-level window framed, placed and sized by the window
// manager (a pop-up has no frame of the manager's), and at the place the
// program moves it to once it is mapped.
bool OnScreen(wxWindow* window) {
    if (!window->IsShownOnScreen())
        return false;
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
    if (!top)
        return true;
    const ZyManagedFrame frame = ZyManagedFrameOf(top->GetHandle());
    return frame.mapped && frame.framed && frame.sized && !VAwaitingPlace(top);
}

// Moves the pointer onto the window at the point, coming from outside it,
// and waits until the window has seen it arrive: it is then mapped, placed
// by the window manager and not covered where the press will land.
bool PointAt(wxWindow* window, wxPoint client, const wxString& step) {
    if (!ZyAwaitInput(step + " (shown)", [window] { return OnScreen(window); }))
        return false;
    // Watching starts before the first move, so that a quick arrival is not missed.
    ZyInputWatch watch(window);
    wxStopWatch sinceMove;
    auto move = [&] {
        const wxRect rect = window->GetScreenRect();
        // The detour to 3 pixels outside the top left corner makes a pointer that already rests on
        // the target move again; without movement no event would come. The coordinates stop at 0
        // for a window at the screen's edge.
        ZyDisplayInput::MovePointer(wxPoint(std::max(0, rect.x - 3), std::max(0, rect.y - 3)));
        ZyDisplayInput::MovePointer(ScreenPoint(window, client));
        sinceMove.Start();
    };
    move();
    return ZyAwaitInput(step + " (pointer)", [&] {
        if (watch.Count(wxEVT_MOTION) > 0 || watch.Count(wxEVT_ENTER_WINDOW) > 0)
            return true;
        // The move is repeated after 300 ms without an arrival. It reads the window's position
        // afresh, so a window moved meanwhile is still hit.
        if (sinceMove.Time() > 300)
            move();  // placed or uncovered since
        return false;
    });
}

// Presses and releases the button, as often as asked, where the pointer is.
// A later click of a double click waits until the window saw the release
// before it: as a hand does, and as the window manager needs, which holds
// the pointer on each press until it has handled it.
void Clicks(int button, int count, int modifiers, const ZyInputWatch& watch, wxEventType release) {
    // Must come after the pointer has reached its target, since the distance to the last click is
    // measured from where it is now.
    ZyKeepClicksApart(ZyDisplayInput::PointerPosition());
    ZyDisplayInput::Modifiers(modifiers, true);
    for (int click = 0; click < count; ++click) {
        // Before the second click, click is 1, so one release must have been seen. The wait is
        // bounded, and the click is sent even if it runs out.
        if (click > 0)
            ZyPumpUntil([&] { return watch.Count(release) >= click; }, kDoubleClickMs);
        ZyDisplayInput::Button(button, true);
        ZyDisplayInput::Button(button, false);
    }
    // Released before anything is awaited, so a step that fails later leaves no modifier held
    // down.
    ZyDisplayInput::Modifiers(modifiers, false);
    lastClick = LastClick{ZyDisplayInput::PointerPosition(), wxGetLocalTimeMillis()};
}

bool LeftClicks(wxWindow* window, wxPoint client, int modifiers, int count, const wxString& step) {
    if (!PointAt(window, client, step))
        return false;
    ZyInputWatch watch(window);
    Clicks(kLeft, count, modifiers, watch, wxEVT_LEFT_UP);
    // The toolkit reports the second press of a pair as a double click. Waiting for a release
    // instead would already be satisfied by the first click.
    const wxEventType awaited = count == 2 ? wxEVT_LEFT_DCLICK : wxEVT_LEFT_UP;
    return ZyAwaitInput(step, [&] { return watch.Count(awaited) > 0; });
}

wxString Step(const char* what, const wxWindow* window) { return wxString::Format("%s on %s", what, Describe(window)); }

// Searches depth first, an item before its children, so the topmost match wins when labels repeat.
// An invalid start or no match gives an invalid item.
wxTreeItemId FindItem(const wxTreeCtrl& tree, const wxTreeItemId& from, const wxString& label) {
    if (!from.IsOk())
        return wxTreeItemId();
    // A hidden root has no row to click, so its own label is passed over while its children are
    // still searched.
    if (!(from == tree.GetRootItem() && tree.HasFlag(wxTR_HIDE_ROOT)) && tree.GetItemText(from) == label)
        return from;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(from, cookie); child.IsOk(); child = tree.GetNextChild(from, cookie))
        if (wxTreeItemId found = FindItem(tree, child, label); found.IsOk())
            return found;
    return wxTreeItemId();
}

// A point of the rectangle inside the window's client area, or
// wxDefaultPosition when none of it is.
wxPoint InsideClient(const wxWindow* window, wxRect rect) {
    // Clipping comes first, so a partly visible item yields a point in its visible part. A clipped
    // rectangle at (0, 60) of 300 by 20 gives (40, 70); at a width of 50 it gives x = 25, as the
    // offset is half the width but no more than 40.
    rect.Intersect(wxRect(window->GetClientSize()));
    if (rect.IsEmpty())
        return wxDefaultPosition;
    return wxPoint(rect.x + std::min(rect.width / 2, 40), rect.y + rect.height / 2);
}

}  // namespace

bool ZyClick(wxWindow* window, wxPoint client, int modifiers) {
    return LeftClicks(window, client, modifiers, 1, Step("click", window));
}

// Positive notches turn the wheel down, negative ones up. Zero only moves the pointer there and
// answers true.
bool ZyTurnWheel(wxWindow* window, wxPoint client, int notches) {
    const wxString step = Step(notches > 0 ? "wheel down" : "wheel up", window);
    if (!PointAt(window, client, step))
        return false;
    // X reports the wheel as buttons 4 (up) and 5 (down).
    const int button = notches > 0 ? 5 : 4;
    for (int notch = 0; notch < std::abs(notches); ++notch) {
        // A new watch for each notch makes every turn wait for its own event; a shared one would
        // be satisfied by the first.
        ZyInputWatch watch;
        ZyDisplayInput::Button(button, true);
        ZyDisplayInput::Button(button, false);
        if (!ZyAwaitInput(step, [&] { return watch.Count(wxEVT_MOUSEWHEEL) > 0; }))
            return false;
    }
    return true;
}

bool ZyDoubleClick(wxWindow* window, wxPoint client, int modifiers) {
    return LeftClicks(window, client, modifiers, 2, Step("double-click", window));
}

bool ZyRightClick(wxWindow* window, wxPoint client, int chooseMenuId) {
    const wxString step = Step("right-click", window);
    if (!PointAt(window, client, step))
        return false;
    ZyInputWatch watch(window);
    // Has to exist before the press, because the menu may open while the press is still being
    // handled.
    ZyMenuChoice choice(chooseMenuId);
    Clicks(kRight, 1, wxMOD_NONE, watch, wxEVT_RIGHT_UP);
    // The menu opens inside the press's handlers, or from what they queue.
    if (!ZyAwaitInput(step, [&] { return watch.Count(wxEVT_RIGHT_DOWN) > 0 && (choice.Done() || !choice.Opened()); }))
        return false;
    // The wait above also ends when no menu has opened yet. If an entry is to be chosen, the
    // choice must therefore be awaited here; with id 0 a click that opens no menu passes.
    if (chooseMenuId != 0 && !ZyAwaitInput(step + " (menu)", [&] { return choice.Done(); }))
        return false;
    if (!choice.Failure().empty()) {
        ADD_FAILURE() << step.utf8_string() << ": " << choice.Failure().utf8_string();
        return false;
    }
    return true;
}

// Fails the test for a row outside 0 to count - 1. The answer wxDefaultPosition means that no
// point was found.
wxPoint ZyListRowPoint(wxListCtrl* list, long row) {
    if (row < 0 || row >= list->GetItemCount()) {
        ADD_FAILURE() << "the list has no row " << row << " (it has " << list->GetItemCount() << ")";
        return wxDefaultPosition;
    }
    list->EnsureVisible(row);
    wxPoint point = wxDefaultPosition;
    // The rectangle is asked for again on each try, as scrolling may take effect only after events
    // have run.
    ZyAwaitInput(wxString::Format("row %ld scrolled into view", row), [&] {
        wxRect rect;
        if (list->GetItemRect(row, rect, wxLIST_RECT_LABEL))
            point = InsideClient(list, rect);
        return point != wxDefaultPosition;
    });
    return point;
}

bool ZyClickListRow(wxListCtrl* list, long row, int modifiers) {
    const wxPoint point = ZyListRowPoint(list, row);
    // The check matters: the click functions read wxDefaultPosition as the middle of the window
    // and would hit some other row.
    return point != wxDefaultPosition &&
           LeftClicks(list, point, modifiers, 1, wxString::Format("click on list row %ld", row));
}

bool ZyDoubleClickListRow(wxListCtrl* list, long row) {
    const wxPoint point = ZyListRowPoint(list, row);
    return point != wxDefaultPosition &&
           LeftClicks(list, point, wxMOD_NONE, 2, wxString::Format("double-click on list row %ld", row));
}

bool ZyRightClickListRow(wxListCtrl* list, long row, int chooseMenuId) {
    const wxPoint point = ZyListRowPoint(list, row);
    return point != wxDefaultPosition && ZyRightClick(list, point, chooseMenuId);
}

wxPoint ZyTreeItemPoint(wxTreeCtrl* tree, const wxString& label) {
    const wxTreeItemId item = FindItem(*tree, tree->GetRootItem(), label);
    if (!item.IsOk()) {
        ADD_FAILURE() << "the tree has no item \"" << label.utf8_string() << "\"";
        return wxDefaultPosition;
    }
    tree->EnsureVisible(item);
    wxPoint point = wxDefaultPosition;
    ZyAwaitInput("tree item \"" + label + "\" scrolled into view", [&] {
        wxRect rect;
        // The last argument limits the rectangle to the item's text, so the click lands on the
        // label and not on the expander beside it.
        if (tree->GetBoundingRect(item, rect, true))
            point = InsideClient(tree, rect);
        return point != wxDefaultPosition;
    });
    return point;
}

bool ZyClickTreeItem(wxTreeCtrl* tree, const wxString& label) {
    const wxPoint point = ZyTreeItemPoint(tree, label);
    return point != wxDefaultPosition && LeftClicks(tree, point, wxMOD_NONE, 1, "click on tree item \"" + label + "\"");
}

bool ZyDoubleClickTreeItem(wxTreeCtrl* tree, const wxString& label) {
    const wxPoint point = ZyTreeItemPoint(tree, label);
    return point != wxDefaultPosition &&
           LeftClicks(tree, point, wxMOD_NONE, 2, "double-click on tree item \"" + label + "\"");
}

bool ZyRightClickTreeItem(wxTreeCtrl* tree, const wxString& label, int chooseMenuId) {
    const wxPoint point = ZyTreeItemPoint(tree, label);
    return point != wxDefaultPosition && ZyRightClick(tree, point, chooseMenuId);
}

// Needs a focused window, as keys go to the focus. Each character sent counts as one press, and
// the end is reached when at least that many were seen; empty text passes at once. A character
// without a key stops the typing, but those before it have been sent.
bool ZyType(const wxString& text) {
    if (!ZyAwaitInput("typing \"" + text + "\" (a focused window)", [] { return wxWindow::FindFocus() != nullptr; }))
        return false;
    ZyInputWatch watch;
    int presses = 0;
    for (const wxUniChar character : text) {
        if (!ZyDisplayInput::Character(character)) {
            ADD_FAILURE() << "no key of the keyboard types '" << wxString(character).utf8_string() << "'";
            return false;
        }
        ++presses;
    }
    return ZyAwaitInput("typing \"" + text + "\"", [&] { return watch.KeyPresses() >= presses; });
}

bool ZyPressKey(int keyCode, int modifiers) {
    const wxString step = wxString::Format("key %d (modifiers %d)", keyCode, modifiers);
    if (!ZyAwaitInput(step + " (a focused window)", [] { return wxWindow::FindFocus() != nullptr; }))
        return false;
    ZyInputWatch watch;
    ZyDisplayInput::Modifiers(modifiers, true);
    // The release is sent only if the press was accepted, so an unknown key is tried once.
    const bool known = ZyDisplayInput::Key(keyCode, true) && ZyDisplayInput::Key(keyCode, false);
    // Lifted before the failure is reported, or the modifiers would stay down for the next input.
    ZyDisplayInput::Modifiers(modifiers, false);
    if (!known) {
        ADD_FAILURE() << step.utf8_string() << ": the keyboard has no such key";
        return false;
    }
    return ZyAwaitInput(step, [&] { return watch.KeyPresses() > 0; });
}
