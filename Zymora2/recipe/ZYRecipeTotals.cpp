/*
 * Adds up one field over a recipe's ingredient list to give its grain weight, hop weight and cost.
 * Each callback hands a table and a field to SumItems, which walks the whole list on each call and
 * keeps no running total. DeclareRecipeTotalFields ties the callbacks to field ids, names and
 * units.
 */
#include "Zymora2/recipe/ZYRecipeTotals.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "Zymora2/brewing/Zymora.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeDeclare.h"
#include "Zymora2/recipe/ZYRecipeItems.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

// The field summed over the items of one table, or of every table (0).
double SumItems(const KData& recipe, int tableId, int fieldId) {
    KData list;
    if (!OpenIngredientList(recipe, list))
        return 0;
    double sum = 0;
    for (int itemId : list.GetItemIds()) {
        const KData item(recipe.GetDb(), itemId);
        // With table 0 the field is read from items of every table, so it has to be a column they
        // share, as COL_COST is; GRAIN_AMOUNT and HOP_AMOUNT are read only from items of their own
        // table.
        if (tableId == 0 || item.GetTableId() == tableId)
            sum += item.GetDouble(fieldId);
    }
    return sum;
}

}  // namespace

double RecipeGrainWeight(KData& recipe) { return SumItems(recipe, TABLE_GRAIN, GRAIN_AMOUNT); }

double RecipeTotalHops(KData& recipe) { return SumItems(recipe, TABLE_HOPS, HOP_AMOUNT); }

double RecipeTotalCost(KData& recipe) { return SumItems(recipe, 0, COL_COST); }

void DeclareRecipeTotalFields(KSchema* recipe) {
    recipe->AddComputedDouble(RECIPE_GRAIN_WEIGHT, "grain_weight", RecipeGrainWeight, KF_UNITS);
    SetWeightUnits(recipe, RECIPE_GRAIN_WEIGHT, OPT_UNIT_WEIGHT);
    recipe->SetIconCallback(RECIPE_GRAIN_WEIGHT, Zymora::CheckWeight);
    recipe->AddComputedDouble(RECIPE_TOTAL_HOPS, "total_hops", RecipeTotalHops, KF_UNITS);
    SetWeightUnits(recipe, RECIPE_TOTAL_HOPS, OPT_UNIT_HOP_WEIGHT);
    recipe->SetIconCallback(RECIPE_TOTAL_HOPS, Zymora::CheckWeight);
    recipe->AddComputedDouble(RECIPE_TOTAL_COST, "total_cost", RecipeTotalCost, KF_UNITS);
    recipe->SetUnits(RECIPE_TOTAL_COST, UNITKIND_CURRENCY, 0, 0, 0);
    // Second names for fields declared above: "price" answers the same figure as "total_cost".
    AddFieldNames(recipe, {{"total_grains", RECIPE_GRAIN_WEIGHT}, {"price", RECIPE_TOTAL_COST}});
}
