/*
 * Computes the sizes and positions of a button's parts from plain numbers, without a window.
 * VLayoutButton and VButtonBestSize share the gap and the arrow width, so a change to the spacing
 * in one has to be matched in the other.
 */
#include "VLib/gui/controls/VButtonLayout.h"

#include <algorithm>

int VButtonArrowWidth(long style, const wxSize& bitmap) {
    if (!(style & VBUTTON_SPLIT))
        return 0;
    // A bitmap 17 wide still gets the narrow arrow part, one 18 wide the wide one.
    return bitmap.x > 17 ? 16 : 10;
}

VButtonParts VLayoutButton(long style, const wxSize& size, const wxSize& bitmap, const wxSize& label) {
    const int g = kButtonGap;
    const int arrow = VButtonArrowWidth(style, bitmap);
    const bool hasBitmap = bitmap.x > 0;
    const bool hasLabel = label.x > 0;
    VButtonParts parts;
    parts.bitmap.SetSize(bitmap);
    parts.label.SetSize(label);
    int arrowX = 0;
    if (style & VBUTTON_LABEL_BELOW) {
        parts.bitmap.x = (size.x - arrow - bitmap.x) / 2;
        parts.bitmap.y = hasLabel ? (size.y - bitmap.y - label.y - g) / 2 : (size.y - bitmap.y) / 2;
        parts.label.x = (size.x - arrow - label.x) / 2;
        parts.label.y = hasBitmap ? parts.bitmap.y + bitmap.y + g - 1 : (size.y - label.y) / 2;
        arrowX = size.x - arrow;
    } else {
        parts.bitmap.x = g;
        parts.bitmap.y = (size.y - bitmap.y) / 2;
        // With a 16 wide bitmap the label starts at 2 * 4 + 16 - 1 = 23; if it is 40 wide, the
        // arrow part starts at 23 + 40 + 3 = 66.
        parts.label.x = hasBitmap ? 2 * g + bitmap.x - 1 : g;
        parts.label.y = (size.y - label.y) / 2;
        arrowX = hasLabel ? parts.label.x + label.x + g - 1 : size.x - arrow - g;
    }
    parts.arrow = wxRect(arrowX, 0, arrow, size.y);
    return parts;
}

wxSize VButtonBestSize(long style, const wxSize& bitmap, const wxSize& label) {
    const int g = kButtonGap;
    const int arrow = VButtonArrowWidth(style, bitmap);
    const bool both = bitmap.x > 0 && label.x > 0;
    if (style & VBUTTON_LABEL_BELOW)
        return wxSize(std::max(label.x, arrow + bitmap.x) + 2 * g, bitmap.y + label.y + 2 * g + (both ? g : 0));
    // A 16 wide bitmap, a 40 wide label and a 10 wide arrow part need 74, then 4 more between
    // bitmap and label and 8 for the arrow part: 86.
    int width = bitmap.x + label.x + arrow + 2 * g;
    if (both)
        width += g;
    if (arrow > 0)
        width += label.x > 0 ? 2 * g : g;
    return wxSize(width, std::max(bitmap.y, label.y) + 2 * g);
}
