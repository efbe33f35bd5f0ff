#include "VLib/gui/boxes/VCenterDialog.h"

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
    if (!top || top == window) {
        window->Centre(wxBOTH | wxCENTRE_ON_SCREEN);
        return;
    }
    const wxRect area = top->GetScreenRect();
    const wxSize size = window->GetSize();
    window->Move(area.x + area.width / 2 - size.x / 2, area.y + area.height / 2 - size.y / 2);
}

}  // namespace

void VCenterDialog(wxWindow* window) {
    Centre(window);
    // A window manager places a window not yet shown where it likes.
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(window); top && !top->IsShown())
        VPlaceOnMap(top, top->GetPosition());
}
