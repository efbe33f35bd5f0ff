#pragma once

class wxMouseEvent;

// What the theme and the themed controls ask of a window that carries a
// theme style: the record form panel and the ribbon implement it, so that the
// controls need neither of them.
class VThemedWindow {
public:
    virtual ~VThemedWindow() = default;

    // The window's VThemeStyle id.
    virtual int GetThemeStyle() const = 0;
    // A child's mouse wheel event, so that the window scrolls under the pointer.
    virtual void ScrollByWheel(wxMouseEvent& event) = 0;
    // The form's refresh after a control changed a field (0: every field).
    virtual void RunUpdatePass(int changedFieldId) = 0;
};
