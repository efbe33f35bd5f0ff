#pragma once

// A recipe's colour: the estimate in SRM by the Morey formula and the HTML
// colour of a beer of that colour.

#include <wx/string.h>

class KData;

// est_color: every fermentable's colour units (SRM x pounds, after-boil items
// too) per gallon of batch and trub, as SRM. 0 without a volume; asserts and
// gives 0 for a recipe without its ingredient list.
double CalcRecipeColor(KData& recipe);

// "#RRGGBB" of a beer of the colour: the nearest whole SRM, from 0 to 35.
wxString SrmHtmlColor(double srm);
