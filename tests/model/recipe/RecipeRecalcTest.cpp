/*
 * Checks what a read of the recalc field does: it returns 0, and its effect is what it writes into
 * the items, the mash and the mash steps. The tests build a recipe, change its equipment, type or
 * items, read the field once and then look at the linked records. Handles taken before the read
 * see the new values, since they refer to the same stored records. Further tests cover the totals
 * summed from the ingredient list and a round trip of the recipe through its XML text.
 */
#include <vector>

#include <gtest/gtest.h>

#include "VLib/core/xml/KStream.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/recipe/ZYRecipeRecalc.h"
#include "Zymora2/records/ZYWater.h"
#include "support/ExpectFields.h"
#include "support/PinnedClock.h"
#include "support/RecipeFixture.h"
#include "support/RecordChecks.h"
#include "support/RecordingErrorSink.h"

// Reading `recalc` pushes a recipe's state into its items and its mash; the
// recipe's XML text reads back as the same recipe.
namespace {

constexpr int64_t kBrewDay = 1718928000;  // 2024-06-21, midnight: files keep the day

// Adds a recipe with a distinctive tun and a lookup of sort numbers to the recipe fixture, and
// holds the clock at the brew day.
class RecipeRecalc : public RecipeFixture {
protected:
    // R1's equipment with a tun of its own, so that the mash's values show
    // where they came from.
    KData BuildR1WithTun(ItemOrder order = ItemOrder::AsListed) {
        KData recipe = BuildR1(order);
        KData equipment = Linked(recipe, RECIPE_EQUIPMENT);
        equipment.SetDouble(EQUIP_TUN_VOLUME, 1280);
        equipment.SetDouble(EQUIP_TUN_WEIGHT, 96);
        equipment.SetDouble(EQUIP_TUN_SPECIFIC_HEAT, 0.12);
        equipment.SetDouble(EQUIP_LAUTER_DEADSPACE, 40);
        // The 40 of deadspace reaches the mash only while this flag is set; the first test clears
        // it and expects 0.
        equipment.SetInt(EQUIP_ADJ_TUN_DEADSPACE, 1);
        return recipe;
    }

    // Looks the items up by name, so the result follows the order of the names given and not the
    // order of the list.
    std::vector<int> SortIndexes(const KData& recipe, std::initializer_list<const char*> names) {
        std::vector<int> indexes;
        for (const char* name : names)
            indexes.push_back(ItemNamed(recipe, name).GetInt(COL_SORT_INDEX));
        return indexes;
    }

    PinnedClock clock{kBrewDay};
};

}  // namespace

TEST_F(RecipeRecalc, R1PushesItsSharesBoilTimesFlagsAndTunIntoItemsAndMash) {
    KData recipe = BuildR1WithTun();
    // The read itself does the pushing; the checks below depend on it having run.
    EXPECT_EQ(recipe.GetDouble(RECIPE_RECALC), 0);

    // Shares are by weight: 160 of 176 oz is 90.909 % for the pale malt, and the other 16 oz are
    // 9.091 %.
    ExpectFields(ItemNamed(recipe, kR1Pale), {{GRAIN_PERCENT, 90.909}, {GRAIN_BOIL_TIME, 60.0}, {GRAIN_IN_RECIPE, 1}},
                 0.001);
    ExpectFields(ItemNamed(recipe, kR1Crystal), {{GRAIN_PERCENT, 9.091}, {GRAIN_BOIL_TIME, 60.0}, {GRAIN_IN_RECIPE, 1}},
                 0.001);
    EXPECT_EQ(ItemNamed(recipe, kR1Hop).GetInt(HOP_IN_RECIPE), 1);
    const KData yeast = ItemNamed(recipe, kR1Yeast);
    EXPECT_EQ(yeast.GetInt(YEAST_IN_RECIPE), 1);
    EXPECT_EQ(FieldText(yeast, YEAST_VIABILITY_DATE, KFMT_XML), "2024-06-21");
    ExpectFields(Linked(recipe, RECIPE_MASH),
                 {{MASH_TUN_VOL, 1280.0},
                  {MASH_TUN_WEIGHT, 96.0},
                  {MASH_TUN_SPECIFIC_HEAT, 0.12},
                  {MASH_DEADSPACE_ADJUST, 40.0},
                  {MASH_GRAIN_WEIGHT, 176.0}},
                 1e-9);
    // The first step was recalculated for that mash: its strike water is hot.
    const KData step = Item(KData(&db, recipe.GetInt(RECIPE_MASH_STEP_LIST)), 0);
    // The grain and the tun cool the strike water, so it has to start above the 152 F of the rest.
    EXPECT_GT(step.GetDouble(MASHSTEP_INFUSE_TEMP), 152);

    // Without the equipment's deadspace adjustment the mash gets none.
    Linked(recipe, RECIPE_EQUIPMENT).SetInt(EQUIP_ADJ_TUN_DEADSPACE, 0);
    // Changing the equipment does not reach the mash by itself; it takes another read.
    recipe.GetDouble(RECIPE_RECALC);
    EXPECT_EQ(Linked(recipe, RECIPE_MASH).GetDouble(MASH_DEADSPACE_ADJUST), 0);
}

