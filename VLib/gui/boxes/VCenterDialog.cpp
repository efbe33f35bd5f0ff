#include "VLib/gui/boxes/VCenterDialog.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "VLib/gui/views/VPlaceOnMap.h"

namespace {

void Centre(wxWindow* window) {
    if (window->GetParent()) {
        window->CentreOnParent(wxBOTH);
        return;
    }
    wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    const wxSize size = window->GetSize();
    // A top window smaller than the dialog is not one to centre on: the
    // toolkit passes a new window through small sizes before the window
    // manager frames it.
    if (!top || top == window || !top->IsShown() || top->GetSize().x < size.x || top->GetSize().y < size.y) {
        window->Centre(wxBOTH | wxCENTRE_ON_SCREEN);
        return;
    }
    const wxRect area = top->GetScreenRect();
    window->Move(area.x + area.width / 2 - size.x / 2, area.y + area.height / 2 - size.y / 2);
}

// Never past the edges of the work area of the display that holds most of it.
void KeepOnDisplay(wxWindow* window) {
    const wxRect area = VWorkAreaOf(window);
    const wxRect rect = window->GetScreenRect();
    const int x = std::max(area.x, std::min(rect.x, area.GetRight() + 1 - rect.width));
    const int y = std::max(area.y, std::min(rect.y, area.GetBottom() + 1 - rect.height));
    if (x != rect.x || y != rect.y)
        window->Move(x, y);
}

}  // namespace

void VCenterDialog(wxWindow* window) {
    Centre(window);
    KeepOnDisplay(window);
    // A window manager places a window not yet shown where it likes, and
    // its frame is known only then: the place is fitted to it again.
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(window); top && !top->IsShown())
        VPlaceOnMapInWorkArea(top, top->GetPosition());
}
