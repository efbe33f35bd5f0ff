// KResource::NewMenu: the resource database's menus live with the GUI.
#include <wx/log.h>
#include <wx/menu.h>

#include "VLib/core/resources/KResource.h"
#include "VLib/gui/resources/VMenu.h"
#include "VLib/gui/resources/VResourceImages.h"

namespace {

// The toolkit refuses items without a text: a resource without a menu name
// shows its short name, or else its id.
wxString ItemText(const KResource& resources, int id) {
    wxString text;
    if (resources.GetText(id, K_RES_MENU_NAME, text) && !text.empty())
        return text;
    if (resources.GetText(id, K_RES_SHORT_NAME, text) && !text.empty())
        return text;
    return wxString::Format("%d", id);
}

}  // namespace

std::unique_ptr<wxMenu> KResource::NewMenu(const int* ids, const wxString& title) const {
    std::unique_ptr<wxMenu> menu = std::make_unique<VMenu>(title, 0);
    const VResourceImages* images = VGetResourceImages();
    for (; *ids >= 0; ++ids) {
        const int id = *ids;
        if (id == 0) {
            menu->AppendSeparator();
            continue;
        }
        if (FindRecord(id) == 0) {
            wxLogDebug("Invalid menu ID %d", id);
            continue;
        }
        wxString help;
        GetTip(id, help);
        auto* item = new wxMenuItem(menu.get(), id, ItemText(*this, id), help);
        // A bundle, so that a display at twice the scale shows a sharp icon.
        if (const wxBitmapBundle bitmap =
                images ? images->GetBitmapBundle(id, VResourceImages::kSmall) : wxBitmapBundle();
            bitmap.IsOk())
            item->SetBitmap(bitmap);
        menu->Append(item);
    }
    return menu;
}
