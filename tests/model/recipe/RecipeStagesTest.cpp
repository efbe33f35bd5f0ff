/*
 * Checks how a recipe's ingredients are picked into temporary lists, by brewing stage or by table,
 * and how the salts of a water profile become items of their own. The list builders return the id
 * of a new list whose items still belong to the recipe; the caller reads the list and then deletes
 * it, which TakeNames does here. Where an item goes depends on its kind, use and flags, on the
 * recipe type and on the number of fermentation stages. A number read through a link and the reset
 * of the inventory date come last.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/recipe/ZYRecipeItems.h"
#include "Zymora2/recipe/ZYRecipeStages.h"
#include "Zymora2/recipe/ZYRecipeSubLists.h"
#include "Zymora2/recipe/ZYWaterAgents.h"
#include "Zymora2/records/ZYAge.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/ZYWater.h"
#include "support/ExpectFields.h"
#include "support/RecipeFixture.h"

// A recipe's items by brewing stage and by table, the water agents of a
// water profile, and the small services of the recipe model.
namespace {

using Names = std::vector<std::string>;

class RecipeStages : public RecipeFiguresFixture {
protected:
    KData AddMisc(KData& recipe, const char* name, int type, int use) {
        KData misc = AddIngredient(recipe, TABLE_MISC);
        misc.SetText(MISC_NAME, name);
        misc.SetInt(MISC_TYPE, type);
        misc.SetInt(MISC_USE, use);
        return misc;
    }

    // One item of every stage, and some of none.
    KData BuildBrewDay(int type, int stages) {
        KData recipe = NewR1Base();
        recipe.SetInt(RECIPE_TYPE, type);
        // AGE_TYPE counts from 0: a profile of 2 stages is stored as 1.
        Linked(recipe, RECIPE_AGE_PROFILE).SetInt(AGE_TYPE, stages - 1);
        AddR1Pale(recipe);
        AddGrain(recipe, "Rice", GRAINTYPE_ADJUNCT, 16, 70, 1);
        AddGrain(recipe, "Dry Extract", GRAINTYPE_DRY_EXTRACT, 16, 95, 8);
        // Two flags outweigh the item's kind: honey added after the boil belongs to fermentation,
        // and the Brett below goes to the secondary, unlike the other yeast.
        AddGrain(recipe, "Honey", GRAINTYPE_SUGAR, 16, 100, 1).SetInt(GRAIN_ADD_AFTER_BOIL, 1);
        AddHop(recipe, "Magnum", 12, 1, HOPUSE_BOIL, 60);
        AddHop(recipe, "Cascade", 6, 1, HOPUSE_AROMA, 20);
        AddHop(recipe, "Citra", 12, 2, HOPUSE_DRY_HOP, 0);
        AddHop(recipe, "Saaz", 3, 1, HOPUSE_MASH, 60);
        AddHop(recipe, "Hallertau", 4, 1, HOPUSE_FIRST_WORT, 60);
        AddMisc(recipe, "Irish Moss", MISCTYPE_FINING, MISCUSE_BOIL);
        // Gypsum and the rice hulls share the use MISCUSE_MASH. The type separates them: a water
        // agent belongs to the water preparation, the hulls to the mash.
        AddMisc(recipe, "Gypsum", MISCTYPE_WATER_AGENT, MISCUSE_MASH);
        AddMisc(recipe, "Rice Hulls", MISCTYPE_OTHER, MISCUSE_MASH);
        AddMisc(recipe, "Vanilla", MISCTYPE_FLAVOR, MISCUSE_PRIMARY);
        AddMisc(recipe, "Gelatin", MISCTYPE_FINING, MISCUSE_SECONDARY);
        AddMisc(recipe, "Priming Sugar", MISCTYPE_OTHER, MISCUSE_BOTTLING);
        AddIngredient(recipe, TABLE_WATER).SetText(WATER_NAME, "Soft Water");
        AddR1Yeast(recipe);
        AddYeast(recipe, "Brett", YEAST_ALE, YEAST_LIQUID, 80, 90, 1).SetInt(YEAST_ADD_TO_SECONDARY, 1);
        return recipe;
    }

    // The names in a temporary list, which is then deleted; its items must
    // still be the recipe's.
    Names TakeNames(const KData& recipe, int listId) {
        KData list(&db, listId);
        EXPECT_TRUE(list.IsList());
        // Names keep the order of the list, which the order tests compare. The ids are gathered
        // before the deletion, as the list can't be read afterwards, and then looked up in the
        // recipe: had the items gone with the list, their index would be negative.
        Names names;
        std::vector<int> ids;
        for (const KData& item : Items(list)) {
            names.push_back(item.GetText(COL_ING_NAME).ToStdString());
            ids.push_back(item.GetId());
        }
        list.Delete();
        for (int id : ids)
            EXPECT_GE(Ingredients(recipe).IndexOf(id), 0) << id;
        return names;
    }
    // For tests where membership counts and order doesn't.
    Names Sorted(Names names) {
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace

TEST_F(RecipeStages, EachStageTakesItsItems) {
    // The expected names are alphabetical, to match Sorted. The all-grain rows with two stages
    // place the whole brew day; the others show what moves when the type or the number of stages
    // changes. Extract has no mash, so malt and rice are steeped instead. Dry hops are listed at
    // bottling, not in the secondary. RECIPE_INGREDIENTS is a field id and no stage, so it yields
    // an empty list.
    const struct {
        int type;
        int stages;
        int stage;
        Names items;
    } cases[] = {
        {RECIPE_ALL_GRAIN, 2, RECIPE_STAGE_MASH, {"Pale Malt", "Rice", "Rice Hulls", "Saaz"}},
        {RECIPE_ALL_GRAIN, 2, RECIPE_STAGE_STEEP, {}},
        {RECIPE_ALL_GRAIN, 2, RECIPE_STAGE_BOIL, {"Dry Extract", "Irish Moss", "Magnum"}},
        {RECIPE_ALL_GRAIN, 2, RECIPE_STAGE_STEEP_HOPS, {"Cascade"}},
        {RECIPE_ALL_GRAIN, 2, RECIPE_STAGE_PRIMARY, {"Vanilla"}},
        {RECIPE_ALL_GRAIN, 2, RECIPE_STAGE_SECONDARY, {"Brett", "Gelatin"}},
        {RECIPE_ALL_GRAIN, 2, RECIPE_STAGE_BOTTLING, {"Citra", "Priming Sugar"}},
        {RECIPE_ALL_GRAIN, 2, RECIPE_STAGE_WATER_PREP, {"Gypsum", "Soft Water"}},
        {RECIPE_ALL_GRAIN, 2, RECIPE_STAGE_FERMENT, {"Ale Yeast", "Honey"}},
        {RECIPE_ALL_GRAIN, 2, RECIPE_STAGE_FIRST_WORT_HOPS, {"Hallertau"}},
        {RECIPE_ALL_GRAIN, 2, RECIPE_INGREDIENTS, {}},
        // One stage: what was meant for the secondary goes into the primary.
        {RECIPE_ALL_GRAIN, 1, RECIPE_STAGE_PRIMARY, {"Brett", "Gelatin", "Vanilla"}},
        {RECIPE_ALL_GRAIN, 1, RECIPE_STAGE_SECONDARY, {}},
        {RECIPE_PARTIAL_MASH, 3, RECIPE_STAGE_STEEP, {}},
        {RECIPE_PARTIAL_MASH, 3, RECIPE_STAGE_SECONDARY, {"Brett", "Gelatin"}},
        {RECIPE_EXTRACT, 2, RECIPE_STAGE_MASH, {}},
        {RECIPE_EXTRACT, 2, RECIPE_STAGE_FIRST_WORT_HOPS, {}},
        {RECIPE_EXTRACT, 2, RECIPE_STAGE_STEEP, {"Pale Malt", "Rice"}},
    };
    for (const auto& c : cases) {
        const KData recipe = BuildBrewDay(c.type, c.stages);
        EXPECT_EQ(Sorted(TakeNames(recipe, BuildStageIngredientList(recipe, c.stage))), c.items)
            << "type " << c.type << ", " << c.stages << " stages, stage " << c.stage;
    }
}

// Bottling comes by kind and name, every other stage in brewing order, the
// larger amount first; whichever list is built first.
TEST_F(RecipeStages, BottlingIsInKindAndNameOrderEveryOtherStageInDisplayOrder) {
    KData recipe = NewR1Base();
    AddHop(recipe, "Magnum", 12, 1, HOPUSE_BOIL, 60);
    AddHop(recipe, "Warrior", 15, 2, HOPUSE_BOIL, 60);
    AddHop(recipe, "Amarillo", 9, 1, HOPUSE_DRY_HOP, 0);
    AddHop(recipe, "Citra", 12, 2, HOPUSE_DRY_HOP, 0);
    // The value is dropped: the read is there for the recalculation, so the recipe is up to date
    // before the first list is built.
    recipe.GetDouble(RECIPE_RECALC);
    // Warrior is added after Magnum but leads with 2 oz against 1. By amount bottling would start
    // with Citra, by name it starts with Amarillo. Building it again after the boil list shows
    // that the other order left no trace.
    const Names bottling = {"Amarillo", "Citra"};
    EXPECT_EQ(TakeNames(recipe, BuildStageIngredientList(recipe, RECIPE_STAGE_BOTTLING)), bottling);
    EXPECT_EQ(TakeNames(recipe, BuildStageIngredientList(recipe, RECIPE_STAGE_BOIL)), (Names{"Warrior", "Magnum"}));
    EXPECT_EQ(TakeNames(recipe, BuildStageIngredientList(recipe, RECIPE_STAGE_BOTTLING)), bottling);

    // A stage list is named and typed like the ingredient list.
    const KData stage(&db, BuildStageIngredientList(recipe, RECIPE_STAGE_BOIL));
    EXPECT_EQ(stage.GetInt(K_LIST_TYPE), Ingredients(recipe).GetInt(K_LIST_TYPE));
    EXPECT_EQ(stage.GetText(K_LIST_NAME), Ingredients(recipe).GetText(K_LIST_NAME));
    // Called for the deletion alone; the handle above must not be used after it.
    TakeNames(recipe, stage.GetId());
}

TEST_F(RecipeStages, ASubListHoldsOneTablesItemsUnderTheTablesShortName) {
    KData recipe = BuildR1();
    AddHop(recipe, "Saaz", 3, 2, HOPUSE_BOIL, 60);
    recipe.GetDouble(RECIPE_RECALC);
    // The second argument picks the items, the third becomes the list's type, as the grains below
    // show: fermentables in a list typed as ingredients. Name and type are read first, because
    // TakeNames deletes the list.
    const KData hops(&db, BuildIngredientSubList(recipe, TABLE_HOPS, TABLE_HOPS));
    EXPECT_EQ(hops.GetText(K_LIST_NAME), "Hops");
    EXPECT_EQ(hops.GetInt(K_LIST_TYPE), TABLE_HOPS);
    EXPECT_EQ(TakeNames(recipe, hops.GetId()), (Names{"Saaz", kR1Hop}));
    const KData grains(&db, BuildIngredientSubList(recipe, TABLE_GRAIN, TABLE_INGREDIENTS));
    EXPECT_EQ(grains.GetText(K_LIST_NAME), "Fermentables");
    EXPECT_EQ(grains.GetInt(K_LIST_TYPE), TABLE_INGREDIENTS);
    EXPECT_EQ(TakeNames(recipe, grains.GetId()), (Names{kR1Pale, kR1Crystal}));

    // Without its ingredient list a recipe has empty lists, and says nothing.
    recipe.SetInt(RECIPE_INGREDIENTS, 0);
    // With the link at 0 the builders still return a real list, which TakeNames checks, so callers
    // can read and delete it without a special case.
    EXPECT_TRUE(TakeNames(recipe, BuildIngredientSubList(recipe, TABLE_HOPS, TABLE_HOPS)).empty());
    EXPECT_TRUE(TakeNames(recipe, BuildStageIngredientList(recipe, RECIPE_STAGE_BOIL)).empty());
}

// 1 oz of gypsum in 5 gallons, used at 10: 2 oz.
TEST_F(RecipeStages, AWaterProfilesSaltBecomesAWaterAgent) {
    KData recipe = NewR1Base();
    KData water = AddIngredient(recipe, TABLE_WATER);
    water.SetDouble(WATER_GYPSUM, 1);
    water.SetDouble(WATER_SALT, 0.0005);
    water.SetDouble(WATER_SALT_VOLUME, 640);
    water.SetDouble(WATER_AMOUNT_VOLUME, 1280);
    KData list = Ingredients(recipe);
    // 0.0005 oz doubles to 0.001 oz, about 0.03 g, too little to become an item: the list still
    // holds just the water.
    AddWaterAgents(recipe, list, water, WATER_SALT, TEXT_AGENT_SALT);
    ASSERT_EQ(list.GetItemCount(), 1);
    AddWaterAgents(recipe, list, water, WATER_GYPSUM, TEXT_AGENT_GYPSUM);
    ASSERT_EQ(list.GetItemCount(), 2);
    // The gypsum is meant for 640 fl oz and 1280 are used, so 1 oz x 1280 / 640 = 2 oz, or 56.699
    // g. No Misc record of that name exists yet, so unit, use and time are the agent's defaults.
    ExpectFields(Item(list, 1),
                 {{MISC_NAME, "Gypsum"},
                  {MISC_TYPE, MISCTYPE_WATER_AGENT},
                  {MISC_AMOUNT_UNIT, MISCUNIT_G},
                  {MISC_AMOUNT, 56.699},
                  {MISC_USE, MISCUSE_MASH},
                  {MISC_TIME, 60.0},
                  {MISC_BATCH_SIZE, 640.0},
                  {MISC_PRICE, 0.1},
                  {MISC_NOTES, "Gypsum"}},
                 1e-3);

    // A Misc record of that name is copied, its unit kept.
    KData stored = AddToTable(TABLE_MISC);
    stored.SetText(MISC_NAME, "Gypsum");
    stored.SetInt(MISC_AMOUNT_UNIT, MISCUNIT_KG);
    stored.SetInt(MISC_USE, MISCUSE_BOIL);
    // The same 2 oz now read 0.056699 because the stored record counts in kilograms, and its use
    // at the boil is kept too. The copy becomes a third item and isn't merged with the gypsum
    // already there.
    AddWaterAgents(recipe, list, water, WATER_GYPSUM, TEXT_AGENT_GYPSUM);
    ASSERT_EQ(list.GetItemCount(), 3);
    const KData copy = Item(list, 2);
    EXPECT_NE(copy.GetId(), stored.GetId());
    ExpectFields(copy, {{MISC_AMOUNT, 0.056699}, {MISC_USE, MISCUSE_BOIL}}, 1e-6);
}

TEST_F(RecipeStages, LinkedNumbersAndTheInventoryDate) {
    KData recipe = BuildR1();
    EXPECT_EQ(GetLinkedNumber(recipe, RECIPE_EQUIPMENT, EQUIP_HOP_UTILIZATION), 100);
    // With the link cut there is no record to read, and the answer is 0, not the earlier 100.
    recipe.SetInt(RECIPE_EQUIPMENT, 0);
    EXPECT_EQ(GetLinkedNumber(recipe, RECIPE_EQUIPMENT, EQUIP_HOP_UTILIZATION), 0);

    recipe.SetDate(RECIPE_INVENTORY_USED_DATE, wxDateTime(21, wxDateTime::Jun, 2024));
    // The reset doesn't empty the field but puts back 1 February 1992, the date a new recipe
    // starts with.
    ResetRecipeDate(recipe);
    wxDateTime used;
    recipe.GetDate(RECIPE_INVENTORY_USED_DATE, used);
    EXPECT_EQ(used, wxDateTime(1, wxDateTime::Feb, 1992));
}
