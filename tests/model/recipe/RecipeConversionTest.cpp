/*
 * Converts small recipes from one type to another and checks which fermentables remain, how much
 * of each there is, and that gravity, colour and bitterness come back close to what they were.
 * Tests of whole conversions put the replacement fermentables in the grain table, take the
 * recipe's figures, call ConvertRecipeType and compare afterwards. Others call the single steps
 * directly: weighing an extract, finding a companion grain, substituting mash grains, merging and
 * dropping grains, and supplying a mash. Prompts are answered by a script and asserts are counted,
 * so a refused step can be checked without a user.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Zymora2/recipe/ZYRecipeConversion.h"
#include "support/ExpectFigures.h"
#include "support/RecipeFixture.h"
#include "support/RecordingErrorSink.h"

// Converting a recipe between All Grain, Partial Mash and Extract.
namespace {

class RecipeConversion : public RecipeFiguresFixture {
protected:
    // Puts the extract in the grain table, not in a recipe, so it has a yield and a colour but no
    // amount; the conversion works out the weight.
    KData AddPaleExtract() { return AddFermentable("Pale Liquid Extract", GRAINTYPE_EXTRACT, 78, 4); }
    struct Figures {
        double og, color, ibu;
    };
    // Holds plain numbers, because the recipe's fields are worked out from its present
    // ingredients. It has to be called before the conversion, or there is nothing left to compare
    // with.
    Figures FiguresOf(const KData& recipe) {
        return {recipe.GetDouble(RECIPE_EST_OG), recipe.GetDouble(RECIPE_EST_COLOR), recipe.GetDouble(RECIPE_IBU)};
    }
    // Converted amounts are adjusted towards the old figures, not solved exactly, so each figure
    // has its own tolerance: half a gravity point, and about 0.05 for colour and for bitterness.
    void ExpectRestored(const KData& recipe, const Figures& before) {
        ExpectFigures({
            {"est_og", recipe.GetDouble(RECIPE_EST_OG), before.og, 0.0005},
            {"est_color", recipe.GetDouble(RECIPE_EST_COLOR), before.color, 0.049},
            {"ibu", recipe.GetDouble(RECIPE_IBU), before.ibu, 0.05},
        });
    }
    // The names of the recipe's fermentables, in list order.
    std::vector<wxString> GrainNames(const KData& recipe) {
        std::vector<wxString> names;
        // The ingredient list mixes grains with hops and other records, so the table id picks out
        // the fermentables.
        for (const KData& item : Items(Ingredients(recipe)))
            if (item.GetTableId() == TABLE_GRAIN)
                names.push_back(item.GetText(GRAIN_NAME));
        return names;
    }
    size_t PoolSize() { return db.BufferCount(); }
};

using Names = std::vector<wxString>;

}  // namespace

TEST_F(RecipeConversion, ExtractForAGrainAtTheRecipesEfficiencyAndSpecialtyShare) {
    KData recipe = NewR1Base();
    KData grain = NewRecord(TABLE_GRAIN);
    grain.SetDouble(GRAIN_AMOUNT, 160);
    grain.SetDouble(GRAIN_YIELD, 75);
    const KData extract = AddPaleExtract();
    // The extract must give what the grain gave: 160 oz x 75 % x 72 % / 78 % = 110.769 oz. The
    // specialty share then raises it by 16 / 176, and 110.769 x 1.0909 = 120.839.
    AddExtractForGrain(recipe, grain, extract, 176, 16);
    ASSERT_EQ(GrainNames(recipe), Names{"Pale Liquid Extract"});
    EXPECT_NEAR(AmountOf(recipe, "Pale Liquid Extract"), 120.839, 0.001);
}

TEST_F(RecipeConversion, AllGrainToExtractReplacesTheBaseMaltAndRestoresTheFigures) {
    const KData extract = AddPaleExtract();
    KData r1 = BuildR1();
    ItemNamed(r1, kR1Pale).SetDouble(GRAIN_COLOR, 2);
    KData profile = ProfileOf(r1);
    const Figures before = FiguresOf(r1);
    EXPECT_NEAR(before.color, 9.3614, 0.0001);

    // Counted before the duplicate is made, so that deleting the converted copy must bring the
    // count back to this number. A temporary record left by the conversion would show up as a
    // difference.
    const size_t pool = PoolSize();
    // Converts a copy, because r1 is needed unconverted for the Partial Mash below.
    KData recipe(&db, r1.Duplicate());
    ASSERT_TRUE(ConvertRecipeType(recipe, RECIPE_EXTRACT, profile, extract, 72));
    // The crystal malt keeps its place and the extract is added at the end of the list.
    EXPECT_EQ(GrainNames(recipe), (Names{kR1Crystal, "Pale Liquid Extract"}));
    EXPECT_EQ(recipe.GetInt(RECIPE_TYPE), RECIPE_EXTRACT);
    ExpectFigures({{"est_og", recipe.GetDouble(RECIPE_EST_OG), 1.054582, 0.0005}});
    ExpectRestored(recipe, before);
    // The caller's extract is only a pattern for the one put in the recipe and must come out
    // unchanged.
    EXPECT_EQ(extract.GetText(GRAIN_NAME), "Pale Liquid Extract");
    recipe.Delete();
    EXPECT_EQ(PoolSize(), pool) << "nothing the conversion made is left behind";

    // A Partial Mash keeps a quarter of the base malt as grain.
    ASSERT_TRUE(ConvertRecipeType(r1, RECIPE_PARTIAL_MASH, profile, extract, 72));
    EXPECT_EQ(GrainNames(r1), (Names{kR1Pale, kR1Crystal, "Pale Liquid Extract"}));
    EXPECT_EQ(r1.GetInt(RECIPE_TYPE), RECIPE_PARTIAL_MASH);
    ExpectRestored(r1, before);
}

// Base malts are judged against the bill before any of them is taken out.
TEST_F(RecipeConversion, ASmallMaltListedFirstStaysAGrain) {
    const KData extract = AddPaleExtract();
    KData recipe = NewR1Base();
    // Munich is 32 of 176 oz, about 18 % of the bill. If the pale malt were taken out first, it
    // would be 32 of 48 oz, or 67 %, and could pass for a base malt.
    AddGrain(recipe, "Munich Malt", GRAINTYPE_GRAIN, 32, 77, 9);
    AddGrain(recipe, kR1Pale, GRAINTYPE_GRAIN, 128, 75, 2);
    AddR1Crystal(recipe);
    AddR1Hop(recipe);
    KData profile = ProfileOf(recipe);
    ASSERT_TRUE(ConvertRecipeType(recipe, RECIPE_EXTRACT, profile, extract, 72));
    EXPECT_EQ(GrainNames(recipe), (Names{"Munich Malt", kR1Crystal, "Pale Liquid Extract"}));
}

// The wheat extract replaces the wheat malt alone; every other base malt
// still becomes the chosen extract, which keeps its name.
TEST_F(RecipeConversion, WheatMaltBecomesWheatExtractAndOnlyIt) {
    const KData extract = AddPaleExtract();
    // This extract is never handed to the conversion, which has to find it in the grain table by
    // itself.
    AddFermentable("Wheat Liquid Extract", GRAINTYPE_EXTRACT, 78, 3);
    KData recipe = NewR1Base();
    AddGrain(recipe, kR1Pale, GRAINTYPE_GRAIN, 96, 75, 2);
    AddGrain(recipe, "Wheat Malt, Pale (Weyermann)", GRAINTYPE_GRAIN, 80, 80, 2);
    AddR1Hop(recipe);
    KData profile = ProfileOf(recipe);
    ASSERT_TRUE(ConvertRecipeType(recipe, RECIPE_EXTRACT, profile, extract, 72));
    EXPECT_EQ(GrainNames(recipe), (Names{"Wheat Liquid Extract", "Pale Liquid Extract"}));
    EXPECT_EQ(extract.GetText(GRAIN_NAME), "Pale Liquid Extract");
}

TEST_F(RecipeConversion, ExtractToAllGrainBrewsTheExtractFromTheDefaultGrain) {
    KData recipe = NewR1Base();
    recipe.SetInt(RECIPE_TYPE, RECIPE_EXTRACT);
    AddGrain(recipe, "Light Extract", GRAINTYPE_EXTRACT, 96, 78, 3);
    AddR1Hop(recipe);
    KData defaultGrain = AddFermentable("Pale Malt", GRAINTYPE_GRAIN, 79, 3);
    KData profile = ProfileOf(recipe);
    const Figures before = FiguresOf(recipe);
    // The fourth argument follows the target type: it is the extract when going to Extract or
    // Partial Mash, and here the base grain that takes the extract's place.
    ASSERT_TRUE(ConvertRecipeType(recipe, RECIPE_ALL_GRAIN, profile, defaultGrain, 72));
    EXPECT_EQ(GrainNames(recipe), Names{"Pale Malt"});
    EXPECT_EQ(recipe.GetInt(RECIPE_TYPE), RECIPE_ALL_GRAIN);
    // One grain leaves no colour to adjust: it follows the grain's weight.
    ExpectFigures({
        {"est_og", recipe.GetDouble(RECIPE_EST_OG), before.og, 0.0005},
        {"ibu", recipe.GetDouble(RECIPE_IBU), before.ibu, 0.05},
    });
}

// A companion of the default grain's colour cannot shift the colour: the
// share it gets is 0, not a division by zero.
TEST_F(RecipeConversion, ACompanionOfTheDefaultGrainsColorGivesFiniteAmounts) {
    KData recipe = NewR1Base();
    recipe.SetInt(RECIPE_TYPE, RECIPE_EXTRACT);
    AddGrain(recipe, "Wheat Liquid Extract", GRAINTYPE_EXTRACT, 96, 78, 2);
    AddR1Hop(recipe);
    AddFermentable("Pale Malt", GRAINTYPE_GRAIN, 79, 3);
    KData defaultGrain = AddFermentable("Pale Malt (2 Row)", GRAINTYPE_GRAIN, 79, 3);
    KData profile = ProfileOf(recipe);
    ASSERT_TRUE(ConvertRecipeType(recipe, RECIPE_ALL_GRAIN, profile, defaultGrain, 72));
    // With a share of 0 the companion is left out of the recipe altogether and does not stay as a
    // grain without weight.
    EXPECT_EQ(GrainNames(recipe), Names{"Pale Malt (2 Row)"});
    for (double amount : Amounts(recipe))
        EXPECT_TRUE(std::isfinite(amount));
}

TEST_F(RecipeConversion, ACompanionCrystalIsMadeUpWhenTheTableHasNoneDarkEnough) {
    KData recipe = NewR1Base();
    AddFermentable("Caramel/Crystal Malt - 40L", GRAINTYPE_GRAIN, 74, 40);
    KData defaultGrain = NewRecord(TABLE_GRAIN);
    KData extract = NewRecord(TABLE_GRAIN);
    struct Case {
        double extractColor, defaultColor;
        const char* name;
        double color;
    };
    // The first case wants a crystal darker than the 40L in the table, so one of 60L is made up;
    // the second is served by the table's own. The names tell them apart, as a made-up one lacks
    // the word Malt.
    for (const Case& c : {Case{15, 3, "Caramel/Crystal - 60L", 60}, Case{3, 2, "Caramel/Crystal Malt - 40L", 40}}) {
        extract.SetDouble(GRAIN_COLOR, c.extractColor);
        defaultGrain.SetDouble(GRAIN_COLOR, c.defaultColor);
        KData companion(&db, FindCompanionGrain(recipe, extract, defaultGrain));
        EXPECT_EQ(companion.GetText(GRAIN_NAME), c.name);
        EXPECT_EQ(companion.GetDouble(GRAIN_COLOR), c.color);
        // The test deletes the record behind each id that FindCompanionGrain returns, once it has
        // been read.
        companion.Delete();
    }
    // Without the 40L the lightest target is made up at 10L.
    TableList(TABLE_GRAIN).ClearList(false);
    // Extract and default grain still have the colours 3 and 2 of the last case, so the emptied
    // table alone turns the answer from 40L into 10L.
    KData companion(&db, FindCompanionGrain(recipe, extract, defaultGrain));
    EXPECT_EQ(companion.GetText(GRAIN_NAME), "Caramel/Crystal - 10L");
    EXPECT_EQ(companion.GetDouble(GRAIN_YIELD), 75);
    companion.Delete();
}

TEST_F(RecipeConversion, MashOnlyGrainsAreSubstitutedOrListed) {
    AddFermentable("Amber Liquid Extract", GRAINTYPE_EXTRACT, 78, 10);
    // Both grains are marked as needing a mash, but only the Munich, at colour 10, has an extract
    // of its own colour in the table. A new recipe is built for each option setting because the
    // call changes its list.
    auto build = [this] {
        KData recipe = NewR1Base();
        AddGrain(recipe, "Munich Malt", GRAINTYPE_GRAIN, 16, 77, 10).SetInt(GRAIN_RECOMMEND_MASH, 1);
        AddGrain(recipe, "Aromatic Malt", GRAINTYPE_GRAIN, 4, 78, 26).SetInt(GRAIN_RECOMMEND_MASH, 1);
        return recipe;
    };
    options.SetInt(OPT_CONVERT_SUBSTITUTES, 1);
    KData substituted = build();
    {
        // The block ends this script before the second one is set up, so each holds only the
        // messages of its own call.
        ScriptPrompts prompts;
        prompts.Message(wxOK);
        EXPECT_TRUE(ConvertMashGrainsToExtract(substituted));
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, "These grains must be mashed and stay in the recipe:\nAromatic Malt\n");
    }
    EXPECT_EQ(GrainNames(substituted), (Names{"Amber Liquid Extract", "Aromatic Malt"}));
    // The same extract: 16 oz x 77 % x 72 % over 78 %.
    EXPECT_NEAR(AmountOf(substituted, "Amber Liquid Extract"), 11.372, 0.001);

    options.SetInt(OPT_CONVERT_SUBSTITUTES, 0);
    KData listed = build();
    ScriptPrompts prompts;
    prompts.Message(wxOK);
    ConvertMashGrainsToExtract(listed);
    EXPECT_EQ(prompts.Messages()[0].text,
              "These grains must be mashed and stay in the recipe:\nMunich Malt\nAromatic Malt\n");
    EXPECT_EQ(prompts.Messages()[0].caption, "Message");
    EXPECT_EQ(GrainNames(listed), (Names{"Munich Malt", "Aromatic Malt"}));
}

TEST_F(RecipeConversion, TidyingMergesTwinsDropsCrumbsAndSuppliesAMash) {
    KData recipe = NewRecipe();
    AddGrain(recipe, kR1Pale, GRAINTYPE_GRAIN, 100, 75, 3);
    AddGrain(recipe, kR1Crystal, GRAINTYPE_GRAIN, 10, 74, 60);
    AddGrain(recipe, kR1Pale, GRAINTYPE_GRAIN, 50, 75, 3);
    AddGrain(recipe, kR1Pale, GRAINTYPE_GRAIN, 20, 75, 4);  // another colour: no twin
    AddGrain(recipe, "Pinch", GRAINTYPE_GRAIN, 0.3, 75, 500);
    // The second 100 + 50 oz twin is added to the first, which keeps its place: 150, 10, 20, 0.3.
    // Name and colour must both match, so the 20 oz stay apart.
    MergeDuplicateGrains(recipe);
    EXPECT_EQ(Amounts(recipe), (std::vector<double>{150, 10, 20, 0.3}));
    DropTinyGrains(recipe);
    EXPECT_EQ(GrainNames(recipe), (Names{kR1Pale, kR1Crystal, kR1Pale}));

    KData mash = AddToTable(TABLE_MASH);
    mash.SetText(MASH_NAME, "Single Infusion, Medium Body");
    KData step = NewRecord(TABLE_MASH_STEP);
    step.SetDouble(MASHSTEP_STEP_TEMP, 154);
    // MASH_STEPS holds the id of a list record, so the step is added to that list and not to the
    // mash itself.
    KData(&db, mash.GetInt(MASH_STEPS)).AddItem(step.GetId());
    SetDefaultMash(recipe);
    EXPECT_EQ(Linked(recipe, RECIPE_MASH).GetText(MASH_NAME), "Single Infusion, Medium Body");
    EXPECT_NEAR(FirstMashStep(recipe).GetDouble(MASHSTEP_STEP_TEMP), 154, 1e-9);
}

TEST_F(RecipeConversion, WithoutAGrainTableTheExtractStaysAndTheBrewerIsTold) {
    KData recipe = NewR1Base();
    recipe.SetInt(RECIPE_TYPE, RECIPE_EXTRACT);
    KData extract = AddGrain(recipe, "Light Extract", GRAINTYPE_EXTRACT, 96, 78, 3);
    KData list = Ingredients(recipe);
    // The extract is already out of the list when the replacement is tried. Its name is found
    // again at the end only because the refused call puts it back.
    list.DetachItemById(extract.GetId());
    ExpectReports reports;
    ScriptPrompts prompts;
    prompts.Message(wxOK);
    EXPECT_FALSE(ReplaceExtractWithGrains(recipe, extract, NewRecord(TABLE_GRAIN), list, false));
    EXPECT_EQ(reports.Asserts(), 1);
    EXPECT_EQ(prompts.Messages()[0].caption, "Message");
    EXPECT_EQ(GrainNames(recipe), Names{"Light Extract"});
}

TEST_F(RecipeConversion, ASameTypeConversionChangesNothing) {
    const KData extract = AddPaleExtract();
    for (int type : {RECIPE_EXTRACT, RECIPE_PARTIAL_MASH, RECIPE_ALL_GRAIN}) {
        KData recipe = BuildR1();
        recipe.SetInt(RECIPE_TYPE, type);
        KData profile = ProfileOf(recipe);
        // Gives the profile another batch size than the recipe's 640, so that a conversion which
        // took over the equipment before comparing the types would be noticed.
        profile.SetDouble(EQUIP_BATCH_SIZE, 1280);
        const std::vector<double> before = Amounts(recipe);
        EXPECT_FALSE(ConvertRecipeType(recipe, type, profile, extract, 80)) << type;
        EXPECT_EQ(Amounts(recipe), before);
        EXPECT_EQ(GrainNames(recipe), (Names{kR1Pale, kR1Crystal}));
        EXPECT_EQ(recipe.GetDouble(RECIPE_BATCH_SIZE), 640);
    }
}
