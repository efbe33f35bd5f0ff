/*
 * Strips from an item's sizer flags the alignment bits that the receiving sizer would ignore, and
 * turns form item bits into wx alignment. The sizer's runtime type picks the rule, so classes
 * derived from the box and grid sizers follow it too; with another type or null the flags pass
 * unchanged.
 */
#include "VLib/gui/forms/VSizerFlags.h"

#include "VLib/core/data/KTypes.h"

namespace {

constexpr int kHorizontalAlignment = wxALIGN_RIGHT | wxALIGN_CENTRE_HORIZONTAL;
constexpr int kVerticalAlignment = wxALIGN_BOTTOM | wxALIGN_CENTRE_VERTICAL;

// In a box: `along` is the alignment in the box's own direction, `across` the other.
int BoxFlags(int flags, int along, int across, int alongCentre, int acrossCentre) {
    // This comes before the centre test: in a vertical box wxEXPAND | wxALIGN_CENTRE loses its
    // horizontal centre here, so the vertical one goes below and wxEXPAND alone is left.
    if (flags & wxEXPAND)
        flags &= ~across;
    // A centre bit along the box stands only as half of wxALIGN_CENTRE.
    if (!(flags & acrossCentre))
        flags &= ~alongCentre;
    return flags & ~(along & ~alongCentre);
}

}  // namespace

int VSizerFlags(const wxSizer* sizer, int flags) {
    if (const auto* box = dynamic_cast<const wxBoxSizer*>(sizer)) {
        if (box->GetOrientation() == wxVERTICAL)
            return BoxFlags(flags, kVerticalAlignment, kHorizontalAlignment, wxALIGN_CENTRE_VERTICAL,
                            wxALIGN_CENTRE_HORIZONTAL);
        return BoxFlags(flags, kHorizontalAlignment, kVerticalAlignment, wxALIGN_CENTRE_HORIZONTAL,
                        wxALIGN_CENTRE_VERTICAL);
    }
    // Alignment in one direction leaves wxEXPAND the other, so only both together are dropped.
    const bool bothWays = (flags & kHorizontalAlignment) && (flags & kVerticalAlignment);
    if (dynamic_cast<const wxGridSizer*>(sizer) && (flags & wxEXPAND) && bothWays)
        flags &= ~(kHorizontalAlignment | kVerticalAlignment);
    return flags;
}

int VItemAlignment(int itemFlags) {
    if (itemFlags & KF_ALIGN_RIGHT)
        return wxALIGN_RIGHT;
    return itemFlags & KF_ALIGN_CENTRE ? wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL : 0;
}
