#pragma once

// Alcohol, attenuation and calories of a beer from its original and final
// gravities (specific gravity). Where a final gravity above the original would
// give negative alcohol, the larger Plato value stands for both, so such a
// beer has no alcohol and no apparent attenuation.

// Percent alcohol by weight and by volume.
double VAlcoholByWeight(double og, double fg);
double VAlcoholByVolume(double og, double fg);
// Real extract in degrees Plato.
double VRealExtract(double og, double fg);
// Real and apparent attenuation in percent.
double VRealAttenuation(double og, double fg);
double VApparentAttenuation(double og, double fg);

// Kilocalories per 12 US fl oz from the alcohol and from the remaining
// extract; never negative.
double VCaloriesFromAlcohol(double og, double fg);
double VCaloriesFromExtract(double og, double fg);
