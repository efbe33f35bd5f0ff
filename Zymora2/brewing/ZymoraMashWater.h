#pragma once

// Mash-water formulas. Weights in oz, volumes in US fl oz, temperatures in F.
// Options read: OPT_GRAIN_DISPLACEMENT and OPT_GRAIN_SPECIFIC_HEAT.
namespace Zymora {

// Volume (fl oz) that the grain takes up in the mash.
double GrainVolume(double grainWeight);
// Temperature of the first infusion water; the target when `water` is exactly 0.
double StrikeTemp(double water, double targetTemp, double grainWeight, double grainTemp, double tunWeight,
                  double tunSpecificHeat, double tunVolume, double tunTemp);
// Temperature of water added to a mash to raise it to the target; the target
// when nothing is added.
double StepInfusionTemp(double addedWater, double targetTemp, double mashWater, double mashTemp, double grainWeight,
                        double tunWeight, double tunSpecificHeat, double tunVolume);
// Volume (fl oz) of water at `waterTemp` that brings a mash to the target; 0
// unless the target lies strictly between the mash and the water temperature.
double InfusionVolume(double waterTemp, double targetTemp, double mashWater, double mashTemp, double grainWeight,
                      double tunWeight, double tunSpecificHeat, double tunVolume);
// Volume of mash (fl oz) to pull and boil to raise the rest to the target, at
// most the whole mash and never below 0.
double DecoctionVolume(double targetTemp, double mashWater, double mashTemp, double grainWeight, double tunWeight,
                       double tunSpecificHeat, double tunVolume, double boilTemp);

}  // namespace Zymora
