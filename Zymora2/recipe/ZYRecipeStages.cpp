/*
 * Sorts a recipe's ingredients into the stages of the brew day. BuildStageIngredientList opens the
 * ingredient list, asks IsStageEmpty whether the recipe has the stage at all, and then lets
 * TakesItem pick items through the rule for their table. The picks go into a sorted temporary list
 * whose id is returned and which the caller has to delete. TakeStageItems wraps this for code that
 * just wants the records: it builds the list, reads it and deletes it.
 */
#include "Zymora2/recipe/ZYRecipeStages.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeItems.h"
#include "Zymora2/recipe/ZYRecipeSubLists.h"
#include "Zymora2/records/ZYAge.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/ZYYeast.h"

namespace {

// Rules out stages by the kind of recipe, before any item is looked at. An extract recipe has no
// mash, and the steep exists for extract recipes only. An unknown stage id counts as empty, so it
// yields an empty list.
bool IsStageEmpty(int stage, const KData& recipe) {
    const bool extract = recipe.GetInt(RECIPE_TYPE) == RECIPE_EXTRACT;
    switch (stage) {
    case RECIPE_STAGE_MASH:
    case RECIPE_STAGE_FIRST_WORT_HOPS:
        return extract;
    case RECIPE_STAGE_STEEP:
        return !extract;
    case RECIPE_STAGE_SECONDARY:
        return RecipeFermentationStages(recipe) == 1;
    case RECIPE_STAGE_BOIL:
    case RECIPE_STAGE_STEEP_HOPS:
    case RECIPE_STAGE_PRIMARY:
    case RECIPE_STAGE_BOTTLING:
    case RECIPE_STAGE_WATER_PREP:
    case RECIPE_STAGE_FERMENT:
        return false;
    default:
        return true;
    }
}

// Mash and steep share one rule, because IsStageEmpty leaves only one of them open for a given
// recipe type. The after-boil flag outranks the grain type: a mashed grain with the flag set goes
// to the ferment stage.
bool TakesGrain(int stage, const KData& grain) {
    const bool afterBoil = grain.GetInt(GRAIN_ADD_AFTER_BOIL) != 0;
    const bool mashed = IsMashedGrainType(grain.GetInt(GRAIN_TYPE));
    switch (stage) {
    case RECIPE_STAGE_MASH:
    case RECIPE_STAGE_STEEP:
        return mashed && !afterBoil;
    case RECIPE_STAGE_BOIL:
        return !mashed && !afterBoil;
    case RECIPE_STAGE_FERMENT:
        return afterBoil;
    default:
        return false;
    }
}

// Each use belongs to a single stage; dry hops are listed under bottling.
bool TakesHop(int stage, const KData& hop) {
    const int use = hop.GetInt(HOP_USE);
    switch (stage) {
    case RECIPE_STAGE_MASH:
        return use == HOPUSE_MASH;
    case RECIPE_STAGE_BOIL:
        return use == HOPUSE_BOIL;
    case RECIPE_STAGE_STEEP_HOPS:
        return use == HOPUSE_AROMA;
    case RECIPE_STAGE_BOTTLING:
        return use == HOPUSE_DRY_HOP;
    case RECIPE_STAGE_FIRST_WORT_HOPS:
        return use == HOPUSE_FIRST_WORT;
    default:
        return false;
    }
}

// Water agents are prepared with the water, whatever their use.
bool TakesMisc(int stage, const KData& misc, bool oneStage) {
    const int use = misc.GetInt(MISC_USE);
    const bool waterAgent = misc.GetInt(MISC_TYPE) == MISCTYPE_WATER_AGENT;
    switch (stage) {
    case RECIPE_STAGE_MASH:
        return use == MISCUSE_MASH && !waterAgent;
    case RECIPE_STAGE_BOIL:
        return use == MISCUSE_BOIL;
    case RECIPE_STAGE_PRIMARY:
        // With a single stage the secondary is empty, so its additions would be lost if the
        // primary did not take them.
        return use == MISCUSE_PRIMARY || (oneStage && use == MISCUSE_SECONDARY);
    case RECIPE_STAGE_SECONDARY:
        return use == MISCUSE_SECONDARY;
    case RECIPE_STAGE_BOTTLING:
        return use == MISCUSE_BOTTLING;
    case RECIPE_STAGE_WATER_PREP:
        return waterAgent;
    default:
        return false;
    }
}

// A yeast meant for a secondary that the recipe does not have goes into the
// primary.
bool TakesYeast(int stage, const KData& yeast, bool oneStage) {
    const bool secondary = yeast.GetInt(YEAST_ADD_TO_SECONDARY) != 0;
    switch (stage) {
    case RECIPE_STAGE_PRIMARY:
        return secondary && oneStage;
    case RECIPE_STAGE_SECONDARY:
        return secondary;
    case RECIPE_STAGE_FERMENT:
        // Ordinary yeast is listed under ferment, not primary.
        return !secondary;
    default:
        return false;
    }
}

// Picks the rule by the item's own table, since the ingredient list mixes all kinds. Items of
// another table fall into no stage.
bool TakesItem(int stage, const KData& item, bool oneStage) {
    switch (item.GetTableId()) {
    case TABLE_GRAIN:
        return TakesGrain(stage, item);
    case TABLE_HOPS:
        return TakesHop(stage, item);
    case TABLE_MISC:
        return TakesMisc(stage, item, oneStage);
    case TABLE_YEAST:
        return TakesYeast(stage, item, oneStage);
    case TABLE_WATER:
        return stage == RECIPE_STAGE_WATER_PREP;
    default:
        return false;
    }
}

}  // namespace

