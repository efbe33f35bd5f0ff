#include "Zymora2/recipe/ZYRecipeColor.h"

#include <cmath>
#include <iterator>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeDeclare.h"
#include "Zymora2/recipe/ZYRecipeItems.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr double kOuncesPerPound = 16;
constexpr double kFlOzPerGallon = 128;

// The colour of beer at each whole SRM, 0 to 35.
constexpr unsigned kSrmColors[] = {
    0xF8FAF5, 0xF3F9C8, 0xF8F796, 0xF6F578, 0xECE664, 0xE0D050, 0xD5BC32, 0xC9A732, 0xBF923B,
    0xBE8C3A, 0xBF813A, 0xBE7C37, 0xBF7138, 0xBC6733, 0xB26033, 0xA55936, 0x985336, 0x8D4C32,
    0x7C452D, 0x6B3A1E, 0x5D341A, 0x4E2A0C, 0x4A2727, 0x361F1B, 0x261716, 0x261716, 0x19100F,
    0x19100F, 0x120D0C, 0x100B0A, 0x100B0A, 0x0E0908, 0x0D0908, 0x0C0907, 0x080707, 0x080707,
};
constexpr int kDarkestSrm = static_cast<int>(std::size(kSrmColors)) - 1;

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
    const double mcu = volume > 0 ? colorUnits / (volume / kFlOzPerGallon) : 0;
    // No colour below nothing: a negative amount would make the power undefined.
    return mcu > 0 ? 1.4922 * std::pow(mcu, 0.6859) : 0;
}

wxString SrmHtmlColor(double srm) {
    int index = kDarkestSrm;
    if (!(srm > kDarkestSrm))
        index = srm + 0.5 > 0 ? static_cast<int>(srm + 0.5) : 0;
    return wxString::Format("#%06X", kSrmColors[index]);
}

void DeclareRecipeColorFields(KSchema* recipe) {
    recipe->AddComputedDouble(RECIPE_EST_COLOR, "est_color", CalcRecipeColor, KF_UNITS);
    SetColorUnits(recipe, RECIPE_EST_COLOR);
    recipe->AddComputedText(RECIPE_RGB_COLOR, "rgb_color", RecipeRgbColor, 0);
    recipe->AddAlias(RECIPE_REPORT_COLOR_SWATCH, "color_swatch", RECIPE_EST_COLOR, 0, 0);
}
