#pragma once

#include <unordered_map>

#include <wx/string.h>

// The library's few built-in English texts pass through one translation map
// just before they are shown. The application fills it once at start-up.
using KMapStringString = std::unordered_map<wxString, wxString>;

// The translation of a built-in text, or the text itself when it has none.
wxString VTranslate(const wxString& english);

// Enters or replaces a pair. Keys are the texts exactly as the library writes
// them, placeholders included. A translation that is empty, or whose printf
// placeholders do not take the same arguments as the key's, is refused with an
// error report and the map keeps what it had. Passing the very same string
// object twice does nothing.
void VAddTranslation(const wxString& english, const wxString& translated);

// Whether a format takes the same arguments as another: the same count, and at
// each position the same kind (integer, floating, string, character, pointer)
// with the same length modifier. Positional placeholders ("%2$s") may reorder
// the arguments. "%%" takes none; a malformed placeholder never matches.
bool VSamePlaceholders(const wxString& format, const wxString& other);