int RecipeFermentationStages(const KData& recipe) {
    return AgeStageCount(KData(recipe.GetDb(), recipe.GetInt(RECIPE_AGE_PROFILE)));
}

// Returns the id of a new temporary list in every case, even when the recipe has no ingredient
// list or lacks the stage, so the caller always has one to delete.
int BuildStageIngredientList(const KData& recipe, int stageFieldId) {
    KDb* db = recipe.GetDb();
    KData ingredients;
    const bool found = OpenIngredientList(recipe, ingredients, MissingList::Quiet);
    const int itemTable = found ? ingredients.GetInt(K_LIST_TYPE) : static_cast<int>(TABLE_INGREDIENTS);
    const wxString name = found ? ingredients.GetText(K_LIST_NAME) : wxString();
    KData stage(db, CreateTemporaryList(db, RECIPE_INGREDIENTS, itemTable, name));
    if (!found || IsStageEmpty(stageFieldId, recipe))
        return stage.GetId();
    const bool fermentation = stageFieldId == RECIPE_STAGE_PRIMARY || stageFieldId == RECIPE_STAGE_SECONDARY;
    // The stage count matters only to primary and secondary; the short circuit spares the other
    // stages the age profile lookup.
    const bool oneStage = fermentation && RecipeFermentationStages(recipe) == 1;
    for (int itemId : ingredients.GetItemIds()) {
        if (TakesItem(stageFieldId, KData(db, itemId), oneStage))
            stage.AddItem(itemId);
    }
    stage.SortList(stageFieldId == RECIPE_STAGE_BOTTLING ? IngredientBottlingOrder() : IngredientDisplayOrder());
    return stage.GetId();
}

// Keeps the list's order but skips ids without a valid record, so the result can be shorter than
// the list. A record that is no list gives an empty vector.
std::vector<KData> ListRecords(const KData& list) {
    std::vector<KData> records;
    if (!list.IsList())
        return records;
    for (int id : list.GetItemIds()) {
        KData record(list.GetDb(), id);
        if (record.IsValid())
            records.push_back(record);
    }
    return records;
}

std::vector<KData> TakeStageItems(const KData& recipe, int stageFieldId) {
    KData list(recipe.GetDb(), BuildStageIngredientList(recipe, stageFieldId));
    // The records must be read before the list is deleted, as it alone holds the chosen ids and
    // their order.
    std::vector<KData> items = ListRecords(list);
    if (list.IsValid())
        list.Delete();
    return items;
}
