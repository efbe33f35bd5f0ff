/*
 * Works out the fermentation calendar as a chain of computed dates: each milestone calls the one
 * before it and adds the days of one stage, so a change to the brew day or an early stage moves
 * everything later. The callbacks keep no state of their own. Days are cut to whole numbers at
 * each link, not once over the sum, so two stages of 3.5 days add 3 + 3 = 6 days.
 */
#include "Zymora2/recipe/ZYRecipeDates.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeDeclare.h"
#include "Zymora2/recipe/ZYRecipeStages.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

// The date after the recipe's days, when the recipe has that many stages.
wxDateTime AfterStage(const KData& recipe, const wxDateTime& date, int daysFieldId, int stage) {
    // With two stages the tertiary days are passed over, and bottling falls on the tertiary date.
    if (RecipeFermentationStages(recipe) < stage)
        return date;
    return AddAgeDays(date, recipe.GetDouble(daysFieldId));
}

int FermentationStages(KData& recipe) { return RecipeFermentationStages(recipe); }

wxDateTime SecondaryDate(KData& recipe) {
    wxDateTime brewDay;
    recipe.GetDate(RECIPE_DATE, brewDay);
    return AddAgeDays(brewDay, recipe.GetDouble(RECIPE_PRIMARY_AGE));
}

wxDateTime TertiaryDate(KData& recipe) { return AfterStage(recipe, SecondaryDate(recipe), RECIPE_SECONDARY_AGE, 2); }

wxDateTime BottlingDate(KData& recipe) { return AfterStage(recipe, TertiaryDate(recipe), RECIPE_TERTIARY_AGE, 3); }

wxDateTime EndDate(KData& recipe) { return AddAgeDays(BottlingDate(recipe), recipe.GetDouble(RECIPE_AGE)); }

}  // namespace

wxDateTime AddAgeDays(const wxDateTime& date, double days) {
    // Held to what the calendar can add, so that no age is cast out of range.
    constexpr double kMostDays = std::numeric_limits<int>::max() / 1000;
    double whole = std::trunc(days + 0.1);
    // NaN passes through std::clamp unchanged, and casting it to int is undefined, so it counts as
    // no days.
    if (std::isnan(whole))
        whole = 0;
    // Negative days move the date back, by 2,147,483 at the most.
    return date + wxDateSpan::Days(static_cast<int>(std::clamp(whole, -kMostDays, kMostDays)));
}

void DeclareRecipeDateFields(KSchema* recipe) {
    recipe->AddComputedInt(RECIPE_FERMENTATION_STAGES, "fermentation_stages", FermentationStages, 0);
    recipe->AddComputedDate(RECIPE_SECONDARY_DATE, "secondary_date", SecondaryDate, 0);
    recipe->AddComputedDate(RECIPE_TERTIARY_DATE, "tertiary_date", TertiaryDate, 0);
    recipe->AddComputedDate(RECIPE_BOTTLING_DATE, "bottling_date", BottlingDate, 0);
    recipe->AddComputedDate(RECIPE_END_DATE, "end_date", EndDate, 0);
    AddFieldNames(recipe, {{"number_fermentation_stages", RECIPE_FERMENTATION_STAGES}});
}
