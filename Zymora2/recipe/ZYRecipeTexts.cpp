/*
 * Declares the recipe's computed texts. The tooltip is built from the recipe's own type and
 * tasting notes, while the four brewer callbacks ignore the record they are given and read the
 * program options. Every recipe therefore answers with the same brewer, and nothing about the
 * brewer is taken from the recipe itself.
 */
#include "Zymora2/recipe/ZYRecipeTexts.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeDeclare.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

void BrewerClub(KData&, wxString& text) { text = VOptionText(OPT_BREWER_CLUB); }
void BrewerAddress(KData&, wxString& text) { text = VOptionText(OPT_BREWER_ADDRESS); }
void BrewerPhone(KData&, wxString& text) { text = VOptionText(OPT_BREWER_PHONE); }
void BrewerEmail(KData&, wxString& text) { text = VOptionText(OPT_BREWER_EMAIL); }

}  // namespace

void RecipeTipText(KData& recipe, wxString& text) { BuildTipText(recipe, RECIPE_TYPE, RECIPE_TASTE_NOTES, text); }

void DeclareRecipeTextFields(KSchema* recipe) {
    AddTipTextField(recipe, RecipeTipText);
    recipe->AddComputedText(RECIPE_CLUB, "club", BrewerClub, 0);
    recipe->AddComputedText(RECIPE_ADDRESS, "address", BrewerAddress, 0);
    recipe->AddComputedText(RECIPE_PHONE, "phone", BrewerPhone, 0);
    recipe->AddComputedText(RECIPE_EMAIL, "email", BrewerEmail, 0);
}
