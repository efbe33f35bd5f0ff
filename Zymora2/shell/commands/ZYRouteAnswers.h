#pragma once

#include <wx/string.h>

// A price the user typed: a number in the user's conventions, with or
// without the currency symbol. False for anything else ("abc", "").
bool ParsePriceAnswer(const wxString& text, double& price);
