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

// Whether the text reads as a value: digits, unit names that are known,
// the operators and parentheses of arithmetic, blanks, the currency symbol,
// "%" and "°". «abc», «5 bags» and a blank text do not.
bool VReadsAsNumber(const wxString& text);

// How a number written by another program was read.
enum class VForeignNumber {
    Read,       // the number, converted from the unit written after it
    OtherUnit,  // the number as written: its unit is unknown or of another kind
    NoNumber,   // no number: the value is left alone
};

// A number as other programs write it: "." as decimal point, and maybe a
// unit after it ("1.052 sg", "2.5 lb", "20 °C", "3.5 %"). `unit` is the unit
// wanted (0: none, and any unit written is passed over); a unit of its kind
// is converted. A gravity wanted in SG and written as a whole number from
// 1000 to 1200 ("1059") is 1.059. A number out of the double range is none.
VForeignNumber VParseForeignNumber(const wxString& text, int unit, double& value);
