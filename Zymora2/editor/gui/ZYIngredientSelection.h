#pragma once

#include "VLib/core/data/KData.h"

class VListCtrl;
class wxWindow;

// The ingredient list of a recipe page and the item its selection points at,
// as every ingredient button finds them.

// The recipe's ingredient list.
KData RecipeIngredients(const KData& recipe);

// The page's ingredient list control; null when the page has none.
VListCtrl* IngredientListControl(wxWindow* window);

// The first selected row's item, when it is an item of the recipe.
struct SelectedIngredient {
    VListCtrl* list = nullptr;
    int row = -1;
    KData item;
    explicit operator bool() const { return list && item.IsValid(); }
};
SelectedIngredient SelectedIngredientOf(wxWindow* window, const KData& recipe);

// Whether the table is one of the five ingredient tables.
bool IsIngredientTable(int tableId);

// Shows the recipe again on the page and selects the item's row alone.
void RefreshAndSelect(wxWindow* window, KData& recipe, int itemId);
