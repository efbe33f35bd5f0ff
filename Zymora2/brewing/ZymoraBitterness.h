#pragma once

// Hop bitterness (IBU) by the Tinseth, Rager and Garetz formulas, and the hop
// amount that gives a wanted bitterness. Arguments: hop amount in oz, alpha
// acid in percent, boil time in minutes, boil gravity in SG, volume in US
// gallons. No hops, no boil or no volume give 0, and so does an amount that
// would need a utilisation of 0. Option read: OPT_AROMA_HOP_UTIL.
namespace Zymora {

// Tinseth's utilisation (a fraction) of a boil.
double TinsethUtilization(double minutes, double gravity);
double TinsethIBU(double amount, double alpha, double minutes, double gravity, double gallons);
double TinsethHopAmount(double targetIbu, double alpha, double minutes, double gravity, double gallons);

// Hops added after the boil: the Tinseth utilisation scaled by the aroma
// utilisation option (percent).
double AromaUtilization(double minutes, double gravity);
double AromaIBU(double amount, double alpha, double minutes, double gravity, double gallons);
double AromaHopAmount(double targetIbu, double alpha, double minutes, double gravity, double gallons);

// Rager's utilisation (a fraction) by whole minutes of boil.
double RagerUtilization(int minutes);
double RagerIBU(double amount, double alpha, double minutes, double gravity, double gallons);
double RagerHopAmount(double targetIbu, double alpha, double minutes, double gravity, double gallons);

// Garetz: `finalGallons` is the volume after the boil (the boil volume is
// passed as both when they are the same).
double GaretzIBU(double amount, double alpha, double minutes, double gravity, double gallons, double finalGallons);
// Found by halving: within 0.05 IBU of the target when it can be reached, 0
// when not even 1,000,000 oz reach it (a hop boiled 10 minutes or less).
double GaretzHopAmount(double targetIbu, double alpha, double minutes, double gravity, double gallons);

}  // namespace Zymora
