#pragma once

#include <wx/string.h>

#include "VLib/core/text/KFormatFlags.h"
#include "VLib/core/text/VNumberConventions.h"

// Numbers as the user reads and types them, in the conventions of
// VNumberConventions.h, over VPlainNumbers.h (no C library locale).

// The value with 0 to 16 decimals (other counts are held to that range), no
// grouping, and the decimal point of the conventions; with KFMT_XML or
// KFMT_ALT_CHOICE in the flags always ".".
void VFormatNumber(wxString& out, int decimals, int flags, double value);

// The whole number in decimal, as "%d" writes it.
void VFormatInteger(wxString& out, int value);

// Money: the amount with the currency decimals, the symbol and the sign
// placed as the conventions say (with the defaults «$12.50», «-$12.50»).
void VFormatCurrency(wxString& out, double value);

// Joins the digits in groups of the group size with the grouping character
// («1234567» becomes «1,234,567»).
void VGroupDigits(wxString& out, const wxString& digits);

// Takes the grouping characters of the conventions out of a typed text where
// each stands between groups of digits («1,000», «4,500 g», «$1,250.00»);
// false, the text untouched, when one stands anywhere else («5,5», «1,0000»,
// a group after the decimal point). A blank that groups counts only between
// digits, so that «60 min» keeps its blank.
bool VUngroupDigits(wxString& text);

// True when the value is below 0.001 either side of 0.
bool VIsZero(double value);

// A weight in pounds as «5 lbs 8.0 oz», «8.0 oz» or «2 lbs»; a negative
// weight gets a leading "-".
void VFormatPoundsOunces(wxString& out, double pounds);

// The value of the longest number at the start of the text (white space,
// sign, digits, decimal point, exponent); 0 when there is none or it is out
// of range. The decimal point of the conventions is understood.
double VParseNumber(const wxString& text);

// As VParseNumber; with KFMT_XML in the flags the text is in the exchange
// form, whose decimal point is ".".
double VParseNumberEx(const wxString& text, int flags);

// The whole number the text begins with (blanks and tabs, a sign, digits), as
// the runtime's atoi reads it but held to the int range instead of wrapping;
// 0 when there is none.
int VParseLeadingInt(const wxString& text);
