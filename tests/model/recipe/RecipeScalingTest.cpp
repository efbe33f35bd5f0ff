/*
 * Checks the functions that change a recipe's amounts to reach a target gravity, bitterness or
 * colour. The tests build a small recipe, run a scaling function on it in place and read the
 * amounts and recalculated figures back from the same record. What must stay counts as much as
 * what is reached: gravity scaling keeps the bitterness, colour keeps gravity and bitterness.
 * Colour is found by way of temporary copies, so some colour tests also compare the database's
 * record count before and after.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "VLib/core/text/VUnits.h"
#include "Zymora2/recipe/ZYRecipeScaling.h"
#include "support/ExpectFigures.h"
#include "support/RecipeFixture.h"
#include "support/RecordingErrorSink.h"

// Scaling a recipe to a target gravity, bitterness or colour.
namespace {

// PoolSize turns a temporary record left behind into a failed comparison. Take it after the recipe
// is built, because building adds records itself.
class RecipeScaling : public RecipeFiguresFixture {
protected:
    // Every item's amount within the tolerance of the one expected.
    void ExpectAmounts(const KData& recipe, const std::vector<double>& expected, double tolerance) {
        const std::vector<double> amounts = Amounts(recipe);
        // Stops the helper when the counts differ, so the loop can't read past the shorter list;
        // the calling test still goes on.
        ASSERT_EQ(amounts.size(), expected.size());
        for (size_t i = 0; i < amounts.size(); ++i)
            EXPECT_NEAR(amounts[i], expected[i], tolerance) << "item " << i;
    }
    // How many records and blocks the database holds.
    size_t PoolSize() { return db.BufferCount(); }
};

}  // namespace

// --- gravity -----------------------------------------------------------------

TEST_F(RecipeScaling, GravityScalesEveryFermentableAndKeepsTheBitterness) {
    KData recipe = BuildR1();
    ScaleToTargetGravity(recipe, 1.060);
    // R1 holds 160 oz of pale and 16 oz of crystal malt at 1.054582, so the factor is 0.060 /
    // 0.054582 = 1.09926 and the malts become 175.88 and 17.59 oz. Stronger wort takes up less
    // bitterness, so the hop needs 4.2 % more than its 1 oz to stay at 16.1948 IBU.
    ExpectFigures({
        {"pale malt", AmountOf(recipe, kR1Pale), 175.8829, 0.001},
        {"crystal malt", AmountOf(recipe, kR1Crystal), 17.5883, 0.001},
        {"est_og", recipe.GetDouble(RECIPE_EST_OG), 1.060000, 1e-6},
        {"pre_boil_og", recipe.GetDouble(RECIPE_PRE_BOIL_OG), 1.050769, 1e-6},
        {"hop", AmountOf(recipe, kR1Hop), 1.04206, 0.00001},
        {"ibu", recipe.GetDouble(RECIPE_IBU), 16.1948, 0.001},
        // Colour follows the grains and is not restored.
        {"est_color", recipe.GetDouble(RECIPE_EST_COLOR), 10.8298, 0.0001},
    });
    EXPECT_EQ(AmountOf(recipe, kR1Yeast), 1);

    // The hop form's adjustment scales with the hop and changes no amount.
    options.SetInt(OPT_HOP_FORM_ADJUST, 1);
    KData adjusted = BuildR1();
    ScaleToTargetGravity(adjusted, 1.060);
    EXPECT_NEAR(AmountOf(adjusted, kR1Hop), 1.04206, 0.00001);
}

TEST_F(RecipeScaling, GravityRefusesATargetOfNoGravityAndIgnoresARecipeWithout) {
    KData recipe = BuildR1();
    const std::vector<double> before = Amounts(recipe);
    {
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        ScaleToTargetGravity(recipe, 1.000);
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, "The target gravity must be above 1.000.");
        EXPECT_EQ(prompts.Messages()[0].caption, "Message");
        EXPECT_EQ(prompts.Messages()[0].buttons, wxOK);
    }
    ExpectAmounts(recipe, before, 0);

    // No fermentables: nothing to scale and nothing to say.
    KData hopsOnly = NewR1Base();
    AddR1Hop(hopsOnly);
    ScaleToTargetGravity(hopsOnly, 1.060);
    ExpectAmounts(hopsOnly, {1}, 0);
}

// --- bitterness --------------------------------------------------------------

TEST_F(RecipeScaling, BitternessAtTheTargetOrWithoutHops) {
    KData recipe = BuildR1();
    // Being 0.0009 IBU short counts as having arrived. Scaling anyway would multiply the hop by
    // about 1.00006, which the exact comparison with 1 oz would catch.
    EXPECT_TRUE(ScaleHopsToTargetIbu(recipe, recipe.GetDouble(RECIPE_IBU) + 0.0009));
    EXPECT_EQ(AmountOf(recipe, kR1Hop), 1);

    KData unhopped = NewR1Base();
    AddR1Pale(unhopped);
    EXPECT_FALSE(ScaleHopsToTargetIbu(unhopped, 20));
    // A target of nothing is no target.
    EXPECT_FALSE(ScaleHopsToTargetIbu(recipe, 0));
    EXPECT_EQ(AmountOf(recipe, kR1Hop), 1);
}

TEST_F(RecipeScaling, BitternessSkipsDryAndUnboiledHopsButScalesTheHopsAfterThem) {
    KData recipe = NewR1Base();
    AddR1Pale(recipe);
    // Two hops that are skipped are added before the boiled one: a loop that stopped at the first
    // unusable hop would leave the later ones at 1 oz.
    AddHop(recipe, "Dry Hop", 5, 1, HOPUSE_DRY_HOP, 0);
    AddHop(recipe, "Flameout Hop", 5, 1, HOPUSE_BOIL, 0);
    AddR1Hop(recipe);
    AddHop(recipe, "Aroma Hop", 5, 1, HOPUSE_AROMA, 20);
    const double ibu = recipe.GetDouble(RECIPE_IBU);

    EXPECT_TRUE(ScaleHopsToTargetIbu(recipe, 2 * ibu));
    EXPECT_EQ(AmountOf(recipe, "Dry Hop"), 1);
    EXPECT_EQ(AmountOf(recipe, "Flameout Hop"), 1);
    // Each hop's share doubles, so each amount doubles at the same gravity.
    EXPECT_NEAR(AmountOf(recipe, kR1Hop), 2, 1e-6);
    EXPECT_NEAR(AmountOf(recipe, "Aroma Hop"), 2, 1e-6);
    EXPECT_NEAR(recipe.GetDouble(RECIPE_IBU), 2 * ibu, 0.001);
}

TEST_F(RecipeScaling, HoppedExtractKeepsItsAmountAndItsBitternessComesOffTheTarget) {
    KData recipe = BuildR1();
    // 16 oz at 27.5 IBU per pound and gallon in 5.5 gallons: 5 IBU.
    AddGrain(recipe, "Hopped Extract", GRAINTYPE_EXTRACT, 16, 78, 8).SetDouble(GRAIN_IBU_GAL_PER_LB, 27.5);
    // Read after the extract is added, because its sugar raises the gravity and so changes what
    // the hop yields.
    const double hopIbu = recipe.GetDouble(RECIPE_IBU) - 5;

    EXPECT_TRUE(ScaleHopsToTargetIbu(recipe, 5 + 2 * hopIbu));
    EXPECT_EQ(AmountOf(recipe, "Hopped Extract"), 16);
    EXPECT_NEAR(AmountOf(recipe, kR1Hop), 2, 1e-6);
    EXPECT_NEAR(recipe.GetDouble(RECIPE_IBU), 5 + 2 * hopIbu, 0.001);

    // At or below the extract's own bitterness the hops have nothing to add.
    EXPECT_TRUE(ScaleHopsToTargetIbu(recipe, 4));
    // A target of 4 less the extract's 5 IBU would leave -1 for the hop. Its amount stops at 0,
    // and the call still reports success.
    EXPECT_EQ(AmountOf(recipe, kR1Hop), 0);
    EXPECT_EQ(AmountOf(recipe, "Hopped Extract"), 16);
}

// --- colour ------------------------------------------------------------------

TEST_F(RecipeScaling, ColorRangeOfR1AtItsOwnColor) {
    KData recipe = BuildR1();
    double low = 0;
    double high = 0;
    EXPECT_TRUE(CalcColorAdjustRange(recipe, low, high, recipe.GetDouble(RECIPE_EST_COLOR)));
    ExpectFigures({{"low", low, 5.4444, 0.0001}, {"high", high, 19.4586, 0.0001}});

    KData empty = NewR1Base();
    // low and high still hold 5.4444 and 19.4586 from R1. Without fermentables they must be set to
    // 0 as well, so that a caller can't go on with the old range.
    EXPECT_FALSE(CalcColorAdjustRange(empty, low, high, 10));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 0);
}

TEST_F(RecipeScaling, ColorToItsOwnValueChangesNothing) {
    KData recipe = BuildR1();
    const std::vector<double> before = Amounts(recipe);
    const size_t pool = PoolSize();
    EXPECT_TRUE(AdjustColorToTarget(recipe, recipe.GetDouble(RECIPE_EST_COLOR)));
    ExpectAmounts(recipe, before, 1e-6);
    EXPECT_EQ(PoolSize(), pool) << "trial copies and the grain list are deleted";
}

TEST_F(RecipeScaling, ColorDarkensWithMoreCrystalAndKeepsGravityAndBitterness) {
    KData recipe = BuildR1();
    const size_t pool = PoolSize();
    EXPECT_TRUE(AdjustColorToTarget(recipe, 12.0));
    // 12 lies within R1's range of 5.4444 to 19.4586. Crystal takes the place of pale malt; added
    // on top, it would push the gravity above 1.054582.
    EXPECT_GT(AmountOf(recipe, kR1Crystal), 16);
    EXPECT_LT(AmountOf(recipe, kR1Pale), 160);
    ExpectFigures({
        {"est_color", recipe.GetDouble(RECIPE_EST_COLOR), 12.0, 0.049},
        {"est_og", recipe.GetDouble(RECIPE_EST_OG), 1.054582, 0.00005},
        {"ibu", recipe.GetDouble(RECIPE_IBU), 16.1948, 0.05},
    });
    EXPECT_EQ(PoolSize(), pool);
}

TEST_F(RecipeScaling, ColorInAPartialMashKeepsEachChangedGrainWithinItsCap) {
    KData recipe = NewR1Base();
    recipe.SetInt(RECIPE_TYPE, RECIPE_PARTIAL_MASH);
    AddGrain(recipe, "Light Dry Extract", GRAINTYPE_DRY_EXTRACT, 48, 95, 4);
    AddGrain(recipe, kR1Pale, GRAINTYPE_GRAIN, 32, 75, 3);
    KData crystal = AddGrain(recipe, kR1Crystal, GRAINTYPE_GRAIN, 8, 74, 60);
    crystal.SetDouble(GRAIN_MAX_IN_BATCH, 5);
    AddR1Hop(recipe);

    // The crystal starts at 8 of 88 oz, about 9 %, and a target of 40 drives it up to its limit.
    // The result isn't checked, since the caps decide how dark the recipe can get.
    AdjustColorToTarget(recipe, 40);
    // The crystal's own cap (its max_in_batch + 15 %) is 20 % of the bill; in
    // a Partial Mash a grain may reach a quarter, and no more.
    const double share = AmountOf(recipe, kR1Crystal) / recipe.GetDouble(RECIPE_GRAIN_WEIGHT);
    EXPECT_GT(share, 0.20);
    EXPECT_LE(share, 0.25 + 1e-5);
}

TEST_F(RecipeScaling, TargetColorRangeLeavesNoRecordBehind) {
    KData empty = NewR1Base();
    double low = 0;
    double high = 0;
    size_t pool = PoolSize();
    EXPECT_FALSE(CalcTargetColorRange(empty, low, high));
    EXPECT_EQ(PoolSize(), pool);

    KData recipe = BuildR1();
    const std::vector<double> before = Amounts(recipe);
    // Taken again because building R1 added records, which the count from the empty recipe doesn't
    // include.
    pool = PoolSize();
    EXPECT_TRUE(CalcTargetColorRange(recipe, low, high));
    EXPECT_LT(low, recipe.GetDouble(RECIPE_EST_COLOR));
    EXPECT_GT(high, recipe.GetDouble(RECIPE_EST_COLOR));
    EXPECT_EQ(PoolSize(), pool);
    ExpectAmounts(recipe, before, 0);
}

TEST_F(RecipeScaling, ColorAdjustRangeTextIsComputedOnceAndKept) {
    KData recipe = BuildR1();
    double low = 0;
    double high = 0;
    CalcTargetColorRange(recipe, low, high);
    options.SetInt(OPT_UNIT_COLOR, UNIT_EBC);
    options.SetInt(OPT_DECIMALS_COLOR, 1);
    // One SRM is 1.97 EBC, so 10 SRM would read 19.7 EBC. Unit and decimals are set before the
    // first read, because the text is kept from then on.
    const wxString expected = wxString::Format("%.1f EBC - %.1f EBC", low * 1.97, high * 1.97);

    EXPECT_EQ(recipe.GetText(RECIPE_COLOR_ADJ_RANGE), expected);
    EXPECT_EQ(recipe.GetText(RECIPE_COLOR_ADJUST_MESSAGE), expected);
    // Both fields share one stored text. Once it is there, reading the range hands it back as it
    // stands; no calculation could produce this sentence.
    recipe.SetText(RECIPE_COLOR_ADJUST_MESSAGE, "kept as it stands");
    EXPECT_EQ(recipe.GetText(RECIPE_COLOR_ADJ_RANGE), "kept as it stands");
}
