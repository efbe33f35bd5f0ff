#pragma once

#include <wx/string.h>

// Calories per 12 fl oz as the user reads them: per litre ("kcal/l") when
// volumes are shown in ml or l (option 7518), else unchanged ("kcal/12oz").
// `unit` receives the units text.
double CaloriesUnit(wxString& unit, double caloriesPer12Oz);
