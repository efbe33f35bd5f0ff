/*
 * Ties the ingredient list control on a page to the recipe's stored list. RECIPE_INGREDIENTS
 * serves both sides: it is the control's window id and the recipe field that holds the list's
 * record id. A selection counts only when the control, the row and the recipe's list agree, and it
 * stays empty otherwise.
 */
#include "Zymora2/editor/gui/ZYIngredientSelection.h"

#include <wx/window.h>

#include "VLib/gui/controls/VListCtrl.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/editor/gui/ZYRecipeEditorBook.h"
#include "Zymora2/recipe/ZYRecipe.h"

KData RecipeIngredients(const KData& recipe) { return KData(recipe.GetDb(), recipe.GetInt(RECIPE_INGREDIENTS)); }

VListCtrl* IngredientListControl(wxWindow* window) {
    return window ? dynamic_cast<VListCtrl*>(window->FindWindow(RECIPE_INGREDIENTS)) : nullptr;
}

SelectedIngredient SelectedIngredientOf(wxWindow* window, const KData& recipe) {
    SelectedIngredient selected;
    VListCtrl* list = IngredientListControl(window);
    if (!list)
        return selected;
    const int row = list->GetFirstSelectedIndex();
    const int itemId = list->GetRecordId(row);
    // A row the recipe no longer holds is no selection.
    if (row < 0 || itemId <= 0 || RecipeIngredients(recipe).IndexOf(itemId) < 0)
        return selected;
    selected.list = list;
    selected.row = row;
    selected.item = KData(recipe.GetDb(), itemId);
    return selected;
}

bool IsIngredientTable(int tableId) {
    switch (tableId) {
    case TABLE_HOPS:
    case TABLE_GRAIN:
    case TABLE_MISC:
    case TABLE_WATER:
    case TABLE_YEAST:
        return true;
    default:
        return false;
    }
}

void RefreshAndSelect(wxWindow* window, KData& recipe, int itemId) {
    // The refresh comes first, so that an item just added has a row by the time it is selected.
    RefreshRecipeFromHandler(window, recipe);
    if (VListCtrl* list = IngredientListControl(window))
        list->SelectRecord(itemId, true);
}
