/*
 * Estimates a recipe's colour from its fermentables and turns an SRM figure into an HTML colour.
 * CalcRecipeColor supplies the est_color field, and the rgb_color field reads that field back and
 * passes it to SrmHtmlColor, which looks it up in a table.
 */
#include "Zymora2/recipe/ZYRecipeColor.h"

#include <cmath>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "Zymora2/brewing/ZymoraColor.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeDeclare.h"
#include "Zymora2/recipe/ZYRecipeItems.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr double kOuncesPerPound = 16;
constexpr double kFlOzPerGallon = 128;

constexpr int kDarkestSrm = Zymora::kSrmColorCount - 1;

void RecipeRgbColor(KData& recipe, wxString& text) { text = SrmHtmlColor(recipe.GetDouble(RECIPE_EST_COLOR)); }

}  // namespace

double CalcRecipeColor(KData& recipe) {
    KData list;
    if (!OpenIngredientList(recipe, list))
        return 0;
    double colorUnits = 0;
    for (int itemId : list.GetItemIds()) {
        const KData item(recipe.GetDb(), itemId);
        if (item.GetTableId() == TABLE_GRAIN)
            colorUnits += item.GetDouble(GRAIN_COLOR) * item.GetDouble(GRAIN_AMOUNT) / kOuncesPerPound;
    }
    const double volume = recipe.GetDouble(RECIPE_BATCH_SIZE) + recipe.GetDouble(RECIPE_TRUB_LOSS);
    // 160 oz at 3 SRM are 30 colour units; in 5 gallons that is 6 per gallon, or about 5.1 SRM.
    const double mcu = volume > 0 ? colorUnits / (volume / kFlOzPerGallon) : 0;
    // No colour below nothing: a negative amount would make the power undefined.
    return mcu > 0 ? 1.4922 * std::pow(mcu, 0.6859) : 0;
}

wxString SrmHtmlColor(double srm) {
    int index = kDarkestSrm;
    // Compared before the cast, so the index stays inside the table: 5.4 gives 5, 5.5 gives 6, and
    // negative or not-a-number values give 0.
    if (!(srm > kDarkestSrm))
        index = srm + 0.5 > 0 ? static_cast<int>(srm + 0.5) : 0;
    // Padded to six digits, as a small red part would otherwise shorten the code.
    return wxString::Format("#%06X", Zymora::kSrmColors[index]);
}

void DeclareRecipeColorFields(KSchema* recipe) {
    recipe->AddComputedDouble(RECIPE_EST_COLOR, "est_color", CalcRecipeColor, KF_UNITS);
    SetColorUnits(recipe, RECIPE_EST_COLOR);
    recipe->AddComputedText(RECIPE_RGB_COLOR, "rgb_color", RecipeRgbColor, 0);
    recipe->AddAlias(RECIPE_REPORT_COLOR_SWATCH, "color_swatch", RECIPE_EST_COLOR, 0, 0);
}
