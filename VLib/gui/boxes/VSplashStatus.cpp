#include "VLib/gui/boxes/VSplashStatus.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

VSplashStatus::VSplashStatus(wxWindow* parent, const wxBitmap& picture, const wxRect& rect, const wxString& name)
    : background_(wxRect(picture.GetSize()).Contains(rect) ? picture.GetSubBitmap(rect) : wxBitmap()) {
    // Painted whole by OnPaint; set before Create, as GTK asks.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(), wxBORDER_NONE, name);
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.MakeBold();
    SetFont(font);
    Bind(wxEVT_PAINT, &VSplashStatus::OnPaint, this);
}

void VSplashStatus::SetLabel(const wxString& label) {
    if (label == label_)
        return;
    label_ = label;
    Refresh(false);
}

void VSplashStatus::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    if (background_.IsOk()) {
        dc.DrawBitmap(background_, 0, 0);
    } else {
        dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
        dc.Clear();
    }
    dc.SetFont(GetFont());
    const wxRect area(GetClientSize());
    wxRect shadow = area;
    shadow.Offset(1, 1);
    // A dark copy one pixel down and right keeps white text readable on the light parts of the picture.
    dc.SetTextForeground(wxColour(60, 30, 0));
    dc.DrawLabel(label_, shadow, wxALIGN_LEFT | wxALIGN_CENTRE_VERTICAL);
    dc.SetTextForeground(*wxWHITE);
    dc.DrawLabel(label_, area, wxALIGN_LEFT | wxALIGN_CENTRE_VERTICAL);
}
