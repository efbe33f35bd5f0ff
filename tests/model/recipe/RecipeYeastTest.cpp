/*
 * Checks how a recipe turns its yeasts into cell counts, pack counts, starter sizes and a beer
 * type. Each test builds a recipe from R1 or its parts, changes fields or options, and reads
 * computed fields, which reflect the change on the next read. Cell counts are in billions. The
 * beer type selects a pitch rate option, the rate scales the cells needed, and those cells divided
 * by the cells of a package, rounded up, give the packs. Yeasts marked for the secondary stay out
 * of these figures.
 */
#include <gtest/gtest.h>

#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/recipe/ZYRecipeYeast.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYYeast.h"
#include "support/ExpectFigures.h"
#include "support/RecipeFixture.h"
#include "support/RecordingErrorSink.h"

// Yeast pitching figures of a recipe.
namespace {

constexpr double kOneLitre = 33.814;  // fl oz
// Billions of cells at the default pitch rate of beer type 0, which the beer type test takes as
// 0.75. At 96 billion a pack this is 190.289 / 96 = 1.98, hence the 2 packs expected without a
// starter.
constexpr double kR1CellsNeeded = 190.289;

class RecipeYeast : public RecipeFiguresFixture {
protected:
    // R1 recalculated, as the editor shows it: its yeast aged to the brew day.
    KData BuildRecalculatedR1() {
        KData recipe = BuildR1();
        // Reading this field runs the recalculation, so the call matters although its value is
        // dropped. The 96 billion cells expected of R1's pack are those left after it.
        recipe.GetDouble(RECIPE_RECALC);
        return recipe;
    }
};

}  // namespace

TEST_F(RecipeYeast, R1WithAndWithoutAStarter) {
    KData recipe = BuildRecalculatedR1();
    ExpectFigures({
        {"cells_no_starter", recipe.GetDouble(RECIPE_CELLS_NO_STARTER), 96},
        {"cells_needed", recipe.GetDouble(RECIPE_CELLS_NEEDED), kR1CellsNeeded},
        {"packs_no_starter", recipe.GetDouble(RECIPE_PACKS_NO_STARTER), 2},
        {"packs_starter", recipe.GetDouble(RECIPE_PACKS_STARTER), 1},
        {"recommended_starter_size", recipe.GetDouble(RECIPE_RECOMMENDED_STARTER_SIZE), 59.23, 0.01},
        {"dry_yeast_packs", recipe.GetDouble(RECIPE_DRY_YEAST_PACKS), 1},
        {"yeast_hydration", recipe.GetDouble(RECIPE_YEAST_HYDRATION), 3.8886},
        {"no starter: yeast_innoculation", recipe.GetDouble(RECIPE_YEAST_INNOCULATION), 0},
        {"no starter: cells_with_starter", recipe.GetDouble(RECIPE_CELLS_WITH_STARTER), 96},
    });
    EXPECT_EQ(recipe.GetText(RECIPE_YEAST_STARTER), GetResText(8167));
    EXPECT_EQ(recipe.GetInt(RECIPE_BEER_TYPE), 0);

    // Stirring makes a smaller starter sufficient, 25.34 fl oz instead of 59.23. The flag is
    // cleared again afterwards because the one-litre figures below are first taken without a stir
    // plate.
    recipe.SetInt(RECIPE_STIR_PLATE, 1);
    EXPECT_NEAR(recipe.GetDouble(RECIPE_RECOMMENDED_STARTER_SIZE), 25.34, 0.01);
    recipe.SetInt(RECIPE_STIR_PLATE, 0);

    recipe.SetDouble(RECIPE_STARTER_SIZE, kOneLitre);
    // Affects the wording only: the starter stays stored in fl oz, and 33.814 of them read as 1.00
    // l in the sentence below. The inoculation rate is per litre, so 96 billion cells in one litre
    // give 96.
    options.SetInt(OPT_UNIT_STARTER_VOLUME, UNIT_L);
    ExpectFigures({
        {"1 l starter: yeast_innoculation", recipe.GetDouble(RECIPE_YEAST_INNOCULATION), 96},
        {"1 l starter: cells_with_starter", recipe.GetDouble(RECIPE_CELLS_WITH_STARTER), 149.29, 0.01},
    });
    EXPECT_EQ(recipe.GetText(RECIPE_YEAST_STARTER), "Make a yeast starter of 1.00 l.");
    recipe.SetInt(RECIPE_STIR_PLATE, 1);
    EXPECT_NEAR(recipe.GetDouble(RECIPE_CELLS_WITH_STARTER), 237.76, 0.01);
    // A stir plate grows a starter at most sixfold: growth 1.05 x 100 would be 106.
    options.SetDouble(OPT_STIR_PLATE_FACTOR, 100);
    EXPECT_NEAR(recipe.GetDouble(RECIPE_CELLS_WITH_STARTER), 96 * 6, 1e-9);
}