// The bag's water counts what the grain absorbs, so it follows the weight
// the same read gives the mash: a profile's own 160 oz left it behind.
TEST_F(RecipeRecalc, OneReadGivesABagMashTheWaterOfTheGrainItHolds) {
    KData recipe = BuildR1();
    KData mash = Linked(recipe, RECIPE_MASH);
    mash.SetInt(MASH_BIAB, 1);
    // Makes sure the mash starts from a weight other than the recipe's 176 oz, or the test could
    // not tell a stale weight from a fresh one.
    ASSERT_EQ(mash.GetDouble(MASH_GRAIN_WEIGHT), 160);
    recipe.GetDouble(RECIPE_RECALC);
    // With 176 oz this is 935.136 fl oz; the old 160 oz would give 925.76. The recipe, the mash
    // and the first step must agree on the figure after a single read, so the weight has to be
    // written before the water is worked out.
    const double bagWater = 832 + 176 * 0.586;  // the boil and what the grain keeps
    EXPECT_NEAR(recipe.GetDouble(RECIPE_BIAB_MASH_VOL), bagWater, 1e-6);
    ExpectFields(mash, {{MASH_GRAIN_WEIGHT, 176.0}, {MASH_BIAB_MASH_VOL, bagWater}}, 1e-6);
    EXPECT_NEAR(FirstMashStep(recipe).GetDouble(MASHSTEP_INFUSE_AMOUNT), bagWater, 1e-6);
}

TEST_F(RecipeRecalc, ItemsAreNumberedInBrewingOrderWhileTheListKeepsItsOwn) {
    KData recipe = BuildR1(ItemOrder::Reversed);
    recipe.GetDouble(RECIPE_RECALC);
    EXPECT_EQ(SortIndexes(recipe, {kR1Pale, kR1Crystal, kR1Hop, kR1Yeast}), (std::vector<int>{1, 2, 3, 4}));
    // Numbering writes only the sort index, so the yeast, first in the reversed list, stays first
    // there although its number is 4.
    EXPECT_EQ(Item(Ingredients(recipe), 0).GetText(YEAST_NAME), kR1Yeast);

    // Hops of one phase and kind: the larger first, equal amounts by name.
    KData hopped = NewR1Base();
    // Added in an order that differs from the expected one, so numbers given in order of entry
    // would fail. Nugget leads with 2 oz; Magnum and Zeus tie at 1 oz and go by name.
    AddHop(hopped, "Zeus", 14, 1, HOPUSE_BOIL, 60);
    AddHop(hopped, "Magnum", 12, 1, HOPUSE_BOIL, 60);
    AddHop(hopped, "Nugget", 13, 2, HOPUSE_BOIL, 60);
    SortRecipeIngredients(hopped);
    EXPECT_EQ(SortIndexes(hopped, {"Nugget", "Magnum", "Zeus"}), (std::vector<int>{1, 2, 3}));
}

