#pragma once

// Carbonation of a finished beer: `volumes` of CO2 per volume of beer, the
// beer's temperature in F (below freezing counts as 32 F).
namespace Zymora {

// Keg pressure in PSI that holds the carbonation at the temperature; never
// below 0.
double KegPressure(double volumes, double temperature);

// Ounces of corn sugar (or dry malt extract when `dryExtract` is set) that
// prime `gallons` of beer to the carbonation, counting the CO2 the beer still
// holds at its temperature; never below 0.
double PrimingSugar(bool dryExtract, double volumes, double temperature, double gallons);

}  // namespace Zymora
