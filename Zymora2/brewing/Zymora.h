#pragma once

// The application's brewing formulas and field validators live in namespace
// Zymora, one header per family:
//   ZymoraMashWater.h   mash water: grain volume, strike, infusion and decoction
//   ZymoraValidators.h  validators of quantities shared by every record table
// Validators of one table live with the table (Zymora::CheckDateRange in
// records/ZYNotes.h, the style range checks in recipe/ZYStyleChecks.h).
//
// Units: weights in oz, volumes in US fl oz, temperatures in F; the formulas
// convert to kg, litres and C inside.

#include "Zymora2/brewing/ZymoraMashWater.h"
#include "Zymora2/brewing/ZymoraValidators.h"
