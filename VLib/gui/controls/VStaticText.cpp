#include "VLib/gui/controls/VStaticText.h"

#include <wx/control.h>
#include <wx/dcclient.h>

#include "VLib/gui/theme/VTheme.h"
#include "VLib/gui/theme/VThemedWindow.h"

namespace {

constexpr long kAlignment = wxALIGN_RIGHT | wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL;

}  // namespace

VStaticText::VStaticText(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, const wxSize& size,
                         long style, const wxString& name) {
    Create(parent, id, label, pos, size, style, name);
}

bool VStaticText::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, const wxSize& size,
                         long style, const wxString& name) {
    // The paint handler paints every pixel: no erase step to flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxGenericStaticText::Create(parent, id, label, pos, size, style, name))
        return false;
    // Bound after the generic label's own handlers, so these run instead.
    Bind(wxEVT_PAINT, &VStaticText::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &VStaticText::DontEraseBackground, this);
    Bind(wxEVT_MOUSEWHEEL, &VStaticText::OnMouseWheel, this);
    return true;
}

bool VStaticText::Enable(bool enable) {
    wxGenericStaticText::Enable(enable);
    Refresh();
    return true;
}

wxColour VStaticText::GetLabelColour() const {
    const VTheme& theme = VTheme::Get();
    if (!IsEnabled())
        return theme.m_dim_text;
    const wxWindow* parent = GetParent();
    const int style = parent ? VTheme::GetWindowStyle(parent) : VTHEME_NONE;
    return style == VTHEME_NONE || UseForegroundColour() ? GetForegroundColour() : theme.GetTextColour(style);
}

void VStaticText::Draw(wxDC& dc) {
    VTheme::Get().PaintControlBackground(dc, this);
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetLabelColour());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxRect client(GetClientAreaOrigin(), GetClientSize());
    // The label's mnemonics are gone already: an "&" left is one to show.
    dc.DrawLabel(wxControl::EscapeMnemonics(DrawnText(dc)), wxNullBitmap, client,
                 static_cast<int>(GetWindowStyleFlag() & kAlignment));
}

wxString VStaticText::DrawnText(wxDC& dc) const {
    const wxString text = GetLabelText();
    const int width = GetClientSize().x;
    // A line given less room than it needs ends in an ellipsis rather than
    // being cut off where a neighbour begins.
    if (text.Contains('\n') || dc.GetTextExtent(text).x <= width)
        return text;
    return wxControl::Ellipsize(text, dc, wxELLIPSIZE_END, width, wxELLIPSIZE_FLAGS_EXPAND_TABS);
}

void VStaticText::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Draw(dc);
}

void VStaticText::DontEraseBackground(wxEraseEvent&) {}

void VStaticText::OnMouseWheel(wxMouseEvent& event) {
    // The form scrolls under the pointer.
    if (event.GetWheelRotation() != 0)
        if (auto* themed = dynamic_cast<VThemedWindow*>(GetParent()))
            themed->ScrollByWheel(event);
}
