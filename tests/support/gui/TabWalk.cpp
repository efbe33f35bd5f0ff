#include "support/gui/TabWalk.h"

#include <gtest/gtest.h>

#include <functional>

#include <wx/html/htmlwin.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include "support/gui/FocusedControl.h"
#include "support/gui/UserInput.h"

namespace {

// Controls of one row overlap vertically by more than this; borders and
// spacing may let the rows above and below touch a stop by as much.
constexpr int kSlack = 3;

void CollectStops(wxWindow* root, std::vector<wxWindow*>& stops) {
    for (wxWindow* child : root->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled() || !child->AcceptsFocusFromKeyboard())
            continue;
        const size_t before = stops.size();
        CollectStops(child, stops);
        if (stops.size() == before && child->AcceptsFocus())
            stops.push_back(child);
    }
}

// Where a window lies in its top-level window, from the layout alone: the
// window manager may frame or move a window just shown while its stops are
// read one by one, and their places on screen would then disagree.
wxRect PlaceInWindow(const wxWindow* window) {
    wxRect rect = window->GetRect();
    for (const wxWindow* parent = window->GetParent(); parent && !parent->IsTopLevel(); parent = parent->GetParent())
        rect.Offset(parent->GetPosition() + parent->GetClientAreaOrigin());
    return rect;
}

wxString Named(const wxWindow* window) {
    if (!window)
        return "nothing";
    const wxRect r = PlaceInWindow(window);
    return wxString::Format("%s %d at (%d,%d %dx%d)", window->GetClassInfo()->GetClassName(), window->GetId(), r.x, r.y,
                            r.width, r.height);
}

bool OnSameRow(const wxRect& a, const wxRect& b) {
    return std::min(a.GetBottom(), b.GetBottom()) - std::max(a.GetTop(), b.GetTop()) > kSlack;
}

bool ReadsAfter(const wxRect& before, const wxRect& next) {
    if (next.GetLeft() >= before.GetRight() - kSlack)
        return true;  // beside it: on its row, or the first field of a group further right
    if (next.GetTop() >= before.GetBottom() - kSlack)
        return true;  // below it
    return OnSameRow(before, next) && next.GetLeft() > before.GetLeft();
}

// The stop a click only focuses: a text field, else a page of text, else a
// list (whose row it selects). A click on a button would press it, one on a
// choice open its list; a search box's native entry shows the program no
// pointer.
size_t ClickTarget(const std::vector<wxWindow*>& stops) {
    const std::function<bool(wxWindow*)> kinds[] = {
        [](wxWindow* stop) { return dynamic_cast<wxTextCtrl*>(stop) != nullptr; },
        [](wxWindow* stop) { return dynamic_cast<wxHtmlWindow*>(stop) != nullptr; },
        [](wxWindow* stop) { return dynamic_cast<wxListCtrl*>(stop->GetParent()) != nullptr; },
    };
    for (const auto& kind : kinds)
        for (size_t i = 0; i < stops.size(); ++i)
            if (kind(stops[i]))
                return i;
    ADD_FAILURE() << "no stop that a click only focuses";
    return 0;
}

int FocusedId(wxTopLevelWindow* window) {
    wxWindow* focused = ZyFocusedControl(window);
    return focused ? focused->GetId() : wxID_NONE;
}

// Tab (with the modifiers) pressed in the window of id `from`; true when
// the focus went to the window of id `to`.
bool Press(wxTopLevelWindow* window, int modifiers, int from, int to) {
    if (!ZyPressKeyAnywhere(WXK_TAB, modifiers))
        return false;
    // The focus leaves one window before it reaches the next.
    if (!ZyWaitFor("focus moved", [&] {
            const int focused = FocusedId(window);
            return focused != wxID_NONE && focused != from;
        }))
        return false;
    wxWindow* reached = ZyFocusedControl(window);
    EXPECT_EQ(reached ? reached->GetId() : wxID_NONE, to)
        << (modifiers ? "Shift+Tab" : "Tab") << " in window " << from << " went to " << Named(reached);
    return reached && reached->GetId() == to;
}

}  // namespace

std::vector<wxWindow*> ZyTabStops(wxWindow* root) {
    std::vector<wxWindow*> stops;
    if (root)
        CollectStops(root, stops);
    return stops;
}

wxString ZyReadingOrderFault(const std::vector<wxWindow*>& stops) {
    for (size_t i = 1; i < stops.size(); ++i)
        if (!ReadsAfter(PlaceInWindow(stops[i - 1]), PlaceInWindow(stops[i])))
            return Named(stops[i]) + " comes after " + Named(stops[i - 1]);
    return wxString();
}

bool ZyWalkWithTab(wxTopLevelWindow* window, const std::vector<wxWindow*>& stops) {
    if (stops.size() < 2) {
        ADD_FAILURE() << "too few stops to walk";
        return false;
    }
    std::vector<int> ids;
    wxString walked;
    for (wxWindow* stop : stops) {
        ids.push_back(stop->GetId());
        walked += wxString::Format(" %d", stop->GetId());
    }
    SCOPED_TRACE("walking" + walked);
    const size_t start = ClickTarget(stops);
    if (!ZyClick(stops[start]) || !ZyWaitFor("first stop", [&] { return FocusedId(window) == ids[start]; }))
        return false;
    for (size_t i = start; i > 0; --i)
        if (!Press(window, wxMOD_SHIFT, ids[i], ids[i - 1]))
            return false;
    for (size_t i = 1; i < ids.size(); ++i)
        if (!Press(window, wxMOD_NONE, ids[i - 1], ids[i]))
            return false;
    for (size_t i = ids.size() - 1; i > start; --i)
        if (!Press(window, wxMOD_SHIFT, ids[i], ids[i - 1]))
            return false;
    return true;
}
