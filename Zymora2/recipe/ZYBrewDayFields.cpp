#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/xml/KStream.h"
#include "Zymora2/recipe/ZYBrewDaySteps.h"
#include "Zymora2/recipe/ZYBrewDayTexts.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeDeclare.h"

namespace {

// The size of the step lists on the brew timers page.
constexpr int kStepListWidth = 720;
// The sparge line under the mash steps, "Fly sparge with 4.38 gal of water at 168.00 F.".
constexpr int kSpargeTextWidth = 400;
constexpr int kStepListHeight = 240;

// The step lists are the program's own markup with the record texts already
// escaped: an HTML report takes them as they are, any other stream as text.
void WriteStepListHtml(KStream& out, KData& recipe, int fieldId) {
    const wxString html = recipe.GetText(fieldId);
    if (out.GetType() == KS_HTML)
        out.WriteRaw(html);
    else
        out.WriteEscaped(html);
}

}  // namespace

void DeclareRecipeBrewDayFields(KSchema* recipe) {
    recipe->AddComputedText(RECIPE_MASH_STEPS_HTML, "mash_steps_html", BuildMashStepsHtml, 0);
    recipe->AddComputedText(RECIPE_BOIL_STEPS_HTML, "boil_steps_html", BuildBoilStepsHtml, 0);
    for (int list : {RECIPE_MASH_STEPS_HTML, RECIPE_BOIL_STEPS_HTML}) {
        recipe->SetControlSize(list, kStepListWidth, kStepListHeight);
        recipe->SetReportCallback(list, WriteStepListHtml);
    }
    recipe->AddComputedText(RECIPE_SPARGE_STEPS, "sparge_steps", BuildSpargeStepsText, 0);
    recipe->SetControlSize(RECIPE_SPARGE_STEPS, kSpargeTextWidth, -1);
    recipe->AddComputedText(RECIPE_PRIMARY_STEP, "primary_step", BuildPrimaryStepText, 0);
    recipe->AddComputedText(RECIPE_SECONDARY_STEP, "secondary_step", BuildSecondaryStepText, 0);
    recipe->AddComputedText(RECIPE_TERTIARY_STEP, "tertiary_step", BuildTertiaryStepText, 0);
}
