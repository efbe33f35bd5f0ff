/*
 * Gives a mash profile without steps one infusion, either for good or just to work out its strike
 * water. GiveNewRecipeItsMash changes the recipe's own profile through AddSingleInfusion, while
 * SingleInfusionStrike runs the same routine on a duplicate and reads the figures off its first
 * step. Both therefore rest on the same temperature, time and water ratio.
 */
#include "Zymora2/recipe/ZYSingleInfusion.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KScopedRecord.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMashStep.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

enum SingleInfusionText : int {
    TEXT_SINGLE_INFUSION = 9479,
    TEXT_SINGLE_INFUSION_STEP = 9480,
};

constexpr double kRestMinutes = 60;
// 1.25 qt per lb: fluid ounces of water per ounce of grain.
constexpr double kWaterPerGrain = 2.5;

KData StepsOf(const KData& mash) { return KData(mash.GetDb(), mash.IsValid() ? mash.GetInt(MASH_STEPS) : 0); }

bool HasNoStep(const KData& mash) {
    const KData steps = StepsOf(mash);
    return steps.IsList() && steps.GetItemCount() == 0;
}

}  // namespace

void AddSingleInfusion(KData& mash) {
    KData steps = StepsOf(mash);
    if (!steps.IsList() || steps.GetItemCount() > 0)
        return;
    KData step(mash.GetDb(), mash.GetDb()->NewRecord(TABLE_MASH_STEP));
    if (!step.IsValid())
        return;
    step.SetText(MASHSTEP_NAME, GetResText(TEXT_SINGLE_INFUSION_STEP));
    step.SetInt(MASHSTEP_TYPE, MASHSTEP_INFUSION);
    step.SetDouble(MASHSTEP_STEP_TEMP, kSingleInfusionTemp);
    step.SetDouble(MASHSTEP_STEP_TIME, kRestMinutes);
    // 160 oz of grain take 400 fl oz of water.
    step.SetDouble(MASHSTEP_INFUSE_AMOUNT, mash.GetDouble(MASH_GRAIN_WEIGHT) * kWaterPerGrain);
    steps.AddItem(step.GetId());
    mash.SetText(MASH_NAME, GetResText(TEXT_SINGLE_INFUSION));
    // The value is dropped: the field is read for its effect, and last, once the step has its
    // amount and is in the list.
    mash.GetDouble(MASH_RECALC);
}

void GiveNewRecipeItsMash(KData& recipe) {
    if (recipe.GetInt(RECIPE_TYPE) == RECIPE_EXTRACT)
        return;
    KData mash(recipe.GetDb(), recipe.GetInt(RECIPE_MASH));
    if (mash.IsValid())
        AddSingleInfusion(mash);
}

bool SingleInfusionStrike(const KData& mash, SingleInfusionWater& water) {
    // Cleared first, so an early false leaves no figures of an earlier call behind.
    water = SingleInfusionWater();
    if (!HasNoStep(mash))
        return false;
    // AddSingleInfusion adds a step and renames the profile, so it is given a duplicate.
    KScopedRecord copy(mash.GetDb(), mash.Duplicate());
    if (!copy->IsValid())
        return false;
    AddSingleInfusion(*copy);
    const KData steps = StepsOf(*copy);
    if (steps.GetItemCount() == 0)
        return false;
    const KData first(copy->GetDb(), steps.GetItem(0));
    water.amount = first.GetDouble(MASHSTEP_INFUSE_AMOUNT_TOTAL);
    // The first token that fails ends the chain: the answer is false and the later texts stay
    // empty, though the amount is already set.
    return first.ResolveTemplateToken("display_infuse_amt", water.volume, 0) &&
           first.ResolveTemplateToken("infuse_temp", water.temperature, 0) &&
           first.ResolveTemplateToken("display_step_temp", water.restTemperature, 0);
}
