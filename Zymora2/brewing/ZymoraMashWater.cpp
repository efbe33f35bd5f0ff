/*
 * Balances the heat that water brings against what grain, tun and mash take up, to find a water
 * temperature, a water volume or the part of the mash to boil. The functions convert to kilograms,
 * litres and Celsius first, so that a litre of water counts as one unit of heat capacity, and
 * convert the result back at the end. Each heat balance works out the mash volume before the tun's
 * share, because that share depends on how far the mash fills the tun.
 */
#include "Zymora2/brewing/ZymoraMashWater.h"

// Heat balances of water, grain and tun, in metric units.
#include <algorithm>

#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"

namespace {

double Kg(double ounces) { return VConvertWeight(UNIT_OZ, UNIT_KG, ounces); }
double Litres(double fluidOunces) { return VConvertVolume(UNIT_FL_OZ, UNIT_L, fluidOunces); }
double FluidOunces(double litres) { return VConvertVolume(UNIT_L, UNIT_FL_OZ, litres); }
double Celsius(double fahrenheit) { return VConvertTemperature(UNIT_F, UNIT_C, fahrenheit); }
double Fahrenheit(double celsius) { return VConvertTemperature(UNIT_C, UNIT_F, celsius); }

double GrainDisplacement() { return VOptionDouble(OPT_GRAIN_DISPLACEMENT); }
double GrainSpecificHeat() { return VOptionDouble(OPT_GRAIN_SPECIFIC_HEAT); }

// Only the part of the tun that the mash fills takes heat: when 80 % of the
// tun volume exceeds the mash volume, the tun mass shrinks in proportion.
double TunShareKg(double tunKg, double tunLitres, double mashLitres) {
    // A 40-litre tun has 32 litres usable, so a 16-litre mash counts half of the tun's mass. A tun
    // volume of 0 counts the whole mass.
    const double usable = 0.8 * tunLitres;
    return usable > 0 && usable > mashLitres ? tunKg * mashLitres / usable : tunKg;
}

}  // namespace

namespace Zymora {

// The displacement is in litres per kilogram, hence the conversion on both sides.
double GrainVolume(double grainWeight) { return FluidOunces(GrainDisplacement() * Kg(grainWeight)); }

double StrikeTemp(double water, double targetTemp, double grainWeight, double grainTemp, double tunWeight,
                  double tunSpecificHeat, double tunVolume, double tunTemp) {
    // The heat is divided by the water volume below.
    if (water == 0)
        return targetTemp;
    const double target = Celsius(targetTemp);
    const double grainKg = Kg(grainWeight);
    const double mashLitres = Litres(water + GrainVolume(grainWeight));
    const double tunKg = TunShareKg(Kg(tunWeight), Litres(tunVolume), mashLitres);
    // Grain and tun start from their own temperatures, so each gets its own term. With no tun
    // mass, 4 kg of grain at 20 C, a specific heat of 0.4 and a target of 65 C need 72 units; 12
    // litres of water must then be 6 degrees hotter, 71 C.
    const double heat = (target - Celsius(grainTemp)) * grainKg * GrainSpecificHeat() +
                        (target - Celsius(tunTemp)) * tunKg * tunSpecificHeat;
    return Fahrenheit(heat / Litres(water) + target);
}

double StepInfusionTemp(double addedWater, double targetTemp, double mashWater, double mashTemp, double grainWeight,
                        double tunWeight, double tunSpecificHeat, double tunVolume) {
    if (addedWater <= 0)
        return targetTemp;
    const double target = Celsius(targetTemp);
    const double grainKg = Kg(grainWeight);
    const double addedLitres = Litres(addedWater);
    const double waterLitres = Litres(mashWater);
    // The added water counts towards the filled part of the tun. InfusionVolume cannot do this, as
    // that amount is its result, so the two may differ slightly for a partly filled tun.
    const double mashLitres = GrainDisplacement() * grainKg + addedLitres + waterLitres;
    const double tunKg = TunShareKg(Kg(tunWeight), Litres(tunVolume), mashLitres);
    const double capacity = waterLitres + tunKg * tunSpecificHeat + grainKg * GrainSpecificHeat();
    // A mash of capacity 15 going from 60 to 66 C needs 90 units; 5 added litres must bring 18
    // degrees each, so 84 C.
    return Fahrenheit((target - Celsius(mashTemp)) * capacity / addedLitres + target);
}

double InfusionVolume(double waterTemp, double targetTemp, double mashWater, double mashTemp, double grainWeight,
                      double tunWeight, double tunSpecificHeat, double tunVolume) {
    // Hotter water only heats the mash, colder water only cools it.
    const bool heats = mashTemp < targetTemp && targetTemp < waterTemp;
    // Both tests are strict, so the divisor at the end is not 0 and has the same sign as the
    // wanted change.
    const bool cools = waterTemp < targetTemp && targetTemp < mashTemp;
    if (!heats && !cools)
        return 0;
    const double target = Celsius(targetTemp);
    const double grainKg = Kg(grainWeight);
    const double waterLitres = Litres(mashWater);
    const double mashLitres = GrainDisplacement() * grainKg + waterLitres;
    const double tunKg = TunShareKg(Kg(tunWeight), Litres(tunVolume), mashLitres);
    const double capacity = waterLitres + tunKg * tunSpecificHeat + grainKg * GrainSpecificHeat();
    return FluidOunces((target - Celsius(mashTemp)) * capacity / (Celsius(waterTemp) - target));
}

double DecoctionVolume(double targetTemp, double mashWater, double mashTemp, double grainWeight, double tunWeight,
                       double tunSpecificHeat, double tunVolume, double boilTemp) {
    const double mash = Celsius(mashTemp);
    const double boil = Celsius(boilTemp);
    // Keeps the divisor boil - mash above 0.
    if (mash >= boil)
        return 0;
    const double grainKg = Kg(grainWeight);
    const double waterLitres = Litres(mashWater);
    if (grainKg == 0 && waterLitres == 0)
        return 0;
    const double mashLitres = GrainDisplacement() * grainKg + waterLitres;
    const double tunKg = TunShareKg(Kg(tunWeight), Litres(tunVolume), mashLitres);
    const double mashCapacity = GrainSpecificHeat() * grainKg + waterLitres;
    if (mashCapacity <= 0)
        return 0;  // nothing in the mash can carry heat
    // The boiled part must heat the tun too, so the share grows by the tun's capacity. With a mash
    // capacity of 20, a tun capacity of 2, and 60 to 65 C with boiling at 100 C, it is 22 / 20 * 5
    // / 40 = 0.1375 of the mash.
    const double fraction =
        (tunKg * tunSpecificHeat + mashCapacity) / mashCapacity * (Celsius(targetTemp) - mash) / (boil - mash);
    // Boiling part of the mash can only heat it: a lower target pulls nothing.
    return FluidOunces(mashLitres * std::clamp(fraction, 0.0, 1.0));
}

}  // namespace Zymora
