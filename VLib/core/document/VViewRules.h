#pragma once

#include <wx/string.h>

// The decisions of the views that need no window, kept apart so that they
// can be checked without one.

// The modifier a command carries: the command key (Ctrl, or Meta, on this
// platform) or Shift held while it was given.
enum VModifier : int {
    VMOD_NONE = 0,
    VMOD_SHIFT = 951,
    VMOD_COMMAND = 952,
};

// The modifier of a set of held keys: the command key wins over Shift.
int VModifierCode(bool control, bool meta, bool shift);

// A view's tab text: the caption up to 13 characters, else its first 12
// followed by "...".
wxString VShortCaption(const wxString& caption);

// A splitter position as per mille of the splitter's extent (integer
// division); the extent must be at least 1.
int VPerMille(int position, int extent);
// The position of a per-mille value in an extent.
int VFromPerMille(int perMille, int extent);
