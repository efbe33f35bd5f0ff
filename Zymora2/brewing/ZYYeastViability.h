#pragma once

// How viable yeast still is by its age, for stored yeasts and for the yeast
// starter tool alike.

#include <wx/datetime.h>

// The viability (percent) of yeast made at `produced` when it is used at
// `used`: the fresh viability for the first day (and for a date still to
// come), then `lossPerMonth` percent less for every 30 days, counted in whole
// days; never below 5 %.
double YeastViabilityByAge(double freshViability, double lossPerMonth, const wxDateTime& produced,
                           const wxDateTime& used);
