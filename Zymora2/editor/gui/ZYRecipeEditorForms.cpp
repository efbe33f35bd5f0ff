/*
 * Ties the recipe editor's form ids to the functions behind them. A form is a template holding a
 * layout function that builds its controls, an optional update hook that brings them up to date,
 * and handlers looked up by control id. InstallEditorWindows leaves RegisterRecipeEditorForms with
 * the document, which passes in schemas as it defines them. The book built for FORM_RECIPE_EDITOR
 * then attaches its pages by the same PAGE ids that are registered here, so an id must agree in
 * both places.
 */
#include "Zymora2/editor/gui/ZYRecipeEditorForms.h"

#include <wx/image.h>
#include <wx/sizer.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/gui/forms/VDialogTemplate.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/editor/gui/ZYBrewAlarmPlayer.h"
#include "Zymora2/editor/gui/ZYBrewTimersPage.h"
#include "Zymora2/editor/gui/ZYEditorIds.h"
#include "Zymora2/editor/gui/ZYGrainBill.h"
#include "Zymora2/editor/gui/ZYIngredientHandlers.h"
#include "Zymora2/editor/gui/ZYMashPage.h"
#include "Zymora2/editor/gui/ZYProfileHandlers.h"
#include "Zymora2/editor/gui/ZYRecipeDesignPage.h"
#include "Zymora2/editor/gui/ZYRecipeEditorBook.h"
#include "Zymora2/editor/gui/ZYRecipePages.h"
#include "Zymora2/editor/gui/ZYRecipePicture.h"
#include "Zymora2/editor/gui/ZYRecipeToolPages.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/gui/ZYMashStepList.h"

namespace {

// Builds one form and hands it to the schema. `update` may be null for a form without an update
// pass, and `commands` may be left out. A handler gets the control id it was called for, which is
// why one function can serve several ids.
void AddTemplate(KSchema& schema, int formId, VLayoutFn layout, VUpdateHookFn update,
                 std::initializer_list<std::pair<int, VDialogTemplateFn>> commands = {}) {
    // Recipe forms registered through here share one field list, so a recipe field has to be in
    // that list to be exchanged, whichever page shows it.
    auto* form = new VDialogTemplate(formId, RecipeEditorFields());
    form->SetLayout(layout);
    form->SetUpdateHook(update);
    for (const auto& [id, function] : commands)
        form->SetCommandFunction(id, function);
    // The form is complete before the schema gets it, and nothing here deletes or touches it
    // afterwards.
    schema.AddDialogTemplate(form);
}

}  // namespace

const std::vector<int>& RecipeEditorFields() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the templates that are given it.
    static const std::vector<int> fields = {
        7179, 7219, 7195, 7184, 7185, 7218, 7220, 7196, 7197, 7198, 7211, 7199, 7204, 7205, 7206, 7207, 7208,
        8040, 8041, 7174, 7175, 7176, 7177, 7178, 7180, 7181, 7182, 7183, 7186, 7187, 7188, 8129, 8130, 7189,
        7221, 7190, 7191, 7192, 7193, 7194, 7258, 7260, 8532, 7262, 7264, 7265, 7266, 7267, 7269, 7287, 7288,
        7302, 7301, 7303, 7305, 7356, 8297, 8035, 8036, 8037, 8038, 8050, 8048, 8049, 7200, 7201, 7202, 7272,
        7273, 7203, 7210, 7255, 7256, 7209, 7212, 7213, 7214, 7216, 7217, 7229, 7230, 7231, 7232, 7233, 7234,
        7215, 7274, 7275, 7276, 7278, 7277, 7286, 7304, 7657, 7658, 7279, 7280, 7281, 7282, 7285, 8355, 7284,
        7283, 8593, 8594, 7319, 7320, 7321, 7322, 7323, 7324, 7325, 7326, 7327, 8488, 8489, 8490, 7329, 7330,
        7331, 7332, 7333, 7334, 7335, 7336, 7337, 7338, 7339, 7340, 7341, 7342, 7343, 7344, 7345, 7358, 7359,
        7360, 7361, 8475, 7652, 7656, 7654, 7653, 8055, 8056, 8057, 8058, 8067, 8068, 8356, 8357, 8358, 8440,
        8441, 8442, 8446, 8151, 8152, 8153, 8154, 8155, 8156, 8157, 8160, 8158, 8159, 8161, 8163, 8197, 8195,
        8196, 8202, 8205, 8209, 8210, 8211, 8431, 8454, 8511, 8543, 8815, 8806, 8818, 8827, 8851, 8852, 8900};
    return fields;
}

