#pragma once

#include <wx/string.h>

// A water-to-grain ratio in fl oz of water per oz of grain, in the units the
// mash volume option selects: l/kg when it holds ml or l, else qt/lb. Sets
// the units text and the decimals of the ratio option (OPT_WATER_GRAIN_DECIMALS).
double WaterToGrainRatio(wxString& unitsText, int& decimals, double ratio);

// The other way round: a ratio typed in those units (l/kg or qt/lb, as the
// mash volume option selects) in fl oz of water per oz of grain.
double WaterToGrainFromDisplay(double shownRatio);
