#pragma once

#include <wx/string.h>

// What a server said, made fit for a window: servers may send megabytes
// where a line is expected, or a whole HTML page as an error.

// The most characters of a one-line value from a server (a name, a version).
constexpr size_t kMaxServerLineChars = 200;
// The most characters of a server's failure text shown to the user.
constexpr size_t kMaxServerExcerptChars = 300;

// The text's first line, cut at kMaxServerLineChars.
wxString VServerLine(const wxString& text);

// The first line that holds anything besides markup, with tags dropped and
// blanks trimmed, cut at kMaxServerExcerptChars ("..." marks a cut).
wxString VServerExcerpt(const wxString& reply);

// A whole number of the service: digits alone, no sign, within the int range.
bool VParseServerInt(const wxString& text, int& value);