void RegisterRecipeEditorForms(KSchema& schema) {
    // This stands ahead of the table check because the grain-bill form belongs to a different
    // schema than Recipe; below the return it would not be reached for that schema.
    RegisterGrainBillForm(schema);
    if (schema.GetTableId() != TABLE_RECIPE)
        return;
    // The book form has no update hook of its own: its pages are forms too and bring their own
    // hooks.
    AddTemplate(schema, FORM_RECIPE_EDITOR, BuildRecipeEditor, nullptr);
    // The three bars share a handler that picks the recipe adjustment from the bar's id. A bar
    // that is not listed here has no click command from this table.
    AddTemplate(schema, PAGE_RECIPE_DESIGN, BuildRecipeDesignPage, RefreshRecipePage,
                {{BAR_GRAVITY, OnStyleBarClick},
                 {BAR_BITTERNESS, OnStyleBarClick},
                 {BAR_COLOR, OnStyleBarClick},
                 {BTN_CHOOSE_PICTURE, OnChooseRecipePicture},
                 {BTN_CLEAR_PICTURE, OnClearRecipePicture}});
    AddTemplate(schema, PAGE_RECIPE_YEAST, BuildRecipeYeastPage, RefreshRecipeYeastPage);
    // The step list itself is registered beside the buttons, so its own event reaches the same
    // handler under the list's field id.
    AddTemplate(schema, PAGE_RECIPE_MASH, BuildMashPage, RefreshMashPage,
                {{CMD_ADD_MASH_STEP, OnMashStepCommand},
                 {CMD_EDIT_MASH_STEP, OnMashStepCommand},
                 {RECIPE_MASH_STEP_LIST, OnMashStepCommand},
                 {CMD_DELETE_MASH_STEP, OnMashStepCommand},
                 {CMD_MASH_STEP_UP, OnMashStepCommand},
                 {CMD_MASH_STEP_DOWN, OnMashStepCommand}});
    AddTemplate(schema, PAGE_RECIPE_MEASUREMENTS, BuildRecipeMeasurementsPage, RefreshRecipeMeasurementsPage);
    // Sharing the design page's hook means that a change to RefreshRecipePage also acts on this
    // page, where the ingredient list does not exist.
    AddTemplate(schema, PAGE_RECIPE_VOLUMES, BuildRecipeVolumesPage, RefreshRecipePage);
    AddTemplate(schema, PAGE_RECIPE_NOTES, BuildRecipeNotesPage, nullptr);
    // The mash and boil timers use the same four handlers, which can tell the timers apart only by
    // the button id, so a new timer button needs an id the handlers know.
    AddTemplate(schema, PAGE_RECIPE_BREW_TIMERS, BuildBrewTimersPage, RefreshBrewTimersPage,
                {{BTN_MASH_TIMER_START, OnTimerStart},
                 {BTN_MASH_TIMER_PAUSE, OnTimerPause},
                 {BTN_MASH_TIMER_RESET, OnTimerReset},
                 {BTN_MASH_TIMER_SET, OnTimerSetTime},
                 {BTN_BOIL_TIMER_START, OnTimerStart},
                 {BTN_BOIL_TIMER_PAUSE, OnTimerPause},
                 {BTN_BOIL_TIMER_RESET, OnTimerReset},
                 {BTN_BOIL_TIMER_SET, OnTimerSetTime}});
    AddTemplate(schema, FORM_TARGET_BITTERNESS, BuildTargetIbuPage, RefreshTargetIbuPage);
    AddTemplate(schema, FORM_TARGET_GRAVITY, BuildTargetGravityPage, RefreshTargetGravityPage);
    AddTemplate(schema, FORM_TARGET_COLOR, BuildTargetColorPage, RefreshTargetColorPage);
    AddTemplate(schema, FORM_SCALE_RECIPE, BuildScaleRecipePage, RefreshScaleRecipePage,
                {{RECIPE_EQUIPMENT_NAME, OnChooseProfile}, {BTN_EDIT_EQUIPMENT, OnEditProfile}});
    // Equipment goes through the general profile handlers, as on the scaling form, while the
    // conversion grain has a pair of its own.
    AddTemplate(schema, FORM_CONVERT_RECIPE, BuildConvertRecipePage, RefreshConvertRecipePage,
                {{RECIPE_EQUIPMENT_NAME, OnChooseProfile},
                 {BTN_EDIT_EQUIPMENT, OnEditProfile},
                 {RECIPE_CONVERSION_GRAIN_NAME, OnConvertChooseGrain},
                 {BTN_EDIT_CONVERSION_GRAIN, OnConvertEditGrain}});
    // These shared ingredient and profile commands come last, when the templates above are already
    // in the schema.
    AddIngredientCommands(schema);
    AddProfileCommands(schema);
}

// The JPEG handler serves as the sign that the image handlers are in place, so the full set is not
// added a second time. The registrar has to be set before the document is made, as the document
// uses it while defining the recipe.
void InstallEditorWindows() {
    // The recipe's picture may come from a file of any type the toolkit reads.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxInitAllImageHandlers();
    ZYDocument::SetRecipeFormRegistrar(RegisterRecipeEditorForms);
    InstallBrewAlarmPlayer();
}
