/*
 * Converts a ratio of fl oz of water per oz of grain to l/kg or qt/lb, following the mash volume
 * unit, and sets its label and decimals.
 */
#include "Zymora2/tools/ZYWaterToGrain.h"

#include "VLib/core/VOptionLookup.h"
#include "VLib/core/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"

double WaterToGrainRatio(wxString& unitsText, int& decimals, double ratio) {
    decimals = VOptionInt(OPT_WATER_GRAIN_DECIMALS);
    const int mashUnit = VOptionInt(OPT_UNIT_MASH_VOLUME);
    if (mashUnit == UNIT_ML || mashUnit == UNIT_L) {
        unitsText = "l/kg";
        return ratio * VConvertWeight(UNIT_KG, UNIT_OZ, 1) / VConvertVolume(UNIT_L, UNIT_FL_OZ, 1);
    }
    unitsText = "qt/lb";
    // A ratio of 2.5 becomes 1.25 qt/lb.
    return ratio * 16 / 32;  // oz in a pound over fl oz in a quart
}
