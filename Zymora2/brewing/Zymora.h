#pragma once

// The application's brewing formulas and field validators live in namespace
// Zymora, one header per family:
//   ZymoraAlcohol.h      alcohol content of a recipe
//   ZymoraBitterness.h   hop bitterness (Tinseth, Rager, Garetz) and hop amounts
//   ZymoraBrewVolumes.h  water volumes of a brew day, what a boil leaves
//   ZymoraCarbonation.h  keg pressure and priming sugar
//   ZymoraMashWater.h    mash water: grain volume, strike, infusion and decoction
//   ZymoraMeasurement.h  readings to gravities and volumes (hydrometer, refractometer),
//                        extract or water to add, dilution, weight to volume
//   ZymoraValidators.h   validators of quantities shared by every record table
//   ZymoraWaterProfile.h water mixed with salts, and the salts for a target profile
// Validators of one table live with the table (Zymora::CheckDateRange in
// records/ZYNotes.h, the style range checks in recipe/ZYStyleChecks.h, the
// tun check in recipe/ZYTunVolumeCheck.h). The
// formulas that need no option (alcohol, attenuation, calories, hop ageing,
// the water-salt solver) are the library's, in VLib/core/brewing.
//
// Units: weights in oz, volumes in US fl oz (the hop formulas take US
// gallons), temperatures in F; the formulas convert to kg, litres and C inside.

#include "Zymora2/brewing/ZymoraAlcohol.h"
#include "Zymora2/brewing/ZymoraBitterness.h"
#include "Zymora2/brewing/ZymoraBrewVolumes.h"
#include "Zymora2/brewing/ZymoraCarbonation.h"
#include "Zymora2/brewing/ZymoraMashWater.h"
#include "Zymora2/brewing/ZymoraMeasurement.h"
#include "Zymora2/brewing/ZymoraValidators.h"
#include "Zymora2/brewing/ZymoraWaterProfile.h"
