#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "VLib/core/data/KScopedRecord.h"
#include "Zymora2/recipe/ZYRecipeConversion.h"
#include "Zymora2/recipe/ZYRecipeEquipmentScaling.h"
#include "Zymora2/recipe/ZYRecipeScaling.h"
#include "support/RecipeFixture.h"
#include "support/RecordChecks.h"
#include "support/RecordingErrorSink.h"

// Every way of scaling or converting a recipe, run on recipes that could
// lead a formula astray: whatever it answers, the recipe keeps numbers.
namespace {

class RecipeScalingPaths : public RecipeFiguresFixture {
protected:
    // One scaling or conversion of a recipe, as a command runs it.
    struct Path {
        const char* what;
        bool answers;  // whether the operation says if it succeeded
        std::function<bool(KData& recipe)> run;
    };

    std::vector<Path> Paths() {
        return {
            {"gravity", false, [](KData& r) { return ScaleToTargetGravity(r, 1.060), false; }},
            {"bitterness", true, [](KData& r) { return ScaleHopsToTargetIbu(r, 30); }},
            {"lighter colour", true, [](KData& r) { return AdjustColorToTarget(r, 5); }},
            {"darker colour", true, [](KData& r) { return AdjustColorToTarget(r, 20); }},
            {"reachable colours", true,
             [](KData& r) {
                 double low = 0;
                 double high = 0;
                 return CalcTargetColorRange(r, low, high) && std::isfinite(low) && std::isfinite(high);
             }},
            {"restored targets", true, [](KData& r) { return RestoreRecipeTargets(r, 1.055, 8, 25); }},
            {"equipment, restoring", true, [this](KData& r) { return ScaleRecipeToEquipment(r, TenGallons(r), true); }},
            {"equipment only", true, [this](KData& r) { return ScaleRecipeToEquipment(r, TenGallons(r), false); }},
            {"to extract", true, [this](KData& r) { return Convert(r, RECIPE_EXTRACT, paleExtract); }},
            {"to partial mash", true, [this](KData& r) { return Convert(r, RECIPE_PARTIAL_MASH, paleExtract); }},
            {"to extract and back", true,
             [this](KData& r) {
                 return Convert(r, RECIPE_EXTRACT, paleExtract) && Convert(r, RECIPE_ALL_GRAIN, paleMalt);
             }},
        };
    }

    // R1 with a fermentable weighed in at nothing: light, so that a lighter
    // colour leaves it fixed while the crystal malt gives up extract.
    KData BuildR1WithAnEmptyGrain() {
        KData recipe = BuildR1();
        AddGrain(recipe, "Pilsner Malt", GRAINTYPE_GRAIN, 0, 80, 2);
        return recipe;
    }

private:
    KData TenGallons(const KData& recipe) {
        KData equipment = ProfileOf(recipe);
        equipment.SetDouble(EQUIP_BATCH_SIZE, 1280);
        equipment.SetDouble(EQUIP_BOIL_SIZE, 1664);
        return equipment;
    }
    // Onto a profile like the recipe's own, as the convert page offers it.
    bool Convert(KData& recipe, int type, const KData& grain) {
        KData profile = ProfileOf(recipe);
        return ConvertRecipeType(recipe, type, profile, grain, 72);
    }
    KData paleExtract = AddFermentable("Pale Liquid Extract", GRAINTYPE_EXTRACT, 78, 4);
    KData paleMalt = AddFermentable("Pale Malt", GRAINTYPE_GRAIN, 75, 3);
};

}  // namespace

// A fermentable of 0 oz has no extract to give up when others are lightened;
// dividing by it wrote not-a-number amounts that every later figure read.
TEST_F(RecipeScalingPaths, AnEmptyFermentableLeavesEveryStoredNumberFinite) {
    for (const Path& path : Paths()) {
        SCOPED_TRACE(path.what);
        KData recipe = BuildR1WithAnEmptyGrain();
        path.run(recipe);
        ExpectFiniteRecordTree(recipe);
        EXPECT_TRUE(std::isfinite(recipe.GetDouble(RECIPE_EST_OG)));
        EXPECT_TRUE(std::isfinite(recipe.GetDouble(RECIPE_EST_COLOR)));
    }
    // The colour pass keeps the empty fermentable empty and still lightens.
    KData recipe = BuildR1WithAnEmptyGrain();
    const double color = recipe.GetDouble(RECIPE_EST_COLOR);
    AdjustColorToTarget(recipe, 5);
    EXPECT_EQ(AmountOf(recipe, "Pilsner Malt"), 0);
    EXPECT_LT(recipe.GetDouble(RECIPE_EST_COLOR), color - 1);
    double low = 0;
    double high = 0;
    EXPECT_TRUE(CalcTargetColorRange(recipe, low, high));
    EXPECT_LT(low, high);
}

// Without a batch size there is no volume for any figure: a made-up one
// turned 5 gallons of wort into a gravity of hundreds of thousands.
TEST_F(RecipeScalingPaths, ARecipeWithoutABatchSizeIsRefusedAndKeepsEverything) {
    for (const Path& path : Paths()) {
        SCOPED_TRACE(path.what);
        KData recipe = BuildR1();
        Linked(recipe, RECIPE_EQUIPMENT).SetDouble(EQUIP_BATCH_SIZE, 0);
        recipe.GetDouble(RECIPE_RECALC);
        KScopedRecord before(&db, recipe.Duplicate());
        const bool succeeded = path.run(recipe);
        if (path.answers) {
            EXPECT_FALSE(succeeded);
        }
        ExpectSameRecordTree(*before, recipe);
    }
}

TEST_F(RecipeScalingPaths, TheCommandsSayWhyARecipeWithoutABatchSizeIsNotScaled) {
    KData recipe = BuildR1();
    EXPECT_TRUE(ConfirmBatchSizeToScale(recipe));

    Linked(recipe, RECIPE_EQUIPMENT).SetDouble(EQUIP_BATCH_SIZE, 0);
    ScriptPrompts prompts;
    prompts.Message(wxOK);
    EXPECT_FALSE(ConfirmBatchSizeToScale(recipe));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, GetResText(9150));
    EXPECT_EQ(prompts.Messages()[0].caption, "Message");
    EXPECT_EQ(prompts.Messages()[0].buttons, wxOK);
}
