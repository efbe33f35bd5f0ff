#pragma once

#include <wx/statbmp.h>

// MINIMAL STAND-IN for the static picture control, holding only what the
// status icons of the value exchange use; the resource icon control replaces
// it. It remembers the resource icon it shows; drawing resource icons comes
// with the resource images.
class VStaticBitmap : public wxStaticBitmap {
public:
    VStaticBitmap(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap = wxNullBitmap,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    // Shows the icon of a resource id and repaints.
    void SetIconId(int resId);
    int GetIconId() const { return iconId_; }

private:
    int iconId_ = 0;
};
