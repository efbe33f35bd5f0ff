/*
 * Carries out the commands of the ingredient list on the recipe's working copy and registers them
 * on the design and yeast pages. The handlers here share one path: find the selected item through
 * the page, change it, then refresh the recipe and restore a selection. AddIngredientCommands ties
 * the button ids to these handlers and to those for adding, replacing, saving and checking
 * ingredients, the grain bill and the custom fields.
 */
#include "Zymora2/editor/gui/ZYIngredientHandlers.h"

#include <algorithm>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VDialogTemplate.h"
#include "Zymora2/document/commands/ZYRecordPicker.h"
#include "Zymora2/editor/gui/ZYCustomFields.h"
#include "Zymora2/editor/gui/ZYEditorIds.h"
#include "Zymora2/editor/gui/ZYGrainBill.h"
#include "Zymora2/editor/gui/ZYIngredientSelection.h"
#include "Zymora2/editor/gui/ZYIngredientTables.h"
#include "Zymora2/editor/gui/ZYRecipeEditorBook.h"
#include "Zymora2/recipe/ZYIngredientSteps.h"
#include "Zymora2/recipe/ZYRecipe.h"

bool OnRemoveIngredient(int, wxWindow* window, KData& recipe) {
    SelectedIngredient selected = SelectedIngredientOf(window, recipe);
    if (!selected)
        return false;
    // The item leaves the list before the refresh, so the figures and rows are worked out without
    // it. Its record is deleted last, when the list has been redrawn and no longer refers to it.
    RecipeIngredients(recipe).DetachItemById(selected.item.GetId());
    RefreshRecipeFromHandler(window, recipe);
    // Removing row 3 selects row 2, and removing row 0 selects the new row 0. If the list is now
    // empty, row 0 fails the count test and nothing is selected.
    const int row = std::max(selected.row - 1, 0);
    selected.list->ClearSelection();
    if (row < selected.list->GetItemCount())
        selected.list->SelectRow(row, true);
    // The list lets go of the item; nothing else holds it.
    selected.item.Delete();
    return true;
}

bool OnEditIngredient(int, wxWindow* window, KData& recipe) {
    SelectedIngredient selected = SelectedIngredientOf(window, recipe);
    if (!selected)
        return true;
    // The item's own table decides which form opens and what its title says, so one handler serves
    // every kind of item. On Cancel neither the recipe nor the selection is refreshed.
    const int tableId = selected.item.GetTableId();
    if (EditInPanel(window, selected.item, tableId, VResourceText(tableId, K_RES_SHORT_NAME)))
        RefreshAndSelect(window, recipe, selected.item.GetId());
    return true;
}

bool OnIngredientAmountStep(int id, wxWindow* window, KData& recipe) {
    SelectedIngredient selected = SelectedIngredientOf(window, recipe);
    if (!selected)
        return false;
    const double step = IngredientAmountStep(selected.item);
    // Only the minus button's id lowers the amount; another id registered for this handler would
    // raise it.
    StepIngredientAmount(selected.item, id == BTN_AMOUNT_DOWN ? -step : step);
    RefreshAndSelect(window, recipe, selected.item.GetId());
    return true;
}

bool OnIngredientTimeStep(int id, wxWindow* window, KData& recipe) {
    SelectedIngredient selected = SelectedIngredientOf(window, recipe);
    if (!selected || !IsIngredientTable(selected.item.GetTableId()))
        return false;
    // When the step reports no change the refresh is skipped, but the click still counts as
    // handled.
    if (StepIngredientTime(selected.item, id == BTN_TIME_DOWN ? -1 : 1))
        RefreshAndSelect(window, recipe, selected.item.GetId());
    return true;
}

void AddIngredientCommands(KSchema& recipeSchema) {
    if (VDialogTemplate* design = VMakeDialogTemplate(recipeSchema, PAGE_RECIPE_DESIGN)) {
        for (int add : {BTN_ADD_HOPS, BTN_ADD_GRAIN, BTN_ADD_MISC, BTN_ADD_YEAST, BTN_ADD_WATER})
            design->SetCommandFunction(add, OnAddIngredient);
        design->SetCommandFunction(BTN_REMOVE_INGREDIENT, OnRemoveIngredient);
        design->SetCommandFunction(BTN_EDIT_INGREDIENT, OnEditIngredient);
        // The id of the list itself is bound as well, so a command coming from the list opens the
        // selected item just as the Edit button does.
        design->SetCommandFunction(RECIPE_INGREDIENTS, OnEditIngredient);
        design->SetCommandFunction(BTN_AMOUNT_UP, OnIngredientAmountStep);
        design->SetCommandFunction(BTN_AMOUNT_DOWN, OnIngredientAmountStep);
        design->SetCommandFunction(BTN_TIME_UP, OnIngredientTimeStep);
        design->SetCommandFunction(BTN_TIME_DOWN, OnIngredientTimeStep);
        design->SetCommandFunction(BTN_ADJUST_GRAIN_BILL, OnAdjustGrainBill);
        design->SetCommandFunction(BTN_REPLACE_INGREDIENT, OnReplaceIngredient);
        design->SetCommandFunction(BTN_SAVE_INGREDIENT, OnSaveIngredientToDb);
        design->SetCommandFunction(BTN_CHECK_INGREDIENTS, OnCheckIngredientsAgainstDb);
        design->SetCommandFunction(BTN_CUSTOM_FIELDS, OnEditCustomFields);
    }
    // The yeast page reuses the same handlers. They look up the selection in the window they are
    // given, so they act on the list of the page whose button was pressed.
    if (VDialogTemplate* yeast = VMakeDialogTemplate(recipeSchema, PAGE_RECIPE_YEAST)) {
        yeast->SetCommandFunction(BTN_ADD_YEAST, OnAddIngredient);
        yeast->SetCommandFunction(BTN_REMOVE_INGREDIENT, OnRemoveIngredient);
        yeast->SetCommandFunction(BTN_EDIT_INGREDIENT, OnEditIngredient);
        yeast->SetCommandFunction(RECIPE_INGREDIENTS, OnEditIngredient);
    }
}
