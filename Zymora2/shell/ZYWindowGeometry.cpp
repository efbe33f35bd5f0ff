/*
 * Keeps the main window's place and size in the options and fits rectangles into a display's
 * client area. PlanMainPlacement clamps what was stored before it is used; StoreMainSize and
 * StoreClosedPlacement write size and place separately, so each can be saved at its own time.
 */
#include "Zymora2/shell/ZYWindowGeometry.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/toplevel.h>

#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/gui/views/VFrame.h"
#include "Zymora2/common/ZYOptionIds.h"

namespace {

// Smaller sizes come from a window being dragged to nothing.
constexpr int kSmallestStoredSize = 61;

}  // namespace

wxRect MainDisplayArea() {
    int display = 0;
    const VFrame* main = VFrame::GetMainFrame();
    if (main && !main->IsBeingDeleted()) {
        const int found = wxDisplay::GetFromWindow(main);
        if (found != wxNOT_FOUND)
            display = found;
    }
    return wxDisplay(static_cast<unsigned>(display)).GetClientArea();
}

// Nine tenths in whole numbers, without rounding: in an area 1000 wide, 900 passes and 899 does
// not.
bool FillsArea(const wxSize& size, const wxRect& area) {
    return size.x * 10 >= area.width * 9 && size.y * 10 >= area.height * 9;
}

void ClampToDisplay(wxPoint& position, wxSize& size, bool centre, const wxRect& area) {
    size.x = std::min(size.x, area.width);
    size.y = std::min(size.y, area.height);
    if (centre) {
        position.x = area.x + (area.width - size.x) / 2;
        position.y = area.y + (area.height - size.y) / 2;
        return;
    }
    // GetBottom is the last row inside the area. With y 0 and height 1000 it is 999, so a window
    // 300 high at 800 moves to 700.
    if (position.y + size.y - 1 > area.GetBottom())
        position.y = area.GetBottom() + 1 - size.y;
    if (position.x + size.x - 1 > area.GetRight())
        position.x = area.GetRight() + 1 - size.x;
    // The size was cut to the area above, so this move cannot push the window past the opposite
    // edge.
    position.y = std::max(position.y, area.y);
    position.x = std::max(position.x, area.x);
}

void ClampToDisplay(wxPoint& position, wxSize& size, bool centre) {
    ClampToDisplay(position, size, centre, MainDisplayArea());
}

ZYMainPlacement PlanMainPlacement(const wxRect& area) {
    ZYMainPlacement placement;
    placement.maximised = VOptionInt(OPT_FRAME_MAXIMIZED) != 0;
    wxPoint position(VOptionInt(OPT_FRAME_X), VOptionInt(OPT_FRAME_Y));
    wxSize size(VOptionInt(OPT_FRAME_WIDTH), VOptionInt(OPT_FRAME_HEIGHT));
    ClampToDisplay(position, size, false, area);
    placement.rect = wxRect(position, size);
    return placement;
}

void StoreClosedPlacement(bool maximised, bool iconised, const wxPoint& position) {
    VSetOptionInt(OPT_FRAME_MAXIMIZED, maximised ? 1 : 0);
    VSetOptionInt(OPT_FRAME_X, iconised ? 0 : position.x);
    VSetOptionInt(OPT_FRAME_Y, iconised ? 0 : position.y);
}

void StoreMainSize(const wxSize& size) {
    // One side too small rejects both, so the stored pair always comes from one real size.
    if (size.x < kSmallestStoredSize || size.y < kSmallestStoredSize)
        return;
    VSetOptionInt(OPT_FRAME_WIDTH, size.x);
    VSetOptionInt(OPT_FRAME_HEIGHT, size.y);
}