// Only a late extract, sugar or dry extract boils for its own time.
TEST_F(RecipeRecalc, ALateSugarBoilsForItsOwnTimeAGrainForTheRecipes) {
    // The recipe boils for 60 minutes. A grain or an adjunct takes that even with 15 of its own,
    // and so does a sugar whose own time is 0.
    KData recipe = NewR1Base();
    const struct {
        int type;
        double extractBoilTime;
        double boilTime;
    } cases[] = {
        {GRAINTYPE_SUGAR, 15, 15}, {GRAINTYPE_EXTRACT, 10, 10}, {GRAINTYPE_DRY_EXTRACT, 5, 5},
        {GRAINTYPE_GRAIN, 15, 60}, {GRAINTYPE_ADJUNCT, 15, 60}, {GRAINTYPE_SUGAR, 0, 60},
    };
    // The items share one name, so they are reached through kept handles instead of a lookup by
    // name.
    std::vector<KData> items;
    for (const auto& c : cases) {
        items.push_back(AddGrain(recipe, "Fermentable", c.type, 16, 75, 3));
        items.back().SetDouble(GRAIN_EXTRACT_BOIL_TIME, c.extractBoilTime);
    }
    recipe.GetDouble(RECIPE_RECALC);
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].GetDouble(GRAIN_BOIL_TIME), cases[i].boilTime) << i;
    // Only the grain and the adjunct are mashed.
    EXPECT_EQ(Linked(recipe, RECIPE_MASH).GetDouble(MASH_GRAIN_WEIGHT), 32);
}

TEST_F(RecipeRecalc, AnExtractRecipeLeavesItsMashButStillMarksAndNumbersItsItems) {
    KData recipe = BuildR1WithTun(ItemOrder::Reversed);
    recipe.SetInt(RECIPE_TYPE, RECIPE_EXTRACT);
    const KData mash = Linked(recipe, RECIPE_MASH);
    const KData step = Item(KData(&db, mash.GetInt(MASH_STEPS)), 0);
    // Reads the live records at each call, so calling it before and after the read gives two
    // snapshots to compare.
    const auto mashState = [&] {
        return std::vector<double>{mash.GetDouble(MASH_TUN_VOL),           mash.GetDouble(MASH_TUN_WEIGHT),
                                   mash.GetDouble(MASH_TUN_SPECIFIC_HEAT), mash.GetDouble(MASH_DEADSPACE_ADJUST),
                                   mash.GetDouble(MASH_GRAIN_WEIGHT),      step.GetDouble(MASHSTEP_INFUSE_TEMP)};
    };
    const std::vector<double> before = mashState();
    recipe.GetDouble(RECIPE_RECALC);
    // Compared exactly, without a tolerance, because none of these values may be written at all.
    EXPECT_EQ(mashState(), before);
    EXPECT_NEAR(ItemNamed(recipe, kR1Pale).GetDouble(GRAIN_PERCENT), 90.909, 0.001);
    EXPECT_EQ(ItemNamed(recipe, kR1Hop).GetInt(HOP_IN_RECIPE), 1);
    // The list is reversed, so 1 for the pale malt and 4 for the yeast come from the numbering and
    // not from the position.
    EXPECT_EQ(SortIndexes(recipe, {kR1Pale, kR1Yeast}), (std::vector<int>{1, 4}));
}

TEST_F(RecipeRecalc, AWeightlessGrainBillGivesNoShareAndWaterIsMarked) {
    KData recipe = NewR1Base();
    KData grain = AddGrain(recipe, "Nothing Yet", GRAINTYPE_GRAIN, 0, 75, 3);
    KData water = AddIngredient(recipe, TABLE_WATER);
    recipe.GetDouble(RECIPE_RECALC);
    // The total weight is 0 too, so the share has no divisor; it must come out as 0.
    EXPECT_EQ(grain.GetDouble(GRAIN_PERCENT), 0);
    EXPECT_EQ(water.GetInt(WATER_IN_RECIPE), 1);
}

