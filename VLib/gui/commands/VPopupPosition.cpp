#include "VLib/gui/commands/VPopupPosition.h"

namespace {
constexpr int kNoSourcePosition = 100;
constexpr int kRightInset = 26;
}  // namespace

VPopupPoint VPopupMenuPosition(const VPopupAnchor* source, bool atTop) {
    if (!source)
        return {kNoSourcePosition, kNoSourcePosition};
    const int x = source->left + source->width - kRightInset;
    // Below the control, as a desktop opens a button's menu; a menu laid
    // over the control hid the button it came from.
    const int y = atTop ? source->top : source->top + source->height;
    return {x, y};
}
