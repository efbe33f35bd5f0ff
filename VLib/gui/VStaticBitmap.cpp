/*
 * Passes construction on to wxStaticBitmap, and stores a new icon id before asking for the
 * repaint.
 */
#include "VLib/gui/VStaticBitmap.h"

VStaticBitmap::VStaticBitmap(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxStaticBitmap(parent, id, bitmap, pos, size, style) {}

void VStaticBitmap::SetIconId(int resId) {
    iconId_ = resId;
    Refresh();
}