TEST_F(RecipeRecalc, WithoutAnIngredientListItAssertsOnceAndWritesNothing) {
    KData recipe = BuildR1WithTun();
    KData equipment = Linked(recipe, RECIPE_EQUIPMENT);
    equipment.SetInt(EQUIP_CALC_BOIL_VOLUME, 1);  // a recalculation would change the boil size
    const double mashTun = Linked(recipe, RECIPE_MASH).GetDouble(MASH_TUN_VOL);
    // Taken before the link is cut, since the items cannot be reached through the recipe
    // afterwards.
    const KData ingredients = Ingredients(recipe);
    recipe.SetInt(RECIPE_INGREDIENTS, 0);
    // Created after the setup, so it counts only what the read reports.
    ExpectReports reports;
    EXPECT_EQ(recipe.GetDouble(RECIPE_RECALC), 0);
    EXPECT_EQ(reports.Asserts(), 1);
    EXPECT_EQ(equipment.GetDouble(EQUIP_BOIL_SIZE), 832);
    EXPECT_EQ(Linked(recipe, RECIPE_MASH).GetDouble(MASH_TUN_VOL), mashTun);
    // Index 0 means the item was never numbered; numbering starts at 1.
    for (const KData& item : Items(ingredients))
        EXPECT_EQ(item.GetInt(COL_SORT_INDEX), 0);
}

// The cost is 160 oz at 0.1, 1 oz of hops at 2, one package at 7.5 and 0.5 oz at 1: 26 in all. The
// crystal malt is priced at 0, so it counts in the weight but not in the cost. The hops add up to
// 1 + 0.5 oz whatever their use.
TEST_F(RecipeRecalc, TotalsAddUpTheIngredientList) {
    KData recipe = BuildR1();
    ItemNamed(recipe, kR1Pale).SetDouble(GRAIN_PRICE, 0.1);  // per oz
    ItemNamed(recipe, kR1Crystal).SetDouble(GRAIN_PRICE, 0);
    ItemNamed(recipe, kR1Hop).SetDouble(HOP_PRICE, 2);        // per oz
    ItemNamed(recipe, kR1Yeast).SetDouble(YEAST_PRICE, 7.5);  // per package
    AddHop(recipe, "Aroma", 4, 0.5, HOPUSE_AROMA, 0).SetDouble(HOP_PRICE, 1);
    ExpectFields(recipe,
                 {{RECIPE_GRAIN_WEIGHT, 176.0}, {RECIPE_TOTAL_HOPS, 1.5}, {RECIPE_TOTAL_COST, 16 + 2 + 7.5 + 0.5}},
                 1e-9);
    EXPECT_EQ(recipe.GetSchema()->FindFieldByName("total_grains")->id, RECIPE_GRAIN_WEIGHT);
}

TEST_F(RecipeRecalc, TheRecipesXmlTextReadsBackAsTheSameRecipe) {
    KData recipe = BuildR1();
    // Angle brackets, an ampersand and quotes have to be escaped on writing and restored on
    // reading for the notes to match.
    recipe.SetText(RECIPE_NOTES, "Brewed <outside> & \"late\"");
    // Done before the text is taken, so the text and the record it is compared with hold the same
    // pushed values.
    recipe.GetDouble(RECIPE_RECALC);
    const wxString xml = recipe.GetText(RECIPE_ZYMX);

    KStream stream;
    stream.OpenString(KS_READ, KS_XML, xml);
    KData read = NewList(TABLE_RECIPE, "Read");
    wxString root;
    ASSERT_TRUE(read.ReadListXML(stream, root));
    // The text of a single recipe is wrapped in a list element, which is why it is read as a list
    // of one.
    EXPECT_EQ(root, "Recipes");
    ASSERT_EQ(read.GetItemCount(), 1);
    ExpectSameRecordTree(recipe, Item(read, 0));
}
