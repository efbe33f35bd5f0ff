#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

// A picture that never takes the focus: an explicit bitmap, or the image of
// a resource at a size, over the parent's theme background or a white box.
// It is the status icon beside a field (window id field id + 15000), the
// picture of form groups and the icon of title bars.
class VStaticBitmap : public wxWindow {
public:
    // For creation by class name only, which is refused with a report: the
    // control needs one of the constructors below.
    VStaticBitmap();
    // The image of a resource (0: none) at `size` pixels, also the minimum
    // width and height.
    VStaticBitmap(wxWindow* parent, wxWindowID id, int iconResId, int size = 16, bool whiteBox = false);
    // A bitmap with a 2-pixel margin; the minimum size fits both.
    VStaticBitmap(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, bool whiteBox = false);

    // Replaces the explicit bitmap (a null one shows the resource image) and repaints.
    void SetBitmap(const wxBitmap& bitmap);
    // Shows the image of another resource at the same size (0: none) and repaints.
    void SetIconId(int resId);
    int GetIconId() const { return m_icon_res_id; }

    // Paints at (0, 0) of any DC: the background, then the bitmap at (2, 2)
    // or else the resource image at (0, 0), when the installed resource
    // images have it (VGetResourceImages).
    void Draw(wxDC& dc);

    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }
    bool ShouldInheritColours() const override { return true; }

private:
    void MakeWindow(wxWindow* parent, wxWindowID id, bool whiteBox);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    wxBitmap m_image;
    int m_icon_res_id = 0;
    int m_icon_px = 16;
    bool m_white_box = false;

    wxDECLARE_DYNAMIC_CLASS(VStaticBitmap);
    wxDECLARE_EVENT_TABLE();
};
