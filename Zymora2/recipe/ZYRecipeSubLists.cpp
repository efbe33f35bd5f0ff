/*
 * Makes temporary lists that refer to a recipe's items without owning them, and keeps the sort
 * keys that order such lists. BuildIngredientSubList creates its list before it looks for the
 * ingredients, so the caller has a list to delete on every path. It then adds the items of one
 * table in recipe order and sorts once, at the end.
 */
#include "Zymora2/recipe/ZYRecipeSubLists.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeItems.h"

namespace {

constexpr int kTemporaryListGrowth = 16;

}  // namespace

int CreateTemporaryList(KDb* db, int listId, int itemTableId, const wxString& name) {
    return db->CreateTable(listId, itemTableId, name, false, kTemporaryListGrowth);
}

const std::vector<int>& IngredientDisplayOrder() {
    // A negative key sorts downwards: at equal sort index and type, 8 oz comes before 2 oz.
    static const std::vector<int> order = {COL_SORT_INDEX, COL_ING_TYPE, -COL_AMOUNT};
    return order;
}

const std::vector<int>& IngredientBottlingOrder() {
    static const std::vector<int> order = {COL_ING_TYPE, COL_ING_NAME};
    return order;
}

int BuildIngredientSubList(const KData& recipe, int tableId, int listItemTableId) {
    KDb* db = recipe.GetDb();
    const wxString name = VResourceText(tableId, K_RES_SHORT_NAME);
    KData subList(db, CreateTemporaryList(db, listItemTableId, listItemTableId, name));
    KData ingredients;
    if (!OpenIngredientList(recipe, ingredients, MissingList::Quiet))
        return subList.GetId();
    for (int itemId : ingredients.GetItemIds()) {
        if (KData(db, itemId).GetTableId() == tableId)
            subList.AddItem(itemId);
    }
    subList.SortList(IngredientDisplayOrder());
    return subList.GetId();
}
