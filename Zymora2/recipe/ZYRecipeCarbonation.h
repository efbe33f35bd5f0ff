#pragma once

// The carbonation figures of a recipe (computed fields), from its carbonation
// (volumes of CO2) and its carbonation profile (type, temperature, primer
// strength):
//   priming_sugar_equiv  the primer's weight against corn sugar (BeerXML);
//   keg_priming_factor   0.5, the share of sugar a primed keg takes (BeerXML);
//   carbonation_used     how the beer is carbonated, with the primer's name;
//   forced_carbonation   "TRUE" for a keg under CO2, else "FALSE" (BeerXML);
//   Carb Amount          the keg pressure in the pressure unit, or the
//                        primer's weight for the bottling volume in the hop
//                        weight unit, with 2 decimals and the unit's name;
//                        empty without a carbonation profile.
// Without a profile the type reads as 0 (bottles primed with sugar).

class KData;

// The primer for the recipe's bottling volume, in oz: corn sugar for the
// carbonation at the profile's temperature, half of it in a primed keg,
// scaled by the primer's strength (percent of corn sugar) when that is above
// 0. 0 for a keg under CO2 and without a profile.
double RecipePrimerWeight(const KData& recipe);
