#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// The beer-colour swatches "SRM0.png" to "SRM36.png" that reports and the
// recipe views show: a glass of each whole SRM drawn from the brewing colour
// table (36 and darker take its last colour).

inline constexpr int kColourSwatchCount = 37;
inline constexpr int kColourSwatchWidth = 48;
inline constexpr int kColourSwatchHeight = 48;

// Writes every swatch into `outFolder` (ending in a separator); problems are
// appended to `errors`.
bool WriteColourSwatches(const wxString& outFolder, wxArrayString& errors);
