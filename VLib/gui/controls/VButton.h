#pragma once

#include <wx/button.h>

// MINIMAL STAND-IN for the library's drawn button, holding only what the
// command's popup menu uses; the drawn button replaces it.
class VButton : public wxButton {
public:
    VButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = 0);

    // The pixel width of the label text; 0 without a label.
    int GetLabelTextWidth() const;
};
