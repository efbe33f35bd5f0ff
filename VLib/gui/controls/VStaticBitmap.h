#pragma once

#include <wx/statbmp.h>

// A static picture control: the 48-pixel table icon at the head of editor
// pages, and the status icon beside a field (window id field id + 15000),
// which shows a resource icon by id.
class VStaticBitmap : public wxStaticBitmap {
public:
    VStaticBitmap(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap = wxNullBitmap,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    // Shows the 16-pixel image of a resource (nothing when it has none; see
    // VResourceImages) and repaints.
    void SetIconId(int resId);
    int GetIconId() const { return iconId_; }

private:
    int iconId_ = 0;
};
