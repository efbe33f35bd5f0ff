/*
 * Stateless rules for views: which held key counts, how a caption is shortened, and how a splitter
 * position scales to thousandths and back.
 */
#include "VLib/core/document/VViewRules.h"

namespace {

constexpr size_t kShortCaptionMax = 13;
constexpr size_t kShortCaptionKept = 12;

}  // namespace

int VModifierCode(bool control, bool meta, bool shift) {
    if (control || meta)
        return VMOD_COMMAND;
    return shift ? VMOD_SHIFT : VMOD_NONE;
}

wxString VShortCaption(const wxString& caption) {
    if (caption.length() <= kShortCaptionMax)
        return caption;
    return caption.Left(kShortCaptionKept) + "...";
}

int VPerMille(int position, int extent) { return extent > 0 ? position * 1000 / extent : 0; }

// Truncation can lose a pixel: 100 of 300 gives 333, and 300 * 333 / 1000 gives 99.
int VFromPerMille(int perMille, int extent) { return extent * perMille / 1000; }
