#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

// The splash window's line of text: drawn over the piece of the splash
// picture it covers, so that it reads as written on the picture. Its label
// is the text, as window tests read it.
class VSplashStatus : public wxWindow {
public:
    // `picture` is the whole splash picture; the window covers `rect` of it
    // (a plain background where the picture is smaller).
    VSplashStatus(wxWindow* parent, const wxBitmap& picture, const wxRect& rect, const wxString& name);

    void SetLabel(const wxString& label) override;
    wxString GetLabel() const override { return label_; }

private:
    void OnPaint(wxPaintEvent& event);

    wxBitmap background_;
    wxString label_;
};
