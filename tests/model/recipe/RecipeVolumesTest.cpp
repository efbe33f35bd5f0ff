#include <gtest/gtest.h>

#include "VLib/core/text/VUnits.h"
#include "Zymora2/brewing/ZymoraMashWater.h"
#include "Zymora2/recipe/ZYRecipeVolumes.h"
#include "support/ExpectFigures.h"
#include "support/RecipeFixture.h"
#include "support/RecordingErrorSink.h"

// The water and volume figures of a recipe and the batch-sparge steps.
namespace {

constexpr double kOneLitre = 33.814;  // fl oz

double Litres(double litres) { return VConvertVolume(UNIT_L, UNIT_FL_OZ, litres); }

class RecipeVolumes : public RecipeFiguresFixture {
protected:
    // R1 with a mash of 176 oz of grain and 480 fl oz of water, and an
    // equipment that tops the kettle up with 32 fl oz, leaves 16 fl oz in the
    // tun, tops the fermenter up with 64 fl oz and boils 96 fl oz off.
    KData BuildWaterRecipe() {
        KData recipe = BuildR1();
        Linked(recipe, RECIPE_MASH).SetDouble(MASH_GRAIN_WEIGHT, 176);
        FirstMashStep(recipe).SetDouble(MASHSTEP_INFUSE_AMOUNT, 480);
        KData equipment = Linked(recipe, RECIPE_EQUIPMENT);
        equipment.SetDouble(EQUIP_TOP_UP_KETTLE, 32);
        equipment.SetDouble(EQUIP_LAUTER_DEADSPACE, 16);
        equipment.SetDouble(EQUIP_TOP_UP_WATER, 64);
        equipment.SetInt(EQUIP_BOIL_OFF_IS_RATE, 0);
        equipment.SetDouble(EQUIP_BOIL_OFF_PER_HOUR, 96);
        return recipe;
    }
};

}  // namespace

TEST_F(RecipeVolumes, TheBrewDaysWaterAddsUp) {
    KData recipe = BuildWaterRecipe();
    const double absorbed = 176 * 0.96;  // the option's default, fl oz per oz
    ExpectFigures({
        {"grain_absorb", recipe.GetDouble(RECIPE_GRAIN_ABSORB), absorbed},
        {"sparge_volume", recipe.GetDouble(RECIPE_SPARGE_VOLUME), 832 + absorbed - 32 + 16 - 480},
        {"total_water", recipe.GetDouble(RECIPE_TOTAL_WATER), 480 + (832 + absorbed - 32 + 16 - 480) + 32 + 64},
        {"mash_water_available", recipe.GetDouble(RECIPE_MASH_WATER_AVAILABLE), 480 - absorbed},
        {"post_boil_volume", recipe.GetDouble(RECIPE_POST_BOIL_VOLUME), 832 - 96},
        {"bottling_volume", recipe.GetDouble(RECIPE_BOTTLING_VOLUME), 640},
    });
    // In a bag the grain keeps less, and the bag holds the whole boil.
    Linked(recipe, RECIPE_MASH).SetInt(MASH_BIAB, 1);
    ExpectFigures({
        {"biab grain_absorb", recipe.GetDouble(RECIPE_GRAIN_ABSORB), 176 * 0.586},
        {"biab_mash_vol", recipe.GetDouble(RECIPE_BIAB_MASH_VOL), 832 + 16 - 32 + 176 * 0.586},
    });
    // Nothing is held above 0: too much mash water shows a negative sparge.
    FirstMashStep(recipe).SetDouble(MASHSTEP_INFUSE_AMOUNT, 2000);
    EXPECT_LT(recipe.GetDouble(RECIPE_SPARGE_VOLUME), 0);
}

TEST_F(RecipeVolumes, TheBottlesGetTheBatchWithACountedStarterLessTheFermenterLoss) {
    KData recipe = BuildR1();
    recipe.SetDouble(RECIPE_STARTER_SIZE, kOneLitre);
    Linked(recipe, RECIPE_EQUIPMENT).SetDouble(EQUIP_FERMENTER_LOSS, 32);
    EXPECT_NEAR(recipe.GetDouble(RECIPE_BOTTLING_VOLUME), 608, 1e-9);
    recipe.SetInt(RECIPE_ADD_STARTER_VOLUME, 1);
    EXPECT_NEAR(recipe.GetDouble(RECIPE_BOTTLING_VOLUME), 641.81, 0.01);
}

TEST_F(RecipeVolumes, WithoutEquipmentTheSpargeIsReportedAndZero) {
    KData recipe = BuildWaterRecipe();
    recipe.SetInt(RECIPE_EQUIPMENT, 0);
    ExpectReports reports;
    EXPECT_EQ(recipe.GetDouble(RECIPE_SPARGE_VOLUME), 0);
    EXPECT_EQ(reports.Asserts(), 1);
}

