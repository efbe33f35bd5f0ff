#pragma once

#include <wx/string.h>

// The beer-colour swatches: 37 images "SRM0.png" to "SRM36.png" in the
// resources folder, one per whole SRM.

inline constexpr int kSrmSwatchCount = 37;

// The swatch of a colour in SRM: rounded half up and held to 0..36; a colour
// that is not a number takes swatch 0.
int SrmSwatchIndex(double srm);

// The image file of swatch `index`.
wxString SrmSwatchPath(int index);

// The image file of the colour's swatch, for reports; always true.
bool GetSrmSwatchName(wxString& path, double srm);