// A pack short by the least share of the cells needed is one more pack:
// dry packs hold 200 billion cells, R1's liquid packs 96 billion. A starter
// that grows nothing takes as many packs as no starter.
TEST_F(RecipeYeast, PacksAreCountedUpToHoldEveryCellNeeded) {
    KData recipe = BuildRecalculatedR1();
    // A growth factor of 1 leaves the cells as they were, which makes the packs with a starter
    // equal the packs without one.
    options.SetDouble(OPT_STARTER_GROWTH, 1);
    // Both defaults are read before the loop overwrites the option. Cells needed are proportional
    // to the rate, so each case scales it: 400 billion takes 0.75 x 400 / 190.289, about 1.577.
    const double defaultRate = VOptionDouble(OPT_PITCH_RATE_BEER_TYPE_0);
    const double defaultCells = recipe.GetDouble(RECIPE_CELLS_NEEDED);
    // Exact multiples need no extra pack: 400 / 200 is 2 dry packs and 96 / 96 is 1 liquid pack.
    // Just above one, the count steps up: 401 takes 3 dry packs, and 192.48 / 96 = 2.005 takes 3
    // liquid ones.
    const struct {
        double cellsNeeded;
        double dryPacks;
        double packs;
    } cases[] = {{400, 2, 5}, {401, 3, 5},    {150, 1, 2},   {199.9, 1, 3},
                 {200, 1, 3}, {192.48, 1, 3}, {288.1, 2, 4}, {96, 1, 1}};
    for (const auto& c : cases) {
        options.SetDouble(OPT_PITCH_RATE_BEER_TYPE_0, defaultRate * c.cellsNeeded / defaultCells);
        // Confirms that the scaled rate gave the intended cell count; otherwise the pack counts
        // below would be tested against the wrong input.
        ASSERT_NEAR(recipe.GetDouble(RECIPE_CELLS_NEEDED), c.cellsNeeded, 1e-9);
        EXPECT_EQ(recipe.GetDouble(RECIPE_DRY_YEAST_PACKS), c.dryPacks) << c.cellsNeeded;
        EXPECT_EQ(recipe.GetDouble(RECIPE_PACKS_NO_STARTER), c.packs) << c.cellsNeeded;
        EXPECT_EQ(recipe.GetDouble(RECIPE_PACKS_STARTER), c.packs) << c.cellsNeeded;
    }
}

TEST_F(RecipeYeast, BeerTypeFollowsThePrimaryYeastsAndPicksThePitchRate) {
    struct Yeast {
        int type;
        bool secondary;
    };
    // Ale alone or wine gives type 0, lager 1, and wheat or a mixture 2. The secondary ale beside
    // a lager leaves the type at 1, whereas the same ale as a primary makes it 2.
    const struct {
        const char* what;
        std::vector<Yeast> yeasts;
        int beerType;
        int pitchRate;
    } cases[] = {
        {"ale and lager", {{YEAST_ALE, false}, {YEAST_LAGER, false}}, 2, OPT_PITCH_RATE_BEER_TYPE_2},
        {"wheat alone", {{YEAST_WHEAT, false}}, 2, OPT_PITCH_RATE_BEER_TYPE_2},
        {"lager with a secondary ale", {{YEAST_LAGER, false}, {YEAST_ALE, true}}, 1, OPT_PITCH_RATE_BEER_TYPE_1},
        {"champagne and lager", {{YEAST_CHAMPAGNE, false}, {YEAST_LAGER, false}}, 2, OPT_PITCH_RATE_BEER_TYPE_2},
        {"wine", {{YEAST_WINE, false}}, 0, OPT_PITCH_RATE_BEER_TYPE_0},
        {"no yeast", {}, 0, OPT_PITCH_RATE_BEER_TYPE_0},
    };
    for (const auto& c : cases) {
        // Built from R1's base and grains without its yeast, so the wort matches R1 and only the
        // yeasts listed in the case decide the type.
        KData recipe = NewR1Base();
        AddR1Pale(recipe);
        AddR1Crystal(recipe);
        for (const Yeast& y : c.yeasts)
            AddYeast(recipe, "Yeast", y.type, YEAST_LIQUID, 70, 80, 1).SetInt(YEAST_ADD_TO_SECONDARY, y.secondary);
        EXPECT_EQ(recipe.GetInt(RECIPE_BEER_TYPE), c.beerType) << c.what;
        const double rate = VOptionDouble(c.pitchRate);
        // Dividing by 0.75 takes the default rate out of R1's figure, leaving cells per unit of
        // rate: 190.289 / 0.75 = 253.72, times the rate of the expected type.
        EXPECT_NEAR(recipe.GetDouble(RECIPE_CELLS_NEEDED), kR1CellsNeeded / 0.75 * rate, 0.01) << c.what;
    }
}

