/*
 * Computes a recipe's alcohol and calories twice, from estimated and from measured gravities, and
 * declares the results as computed fields. Each getter gathers an OG and FG pair and hands it to
 * the same helpers, so the two sets differ only in where the gravities come from. Calories are
 * converted for the user's volume unit on each read.
 */
#include "Zymora2/recipe/ZYRecipeAlcohol.h"

#include <algorithm>

#include "VLib/core/brewing/VAlcohol.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "Zymora2/brewing/Zymora.h"
#include "Zymora2/recipe/ZYCaloriesUnit.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeDeclare.h"
#include "Zymora2/recipe/ZYRecipeMeasured.h"
#include "Zymora2/recipe/ZYStyleChecks.h"

namespace {

struct Gravities {
    double og;
    double fg;
};

Gravities Estimated(const KData& recipe) { return {recipe.GetDouble(RECIPE_EST_OG), recipe.GetDouble(RECIPE_EST_FG)}; }

// A gravity not yet measured counts as its estimate.
Gravities Measured(const KData& recipe) {
    // Each gravity falls back on its own, so a recipe with only its OG measured pairs it with the
    // estimated FG.
    return {MeasuredOrEstimate(recipe, RECIPE_OG, RECIPE_EST_OG), MeasuredOrEstimate(recipe, RECIPE_FG, RECIPE_EST_FG)};
}

double ByVolume(Gravities gravities) {
    double byWeight = 0;
    return Zymora::AlcoholContent(gravities.og, gravities.fg, byWeight);
}

// AlcoholContent returns the figure by volume and writes the one by weight through its last
// argument, so the return value is dropped here.
double ByWeight(Gravities gravities) {
    double byWeight = 0;
    Zymora::AlcoholContent(gravities.og, gravities.fg, byWeight);
    return byWeight;
}

// The calories as shown, with the field's units label renewed to match.
double ShownCalories(KData& recipe, int fieldId, Gravities gravities) {
    wxString unit;
    const double shown = CaloriesUnit(unit, BeerCalories(gravities.og, gravities.fg));
    // The label sits in the schema, not the record, and the volume option may have changed since
    // it was set; without this a per-litre figure could stand beside "kcal/12oz".
    recipe.GetSchema()->SetUnitsText(fieldId, unit, 1);
    return shown;
}

double EstAbv(KData& recipe) { return ByVolume(Estimated(recipe)); }
double EstAbw(KData& recipe) { return ByWeight(Estimated(recipe)); }
double Abv(KData& recipe) { return ByVolume(Measured(recipe)); }
double Abw(KData& recipe) { return ByWeight(Measured(recipe)); }
double EstCalories(KData& recipe) { return ShownCalories(recipe, RECIPE_EST_CALORIES, Estimated(recipe)); }
double Calories(KData& recipe) { return ShownCalories(recipe, RECIPE_CALORIES, Measured(recipe)); }

void AddPercentFigure(KSchema* schema, int id, const char* name, KComputedDoubleFn callback, KIconFn validator) {
    schema->AddComputedDouble(id, name, callback, KF_UNITS);
    schema->SetUnitsText(id, "%", 1);
    // A null validator leaves the field without an icon callback, as for est_abv.
    if (validator)
        schema->SetIconCallback(id, validator);
}

void AddCaloriesFigure(KSchema* schema, int id, const char* name, KComputedDoubleFn callback) {
    schema->AddComputedDouble(id, name, callback, KF_UNITS);
    wxString unit;
    // The 0 is only a placeholder figure; the call is made for the label.
    CaloriesUnit(unit, 0);
    schema->SetUnitsText(id, unit, 1);
    schema->SetIconCallback(id, Zymora::CheckCalories);
}

}  // namespace

double BeerCalories(double og, double fg) {
    // An FG above the OG is treated as no fermentation: 1.010 and 1.012 are computed as 1.012 and
    // 1.012.
    const double original = std::max(og, fg);
    return VCaloriesFromAlcohol(original, fg) + VCaloriesFromExtract(original, fg);
}

void DeclareRecipeAlcoholFields(KSchema* recipe) {
    AddPercentFigure(recipe, RECIPE_EST_ABV, "est_abv", EstAbv, nullptr);
    AddPercentFigure(recipe, RECIPE_EST_ABW, "est_abw", EstAbw, Zymora::CheckPercent);
    AddPercentFigure(recipe, RECIPE_ABV, "abv", Abv, Zymora::CheckStyleAbv);
    AddPercentFigure(recipe, RECIPE_ABW, "abw", Abw, Zymora::CheckPercent);
    AddCaloriesFigure(recipe, RECIPE_EST_CALORIES, "est_calories", EstCalories);
    AddCaloriesFigure(recipe, RECIPE_CALORIES, "calories", Calories);
}
