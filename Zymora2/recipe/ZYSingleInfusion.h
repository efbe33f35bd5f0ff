#pragma once

// One infusion at a middling temperature: the mash of a recipe whose profile
// has no step, so that every all-grain or partial-mash recipe has its strike
// water.

#include <wx/string.h>

class KData;

// 152 F.
constexpr double kSingleInfusionTemp = 152;

// Gives a mash profile without a step one infusion at kSingleInfusionTemp of
// 1.25 qt of water per lb of the profile's grain, and names the profile after
// it; a profile with a step is left as it is.
void AddSingleInfusion(KData& mash);

// A new all-grain or partial-mash recipe whose mash has no step mashes with
// one infusion; an extract recipe is left as it is.
void GiveNewRecipeItsMash(KData& recipe);

// The strike water of one infusion for a mash profile without a step, as the
// brew sheet shows it, each with its unit. The profile is not changed.
struct SingleInfusionWater {
    double amount = 0;  // fl oz, as volumes are stored
    wxString volume;
    wxString temperature;      // of the water
    wxString restTemperature;  // of the mash
};
// False for a profile with a step.
bool SingleInfusionStrike(const KData& mash, SingleInfusionWater& water);
