#pragma once

#include <cstddef>

#include <wx/string.h>

// Numbers in the plain form of files and protocols: "." as the decimal point,
// no grouping. They are written and read without the C library, whose locale
// the toolkit sets from the environment when the windows start, so a decimal
// comma there never reaches a file. Every number the program writes or reads
// goes through here; VNumbers.h adds the user's conventions on top.

// The value in fixed notation with the given decimals (at most 16 are asked
// for), exactly as "%.*f" writes it in the C locale.
wxString VPlainFixed(double value, int decimals);
// The same into `out`, which keeps its capacity: a table's save formats
// millions of numbers.
void VPlainFixed(wxString& out, double value, int decimals);

// How many characters the plain number at `from` takes: an optional sign,
// digits with at most one ".", and an exponent when digits follow its "e";
// 0 when no digit comes.
size_t VPlainNumberLength(const wxString& text, size_t from = 0);

// The plain number of `length` characters at `from`, as VPlainNumberLength
// measured it. False when it lies outside the double range.
bool VReadPlainNumber(const wxString& text, size_t from, size_t length, double& value);

// The whole text, blanks around it allowed, as one plain finite number.
bool VParsePlainNumber(const wxString& text, double& value);
