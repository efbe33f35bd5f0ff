/*
 * Pops up a command's menu next to the window the command came from. An installed maker turns
 * resource ids into a wxMenu, so this code does not depend on the resource database; the maker
 * must be installed before VPopupMenu can succeed.
 */
#include "VLib/gui/commands/VCommandMenu.h"

#include <wx/menu.h>
#include <wx/window.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/gui/commands/VPopupPosition.h"
#include "VLib/gui/controls/VButton.h"

namespace {

constexpr int kButtonLabelAllowance = 73;

// A function-local static exists from its first use, so a maker can be installed even during
// static initialisation.
VResourceMenuMaker& MenuMaker() {
    static VResourceMenuMaker maker;
    return maker;
}

}  // namespace

VResourceMenuMaker VSetResourceMenuMaker(VResourceMenuMaker maker) {
    VResourceMenuMaker previous = std::move(MenuMaker());
    MenuMaker() = std::move(maker);
    return previous;
}

VPopupPoint VCommandPopupPosition(const KCommand& command, bool atTop, wxWindow*& parent) {
    parent = command.m_top_window;
    wxWindow* source = command.m_source_window;
    if (!parent || !source)
        return VPopupMenuPosition(nullptr, atTop);
    if (source->GetParent())
        parent = source->GetParent();
    const wxRect rect = source->GetRect();
    VPopupAnchor anchor{rect.x, rect.y, rect.width, rect.height};
    // A button at x 20 with a 50 pixel label gets the width 50 + 73 = 123, so the menu opens at 20
    // + 123 - 26 = 117.
    if (auto* button = dynamic_cast<VButton*>(source))
        anchor.width = button->GetLabelSize().x + kButtonLabelAllowance;
    return VPopupMenuPosition(&anchor, atTop);
}

bool VPopupMenu(const KCommand& command, const int* ids, bool atTop, const wxString& title) {
    if (!command.m_top_window || !MenuMaker())
        return false;
    // Owned here: PopupMenu returns only after the menu has closed, so it can be freed on return.
    const std::unique_ptr<wxMenu> menu = MenuMaker()(ids, title);
    if (!menu)
        return false;
    wxWindow* parent = nullptr;
    const VPopupPoint at = VCommandPopupPosition(command, atTop, parent);
    return parent->PopupMenu(menu.get(), at.x, at.y);
}
