#pragma once

#include <wx/sizer.h>

// The sizer flags a sizer takes for an item. Form items carry alignment bits
// chosen without knowing the sizer they land in; the alignment a box sizer
// ignores (along its direction, or across it under wxEXPAND) and alignment
// that would cancel wxEXPAND in a grid are dropped. The layout is the same;
// only the toolkit's warnings about ignored flags are spared.
int VSizerFlags(const wxSizer* sizer, int flags);

// The sizer alignment of a form item's bits: KF_ALIGN_RIGHT gives
// wxALIGN_RIGHT, else KF_ALIGN_CENTRE centres both ways.
int VItemAlignment(int itemFlags);

// Adds a window, a sizer or a spacer size with the flags the sizer takes.
template <typename Item>
wxSizerItem* VSizerAdd(wxSizer* sizer, Item* item, int proportion, int flags, int border) {
    return sizer->Add(item, proportion, VSizerFlags(sizer, flags), border);
}
