#pragma once

#include <clocale>

#include <wx/string.h>

// How numbers and money are written: filled from the system locale once per
// process, then partly overridden from the user's options. Process-wide and
// main thread only.
struct VNumberConventions {
    wxChar decimalPoint = '.';
    wxChar groupingChar = ',';
    int groupSize = 3;
    wxString currencySymbol = "$";
    wxChar negativeSign = '-';
    wxChar positiveSign = 0;  // 0: none
    int currencyDecimals = 2;
    bool symbolBeforePositive = true;
    bool symbolBeforeNegative = true;
    bool blankBetweenSymbolAndPositive = false;
    bool blankBetweenSymbolAndNegative = false;
    // Where the sign goes: 0 parentheses around all, 1 first, 2 last,
    // 3 just before the symbol, 4 just after it.
    int signPositionPositive = 1;
    int signPositionNegative = 1;
};

// Reads the conventions of the system locale (the environment's, whatever
// the process locale is) the first time; later calls do nothing.
void VInitLocale();

// The conventions a C runtime locale description stands for; what it leaves
// out takes the defaults above.
VNumberConventions VConventionsFromLocale(const lconv& locale);

const VNumberConventions& VGetNumberConventions();
void VSetNumberConventions(const VNumberConventions& conventions);

wxChar VGetDecimalPoint();
int VGetCurrencyDecimals();
wxString VGetCurrencySymbol();

// The overrides the application takes from its options.
void VSetDecimalPoint(wxChar decimalPoint);
void VSetCurrencySymbol(const wxString& symbol);
void VSetCurrencySymbolBefore(bool before);  // for positive and negative amounts

// Whether weights shown in pounds read as pounds and ounces.
void VSetPoundsOunces(bool poundsOunces);
bool VGetPoundsOunces();
