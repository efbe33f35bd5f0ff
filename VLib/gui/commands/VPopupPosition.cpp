#include "VLib/gui/commands/VPopupPosition.h"

namespace {
constexpr int kNoSourcePosition = 100;
constexpr int kRightInset = 26;
constexpr int kItemHeight = 16;
}  // namespace

VPopupPoint VPopupMenuPosition(const VPopupAnchor* source, int itemCount, bool atTop) {
    if (!source)
        return {kNoSourcePosition, kNoSourcePosition};
    const int x = source->left + source->width - kRightInset;
    const int y = atTop ? source->top : source->top + source->height - 1 - kItemHeight * itemCount;
    return {x, y};
}
