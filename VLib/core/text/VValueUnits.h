#pragma once

#include <wx/string.h>

// Values typed with unit names, such as «5 lb 8 oz» or «2.5*4 gal + 3 qt».
// A sign leading a value applies to all of it: «-5 lb 8 oz» is -5.5 lb and
// «-40 F» is -40 F.

// Numbers followed by unit names. The unit in force is the one named just
// before the last number; the earlier numbers are added as they stand and
// the last one is converted from the unit named after it («5 lb 8 oz» is 5.5
// in lb). `unit` receives the unit of the result, 0 when none was named.
double VParseValueUnits(const wxString& text, int& unit);

// The text read into the wanted unit (0: keep what was typed). Arithmetic is
// allowed: every value between the operators and parentheses is read and
// converted on its own before the whole is evaluated.
double VParseWithUnits(const wxString& text, int wantedUnit);
