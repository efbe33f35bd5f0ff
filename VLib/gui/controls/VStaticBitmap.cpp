#include "VLib/gui/controls/VStaticBitmap.h"

#include "VLib/gui/resources/VResourceImages.h"

VStaticBitmap::VStaticBitmap(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxStaticBitmap(parent, id, bitmap, pos, size, style) {}

void VStaticBitmap::SetIconId(int resId) {
    iconId_ = resId;
    wxBitmap icon;
    if (const VResourceImages* images = VGetResourceImages())
        images->GetBitmap(resId, VResourceImages::kSmall, icon);
    SetBitmap(icon);
    Refresh();
}
