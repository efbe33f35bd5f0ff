/*
 * Moves a recipe onto another equipment profile by multiplying its ingredient amounts and then
 * overwriting the recipe's own equipment record. ScaleRecipeToEquipment reads gravity, colour and
 * bitterness first, because the scaling beneath it changes what they are estimated from. The
 * recipe's batch size, boil size and efficiency are read through that same equipment record, so
 * the old values must be taken before the copy.
 */
#include "Zymora2/recipe/ZYRecipeEquipmentScaling.h"

#include "VLib/core/data/KData.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeItems.h"
#include "Zymora2/recipe/ZYRecipeScaling.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYGrain.h"

namespace {

constexpr double kLeastEfficiency = 0.1;  // percent: keeps the efficiency ratio finite

double NonZeroEfficiency(double efficiency) { return efficiency == 0 ? kLeastEfficiency : efficiency; }

// The table is tested first because GRAIN_TYPE belongs to Grain records, while the list also holds
// other ingredients.
bool IsMashedGrain(const KData& item) {
    if (item.GetTableId() != TABLE_GRAIN)
        return false;
    const int type = item.GetInt(GRAIN_TYPE);
    return type == GRAINTYPE_GRAIN || type == GRAINTYPE_ADJUNCT;
}

}  // namespace

bool ScaleRecipeToEquipment(KData& recipe, const KData& equipment, bool restoreTargets) {
    const double ibu = recipe.GetDouble(RECIPE_IBU);
    const double og = recipe.GetDouble(RECIPE_EST_OG);
    const double color = recipe.GetDouble(RECIPE_EST_COLOR);
    if (!ScaleIngredientsToEquipment(recipe, equipment))
        return false;
    if (restoreTargets)
        RestoreRecipeTargets(recipe, og, color, ibu);
    return true;
}

bool ScaleIngredientsToEquipment(KData& recipe, const KData& equipment) {
    // A recipe without a batch size has no ratio to scale by.
    if (!HasBatchSizeToScale(recipe))
        return false;
    const double oldBatch = recipe.GetDouble(RECIPE_BATCH_SIZE);
    const double newBatch = equipment.GetDouble(EQUIP_BATCH_SIZE);
    const double newBoil = equipment.GetDouble(EQUIP_BOIL_SIZE);
    const double newEfficiency = equipment.GetDouble(EQUIP_BREWHOUSE_EFFICIENCY);
    const double oldEfficiency = recipe.GetDouble(RECIPE_EFFICIENCY);
    // Opened on the id held by the recipe's link, so the copy lands in the recipe's own profile
    // and `equipment` stays as it is.
    KData ownEquipment(recipe.GetDb(), recipe.GetInt(RECIPE_EQUIPMENT));
    if (oldBatch == newBatch && recipe.GetDouble(RECIPE_BOIL_SIZE) == newBoil && oldEfficiency == newEfficiency) {
        ownEquipment.CopyFrom(equipment);
        return true;
    }

    const double batchRatio = newBatch / oldBatch;
    // Going from 75 to 60 percent gives 1.25: with a doubled batch, 10 of a mashed grain become
    // 25, while 10 of a hop become 20.
    const double efficiencyRatio = NonZeroEfficiency(oldEfficiency) / NonZeroEfficiency(newEfficiency);
    const bool mashed = recipe.GetInt(RECIPE_TYPE) != RECIPE_EXTRACT;
    KData list;
    if (OpenIngredientList(recipe, list)) {
        for (int itemId : list.GetItemIds()) {
            KData item(recipe.GetDb(), itemId);
            if (mashed && IsMashedGrain(item))
                item.SetDouble(GRAIN_AMOUNT, item.GetDouble(GRAIN_AMOUNT) * batchRatio * efficiencyRatio);
            else
                item.SetDouble(COL_AMOUNT, item.GetDouble(COL_AMOUNT) * batchRatio);
        }
    }

    recipe.SetDouble(RECIPE_EFFICIENCY, NonZeroEfficiency(newEfficiency));
    ownEquipment.CopyFrom(equipment);
    recipe.SetDouble(RECIPE_BATCH_SIZE, newBatch);
    recipe.SetDouble(RECIPE_BOIL_SIZE, newBoil);
    // The value is dropped; the read is made for the recalculation behind it.
    recipe.GetDouble(RECIPE_RECALC);
    return true;
}
