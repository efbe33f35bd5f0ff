/*
 * Scales a calorie figure to suit the volume unit in the options and names the unit it chose.
 */
#include "Zymora2/recipe/ZYCaloriesUnit.h"

#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"

namespace {
constexpr double kServingFlOz = 12;
}  // namespace

double CaloriesUnit(wxString& unit, double caloriesPer12Oz) {
    const int volumeUnit = VOptionInt(OPT_UNIT_VOLUME);
    if (volumeUnit != UNIT_ML && volumeUnit != UNIT_L) {
        unit = "kcal/12oz";
        return caloriesPer12Oz;
    }
    unit = "kcal/l";
    // 150 per 12 fl oz is 12.5 per fl oz, so about 423 per litre.
    return caloriesPer12Oz / kServingFlOz * VConvertVolume(UNIT_L, UNIT_FL_OZ, 1);
}
