/*
 * Converts a water-to-grain ratio to and from its display units. Both directions read the mash
 * volume option anew, so a shown ratio must be converted back under the same setting.
 */
#include "Zymora2/brewing/ZYWaterToGrain.h"

#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"

namespace {

bool MetricMashVolume() {
    const int mashUnit = VOptionInt(OPT_UNIT_MASH_VOLUME);
    return mashUnit == UNIT_ML || mashUnit == UNIT_L;
}

}  // namespace

double WaterToGrainRatio(wxString& unitsText, int& decimals, double ratio) {
    decimals = VOptionInt(OPT_WATER_GRAIN_DECIMALS);
    if (MetricMashVolume()) {
        unitsText = "l/kg";
        return ratio * VConvertWeight(UNIT_KG, UNIT_OZ, 1) / VConvertVolume(UNIT_L, UNIT_FL_OZ, 1);
    }
    unitsText = "qt/lb";
    // A ratio of 2.5 fl oz per oz shows as 2.5 x 16 / 32 = 1.25 qt/lb.
    return ratio * 16 / 32;  // oz in a pound over fl oz in a quart
}

double WaterToGrainFromDisplay(double shownRatio) {
    if (MetricMashVolume())
        return shownRatio * VConvertVolume(UNIT_L, UNIT_FL_OZ, 1) / VConvertWeight(UNIT_KG, UNIT_OZ, 1);
    return shownRatio * VConvertVolume(UNIT_QT, UNIT_FL_OZ, 1) / VConvertWeight(UNIT_LB, UNIT_OZ, 1);
}
