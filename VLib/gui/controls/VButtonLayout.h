#pragma once

#include <wx/gdicmn.h>

// Style bits of the drawn button: at most one label position (0x1-0x8), at
// most one behaviour (0x10, 0x100-0x1000), and two independent flags.
enum VButtonStyle : long {
    VBUTTON_LABEL_RIGHT = 0x2,      // bitmap left, label right (also 0x1, 0x4 or no position bit)
    VBUTTON_LABEL_BELOW = 0x8,      // bitmap and label centred, label under the bitmap
    VBUTTON_DROPDOWN = 0x10,        // a drop-down arrow over the whole button
    VBUTTON_NOTOGGLE = 0x100,       // ignores the mouse; its value cannot be set
    VBUTTON_PUSH = 0x200,           // the command goes out right after a release
    VBUTTON_TOGGLE = 0x400,         // a settled single left click puts it down, any other click up
    VBUTTON_TOGGLE_DCLICK = 0x800,  // a settled left double click puts it down, any other click up
    VBUTTON_TOGGLE_CLICK = 0x1000,  // as VBUTTON_TOGGLE
    VBUTTON_FLAT = 0x2000,          // no frame and the theme's text colour while idle
    VBUTTON_SPLIT = 0x4000,         // an arrow part at the right that sends a second id
    VBUTTON_DEFAULT_STYLE = 0x408,  // a button made without a style
    VBUTTON_LABEL_POSITIONS = 0xf,
    VBUTTON_BEHAVIOURS = 0x1f10,
};

// Where a button of a given size draws its parts.
struct VButtonParts {
    wxRect bitmap;
    wxRect label;
    wxRect arrow;  // the arrow part of a split button, the full height
};

constexpr int kButtonGap = 4;  // around and between bitmap, label and arrow part

// The width of the arrow part: none without VBUTTON_SPLIT, wider beside a large bitmap.
int VButtonArrowWidth(long style, const wxSize& bitmap);

// The parts of a button of `size` showing a bitmap and a label of the given
// sizes (0 x 0 for none).
VButtonParts VLayoutButton(long style, const wxSize& size, const wxSize& bitmap, const wxSize& label);

// The size that shows bitmap, label and arrow part with their gaps.
wxSize VButtonBestSize(long style, const wxSize& bitmap, const wxSize& label);
