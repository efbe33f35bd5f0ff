/*
 * Follows the ids in a record's link fields to other records, testing what was reached before
 * reading from it.
 */
#include "Zymora2/recipe/ZYRecipeItems.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/services/VError.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"

bool OpenIngredientList(const KData& recipe, KData& list, MissingList missing) {
    // When the answer is false, the list stays attached to whatever this id named, so a caller
    // must not go on with it.
    list.Attach(recipe.GetDb(), recipe.GetInt(RECIPE_INGREDIENTS));
    if (list.IsList())
        return true;
    if (missing == MissingList::Report)
        VASSERT(false);
    return false;
}

double GetLinkedNumber(const KData& record, int linkFieldId, int fieldId) {
    const KData linked(record.GetDb(), record.GetInt(linkFieldId));
    return linked.IsValid() ? linked.GetDouble(fieldId) : 0;
}

void ResetRecipeDate(KData& record) {
    if (record.GetTableId() == TABLE_RECIPE)
        record.Reset(RECIPE_INVENTORY_USED_DATE);
}