TEST_F(RecipeYeast, OnlyPrimaryYeastsCountTheirCellsPackagesAndName) {
    KData recipe = BuildRecalculatedR1();
    KData yeast = ItemNamed(recipe, kR1Yeast);
    EXPECT_EQ(recipe.GetText(RECIPE_YEAST_NAME), yeast.GetText(COL_LONG_NAME));
    EXPECT_FALSE(recipe.GetText(RECIPE_YEAST_NAME).empty());

    yeast.SetDouble(YEAST_PACKAGE_COUNT, 2);
    KData secondary = AddYeast(recipe, "Secondary", YEAST_ALE, YEAST_DRY, 70, 80, 3);
    secondary.SetInt(YEAST_ADD_TO_SECONDARY, 1);
    // Two primary packs of 96 billion make 192; the three dry sachets in the secondary add
    // nothing. The average per package therefore stays 96, and 190.289 / 96 still rounds up to 2
    // packs.
    EXPECT_NEAR(recipe.GetDouble(RECIPE_CELLS_NO_STARTER), 192, 1e-9);
    EXPECT_NEAR(CellsPerPackage(recipe), 96, 1e-9);
    EXPECT_EQ(recipe.GetDouble(RECIPE_PACKS_NO_STARTER), 2);

    // Without viable cells or packages a package counts 100 billion cells.
    yeast.SetDouble(YEAST_PACKAGE_COUNT, 0);
    EXPECT_EQ(CellsPerPackage(recipe), 100);
    // Only the secondary yeast is left, and it supplies neither name nor cells. Packs are still
    // counted with the fallback of 100 billion: 190.289 / 100 rounds up to 2.
    Ingredients(recipe).RemoveItemById(yeast.GetId());
    EXPECT_EQ(recipe.GetText(RECIPE_YEAST_NAME), "None");
    EXPECT_EQ(recipe.GetDouble(RECIPE_CELLS_NO_STARTER), 0);
    EXPECT_EQ(CellsPerPackage(recipe), 100);
    EXPECT_EQ(recipe.GetDouble(RECIPE_PACKS_NO_STARTER), 2);
}

// A fresh dry sachet counts its cells at the yeast's one viability, as the
// yeast picker and the yeast page show it: 11.5 g of 18 billion a gram at
// 90 %, two sachets twice that.
TEST_F(RecipeYeast, FreshDrySachetsCountTheirCellsAtTheirViability) {
    options.SetDouble(OPT_DRY_YEAST_CELLS, 18);
    KData recipe = NewR1Base();
    AddR1Pale(recipe);
    KData dry = AddYeast(recipe, "Dry Ale", YEAST_ALE, YEAST_DRY, 70, 80, 2);
    // Applied before the recalculation, after which the viability must read 90. That gives 11.5 x
    // 18 x 0.9 = 186.3 billion a sachet and 372.6 for the two.
    SetViabilityFactorForForm(dry);
    recipe.GetDouble(RECIPE_RECALC);
    EXPECT_NEAR(dry.GetDouble(YEAST_VIABILITY), 90, 1e-9);
    ExpectFigures({
        {"cells_no_starter", recipe.GetDouble(RECIPE_CELLS_NO_STARTER), 2 * 11.5 * 18 * 0.9},
        {"cells per package", CellsPerPackage(recipe), 11.5 * 18 * 0.9},
    });
}

TEST_F(RecipeYeast, WithoutItsIngredientListNoYeastCountsQuietly) {
    KData recipe = BuildR1();
    // An id of 0 unlinks the list. The figures then match those of a recipe without primary yeast:
    // type 0, no cells, the name "None" and the fallback of 100 billion a package.
    recipe.SetInt(RECIPE_INGREDIENTS, 0);
    EXPECT_EQ(recipe.GetInt(RECIPE_BEER_TYPE), 0);
    EXPECT_EQ(recipe.GetDouble(RECIPE_CELLS_NO_STARTER), 0);
    EXPECT_EQ(recipe.GetText(RECIPE_YEAST_NAME), "None");
    EXPECT_EQ(CellsPerPackage(recipe), 100);
}
