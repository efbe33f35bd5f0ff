/*
 * Covers the whole client area first, with white or with the parent's themed background, and then
 * draws at most one image on it. An explicit bitmap wins over the resource icon, which is looked
 * up by its id at every paint, so the setters just store a value and ask for a repaint. Both
 * constructors that take a parent run MakeWindow before they set the image and the size.
 */
#include "VLib/gui/controls/VStaticBitmap.h"

#include <wx/dcbuffer.h>

#include "VLib/core/services/VError.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "VLib/gui/theme/VTheme.h"

namespace {

constexpr int kBitmapMargin = 2;

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(VStaticBitmap, wxWindow);

wxBEGIN_EVENT_TABLE(VStaticBitmap, wxWindow) EVT_PAINT(VStaticBitmap::OnPaint)
    EVT_ERASE_BACKGROUND(VStaticBitmap::OnEraseBackground) wxEND_EVENT_TABLE()

        VStaticBitmap::VStaticBitmap() {
    VASSERT(false);
}

VStaticBitmap::VStaticBitmap(wxWindow* parent, wxWindowID id, int iconResId, int size, bool whiteBox) {
    MakeWindow(parent, id, whiteBox);
    m_icon_res_id = iconResId;
    m_icon_px = size;
    SetInitialSize(wxSize(size, size));
}

VStaticBitmap::VStaticBitmap(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, bool whiteBox) {
    MakeWindow(parent, id, whiteBox);
    if (bitmap.IsOk()) {
        m_image = bitmap;
        // A logical size of 32 by 32 makes the window 36 by 36; a null bitmap sets neither image
        // nor size.
        SetInitialSize(bitmap.GetLogicalSize() + wxSize(2 * kBitmapMargin, 2 * kBitmapMargin));
    }
}

void VStaticBitmap::MakeWindow(wxWindow* parent, wxWindowID id, bool whiteBox) {
    // The paint handler paints every pixel: no erase step to flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxASCII_STR(wxPanelNameStr));
    // The parent's colours, the background too, which the toolkit never passes on.
    InheritAttributes();
    if (parent)
        SetBackgroundColour(parent->GetBackgroundColour());
    m_white_box = whiteBox;
}

void VStaticBitmap::SetBitmap(const wxBitmap& bitmap) {
    m_image = bitmap;
    Refresh();
}

void VStaticBitmap::SetIconId(int resId) {
    m_icon_res_id = resId;
    Refresh();
}

void VStaticBitmap::Draw(wxDC& dc) {
    if (m_white_box) {
        // The pen and brush are put back afterwards because Draw takes any caller's DC; the
        // transparent pen keeps an outline off the white.
        const wxPen pen = dc.GetPen();
        const wxBrush brush = dc.GetBrush();
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(wxRect(GetClientSize()));
        dc.SetPen(pen);
        dc.SetBrush(brush);
    } else {
        VTheme::Get().PaintChildBackground(dc, GetParent(), this);
    }
    if (m_image.IsOk()) {
        dc.DrawBitmap(m_image, kBitmapMargin, kBitmapMargin, false);
        return;
    }
    // There may be no installed images, and the icon may come back invalid: either way the bare
    // background stays.
    const VResourceImages* images = VGetResourceImages();
    if (m_icon_res_id == 0 || !images)
        return;
    // The bundle's bitmap for this window's scale: sharp on a 2x display too.
    const wxBitmap icon = images->GetBitmapBundle(m_icon_res_id, m_icon_px).GetBitmapFor(this);
    if (icon.IsOk())
        dc.DrawBitmap(icon, 0, 0, false);
}

void VStaticBitmap::OnPaint(wxPaintEvent&) {
    // wxAutoBufferedPaintDC needs the wxBG_STYLE_PAINT style that MakeWindow sets.
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void VStaticBitmap::OnEraseBackground(wxEraseEvent&) {}