// First runnings of 4 l and no grain in the mash, so that nothing is
// displaced or absorbed: a batch holds the tun.
TEST_F(RecipeVolumes, SpargeStepsSplitTheWaterIntoBatchesTheTunHolds) {
    KData recipe = NewR1Base();
    KData equipment = Linked(recipe, RECIPE_EQUIPMENT);
    equipment.SetDouble(EQUIP_TOP_UP_KETTLE, 0);
    equipment.SetDouble(EQUIP_LAUTER_DEADSPACE, 0);
    KData mash = Linked(recipe, RECIPE_MASH);
    mash.SetDouble(MASH_GRAIN_WEIGHT, 0);
    mash.SetDouble(MASH_BATCH_SPARGE_PCT, 100);
    FirstMashStep(recipe).SetDouble(MASHSTEP_INFUSE_AMOUNT, Litres(4));

    const struct {
        const char* what;
        bool even;
        bool drainFirst;
        double spargeLitres;
        double tunLitres;
        std::vector<double> litres;  // steps 0, 1, 2 ...
        bool drainOnlyAtZero;
    } cases[] = {
        // (10 + 4) / 2 = 7 fits: step 0 tops the runnings up to 7.
        {"even batches", true, false, 10, 8, {3, 7, 0}, false},
        // 104 / t never fits up to t = 10: ten batches of 10.4, the first
        // topping the runnings up.
        {"even batches of a large sparge",
         true,
         false,
         100,
         8,
         {6.4, 10.4, 10.4, 10.4, 10.4, 10.4, 10.4, 10.4, 10.4, 10.4, 0},
         false},
        // No room above the runnings: they drain, then 10 / 7 fits.
        {"even batches in a full tun",
         true,
         false,
         10,
         1.5,
         {4, 10.0 / 7, 10.0 / 7, 10.0 / 7, 10.0 / 7, 10.0 / 7, 10.0 / 7, 10.0 / 7, 0},
         true},
        {"even batches after draining", true, true, 10, 8, {4, 5, 5, 0}, true},
        // The room above the runnings first, then full batches.
        {"batches", false, false, 10, 8, {4, 6, 0}, false},
        {"batches after draining", false, true, 10, 8, {4, 8, 2, 0}, true},
        {"batches in a full tun", false, false, 10, 4, {4, 4, 4, 2, 0}, true},
    };
    for (const auto& c : cases) {
        equipment.SetDouble(EQUIP_BOIL_SIZE, Litres(c.spargeLitres + 4));
        equipment.SetDouble(EQUIP_TUN_VOLUME, Litres(c.tunLitres));
        mash.SetInt(MASH_EVEN_BATCH_SPARGE, c.even);
        mash.SetInt(MASH_BATCH_DRAIN_FIRST, c.drainFirst);
        ASSERT_NEAR(recipe.GetDouble(RECIPE_SPARGE_VOLUME), Litres(c.spargeLitres), 1e-9) << c.what;
        for (size_t step = 0; step < c.litres.size(); ++step) {
            bool drainOnly = !(step == 0 && c.drainOnlyAtZero);
            const double volume = CalcSpargeStepVolume(recipe, mash, static_cast<int>(step), drainOnly);
            EXPECT_NEAR(volume, Litres(c.litres[step]), 1e-6) << c.what << ", step " << step;
            EXPECT_EQ(drainOnly, step == 0 && c.drainOnlyAtZero) << c.what << ", step " << step;
        }
    }
}

TEST_F(RecipeVolumes, TheGrainTakesItsRoomFromEveryBatch) {
    KData recipe = BuildWaterRecipe();
    KData mash = Linked(recipe, RECIPE_MASH);
    mash.SetDouble(MASH_BATCH_SPARGE_PCT, 100);
    mash.SetInt(MASH_BATCH_DRAIN_FIRST, 1);
    mash.SetInt(MASH_EVEN_BATCH_SPARGE, 0);
    const double grain = Zymora::GrainVolume(176) + 176 * 0.96;  // displaced and absorbed
    KData equipment = Linked(recipe, RECIPE_EQUIPMENT);
    equipment.SetDouble(EQUIP_TUN_VOLUME, 640);
    bool drainOnly = true;
    EXPECT_NEAR(CalcSpargeStepVolume(recipe, mash, 1, drainOnly), 640 - grain, 1e-9);
    EXPECT_FALSE(drainOnly);
    // A tun too small for the grain still holds its share of water.
    equipment.SetDouble(EQUIP_TUN_VOLUME, 200);
    EXPECT_NEAR(CalcSpargeStepVolume(recipe, mash, 1, drainOnly), 200, 1e-9);
    mash.SetDouble(MASH_BATCH_SPARGE_PCT, 50);
    EXPECT_NEAR(CalcSpargeStepVolume(recipe, mash, 1, drainOnly), 100, 1e-9);
}
