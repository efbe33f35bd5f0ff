/*
 * Computes how a recipe is carbonated: the keg pressure or primer weight, the text that describes
 * it and the figures for BeerXML. RecipePrimerWeight does the sugar calculation from the recipe's
 * linked profile, and CarbAmount shows its result or, for a forced profile, the pressure from
 * KegPressure. Both take the type from the profile, while CarbonationUsed and ForcedCarbonation
 * read the recipe's own carbonation type field.
 */
#include "Zymora2/recipe/ZYRecipeCarbonation.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/brewing/Zymora.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeDeclare.h"
#include "Zymora2/records/ZYCarb.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

enum CarbonationText : int {
    TEXT_FORCED_IN_KEG = 6774,
    TEXT_PRIMED_IN_BOTTLES = 6775,
    TEXT_PRIMED_IN_KEG = 6776,
};

constexpr double kCornSugarRate = 100;  // percent: the reference primer
constexpr double kFlOzPerGallon = 128;
constexpr double kKegPrimingFactor = 0.5;

double PrimingSugarEquiv(KData& recipe) {
    const double rate = recipe.GetDouble(RECIPE_CARB_RATE);
    return rate > 1 ? kCornSugarRate / rate : kCornSugarRate;
}

// The same for every recipe. RecipePrimerWeight uses the same constant, so the field and the
// weight shown agree.
double KegPrimingFactor(KData&) { return kKegPrimingFactor; }

void CarbonationUsed(KData& recipe, wxString& text) {
    text.clear();
    int textId = 0;
    switch (recipe.GetInt(RECIPE_CARBONATION_TYPE)) {
    case CARBTYPE_FORCED:
        // A forced keg takes no sugar, so its text ends here, without a primer's name.
        text = GetResText(TEXT_FORCED_IN_KEG);
        return;
    case CARBTYPE_PRIMING:
        textId = TEXT_PRIMED_IN_BOTTLES;
        break;
    case CARBTYPE_KEG_PRIMING:
        textId = TEXT_PRIMED_IN_KEG;
        break;
    default:
        // An unknown type leaves the text empty.
        return;
    }
    wxString primer;
    recipe.FormatField(RECIPE_PRIMING_SUGAR_NAME, primer, 0);
    text << GetResText(textId) << " " << primer;
}

void ForcedCarbonation(KData& recipe, wxString& text) {
    text = recipe.GetInt(RECIPE_CARBONATION_TYPE) == CARBTYPE_FORCED ? "TRUE" : "FALSE";
}

void WithUnitName(wxString& text, double value, int unit) {
    VFormatNumber(text, 2, 0, value);
    text << " " << VUnitName(unit);
}

void CarbAmount(KData& recipe, wxString& text) {
    text.clear();
    const KData profile(recipe.GetDb(), recipe.GetInt(RECIPE_CARBONATION_PROFILE));
    // The text was cleared above, so a recipe without a profile shows nothing rather than 0.
    if (!profile.IsValid())
        return;
    if (profile.GetInt(CARB_TYPE) == CARBTYPE_FORCED) {
        const double psi =
            Zymora::KegPressure(recipe.GetDouble(RECIPE_CARBONATION), profile.GetDouble(CARB_TEMPERATURE));
        const int unit = VOptionInt(OPT_UNIT_PRESSURE);
        // KegPressure's result is taken as psi and converted to the unit the option selects, whose
        // name is then shown beside it.
        WithUnitName(text, VConvertPressure(UNIT_PSI, unit, psi), unit);
        return;
    }
    const int unit = VOptionInt(OPT_UNIT_HOP_WEIGHT);
    WithUnitName(text, VConvertWeight(UNIT_OZ, unit, RecipePrimerWeight(recipe)), unit);
}

}  // namespace

double RecipePrimerWeight(const KData& recipe) {
    const KData profile(recipe.GetDb(), recipe.GetInt(RECIPE_CARBONATION_PROFILE));
    // Read before the profile is known to be valid, but used only after that check.
    const int type = profile.GetInt(CARB_TYPE);
    if (!profile.IsValid() || type == CARBTYPE_FORCED)
        return 0;
    // The volume goes in as gallons: 640 fl oz are 5. If this gives 4 oz, a primed keg takes 2 oz,
    // and a primer of 50 % strength brings that to 2 / 0.5 = 4 oz.
    double ounces =
        Zymora::PrimingSugar(false, recipe.GetDouble(RECIPE_CARBONATION), profile.GetDouble(CARB_TEMPERATURE),
                             recipe.GetDouble(RECIPE_BOTTLING_VOLUME) / kFlOzPerGallon);
    if (type == CARBTYPE_KEG_PRIMING)
        ounces *= kKegPrimingFactor;
    // A strength of 0 means none was given; below 0 would make sugar negative.
    const double rate = profile.GetDouble(CARB_RATE);
    if (rate > 0)
        ounces /= rate / kCornSugarRate;
    return ounces;
}

void DeclareRecipeCarbonationFields(KSchema* recipe) {
    recipe->AddComputedDouble(RECIPE_PRIMING_SUGAR_EQUIV, "priming_sugar_equiv", PrimingSugarEquiv, 0);
    recipe->AddComputedDouble(RECIPE_KEG_PRIMING_FACTOR, "keg_priming_factor", KegPrimingFactor, 0);
    recipe->AddComputedText(RECIPE_CARBONATION_USED, "carbonation_used", CarbonationUsed, 0);
    recipe->SetControlSize(RECIPE_CARBONATION_USED, 240, -1);
    recipe->AddComputedText(RECIPE_FORCED_CARBONATION, "forced_carbonation", ForcedCarbonation, 0);
    recipe->AddComputedText(RECIPE_CARB_AMOUNT, "Carb Amount", CarbAmount, KF_UNITS);
    recipe->SetControlSize(RECIPE_CARB_AMOUNT, 112, -1);
    // Further names for two of the fields declared above.
    AddFieldNames(recipe,
                  {{"display_carbonation", RECIPE_CARBONATION_USED}, {"carbonation_press", RECIPE_CARB_AMOUNT}});
}
