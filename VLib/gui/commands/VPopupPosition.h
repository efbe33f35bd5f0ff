#pragma once

// Where a command's popup menu opens, in the coordinates of its parent window.
struct VPopupAnchor {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct VPopupPoint {
    int x = 0;
    int y = 0;
};

// At a source control (its rectangle in its parent) the menu opens 26
// pixels left of the control's right edge: at its top with `atTop`, otherwise
// just below its bottom edge. Without a source it opens at (100, 100).
VPopupPoint VPopupMenuPosition(const VPopupAnchor* source, bool atTop);
