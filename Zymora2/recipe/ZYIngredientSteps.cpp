/*
 * Nudges the amount or time of one ingredient record, choosing the field and step size by the
 * record's table. The two setters refuse an invalid record and hold new values at 0 or above. The
 * amount step is looked up by a separate function, so the caller passes it in with its sign.
 */
#include "Zymora2/recipe/ZYIngredientSteps.h"

#include <algorithm>

#include "VLib/core/data/KData.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/text/VNumbers.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYMisc.h"

namespace {

constexpr double kMinuteStep = 5;

// Stops at 0 rather than refusing the step: 3 minutes moved by -5 becomes 0.
void StepField(KData& item, int fieldId, double change) {
    item.SetDouble(fieldId, std::max(0.0, item.GetDouble(fieldId) + change));
}

}  // namespace

double IngredientAmountStep(const KData& item) {
    switch (item.GetTableId()) {
    case TABLE_HOPS:
        return VOptionDouble(OPT_STEP_HOPS);
    case TABLE_GRAIN:
        return VOptionDouble(OPT_STEP_GRAIN);
    case TABLE_MISC:
        return VOptionDouble(OPT_STEP_MISC);
    case TABLE_WATER:
        return VOptionDouble(OPT_STEP_WATER);
    case TABLE_YEAST:
        return VOptionDouble(OPT_STEP_YEAST);
    default:
        return 1;
    }
}

bool StepIngredientAmount(KData& item, double step) {
    if (!item.IsValid())
        return false;
    double amount = item.GetDouble(COL_AMOUNT) + step;
    // Repeated fractional steps can leave a tiny remainder in place of 0; it is stored as exactly
    // 0.
    if (amount < 0 || VIsZero(amount))
        amount = 0;
    item.SetDouble(COL_AMOUNT, amount);
    return true;
}

bool StepIngredientTime(KData& item, int direction) {
    if (!item.IsValid())
        return false;
    switch (item.GetTableId()) {
    case TABLE_HOPS:
        if (item.GetInt(HOP_USE) == HOPUSE_DRY_HOP)
            StepField(item, HOP_DRY_HOP_TIME, direction);
        else
            StepField(item, HOP_BOIL_TIME, kMinuteStep * direction);
        return true;
    case TABLE_GRAIN:
        if (CanBoilLate(item.GetInt(GRAIN_TYPE)))
            StepField(item, GRAIN_EXTRACT_BOIL_TIME, kMinuteStep * direction);
        // True even when the time was kept: the result tells that the table is handled, not that a
        // value changed.
        return true;
    case TABLE_MISC: {
        const int use = item.GetInt(MISC_USE);
        const bool inMinutes = use == MISCUSE_BOIL || use == MISCUSE_MASH;
        // Outside boil and mash the step is `direction` itself: 7 becomes 8 or 6, while a boil
        // time of 15 becomes 20 or 10.
        StepField(item, MISC_TIME, inMinutes ? kMinuteStep * direction : direction);
        return true;
    }
    default:
        return false;
    }
}
