/*
 * Moves recipes onto other equipment profiles and checks the amounts, the sizes and the linked
 * profile afterwards. ScaleIngredientsToEquipment changes the amounts by the ratios of batch size
 * and efficiency; ScaleRecipeToEquipment can also bring gravity, colour and bitterness back to
 * their old values. Both return false and leave the recipe as it was when it has no batch size to
 * form a ratio from.
 */
#include <vector>

#include <gtest/gtest.h>

#include "Zymora2/recipe/ZYRecipeEquipmentScaling.h"
#include "support/ExpectFigures.h"
#include "support/RecipeFixture.h"
#include "support/RecordingErrorSink.h"

// Moving a recipe onto another equipment profile.
namespace {

class RecipeEquipmentScaling : public RecipeFiguresFixture {
protected:
    // A profile of its own: batch, boil and trub in fl oz, efficiency in %.
    KData NewProfile(const wxString& name, double batch, double boil, double trub, double efficiency) {
        KData equipment = NewRecord(TABLE_EQUIPMENT);
        equipment.SetText(EQUIP_NAME, name);
        // Turned off so that the boil size given here is the one the recipe reads back, such as
        // 1664 for the ten gallon profile.
        equipment.SetInt(EQUIP_CALC_BOIL_VOLUME, 0);
        equipment.SetDouble(EQUIP_BATCH_SIZE, batch);
        equipment.SetDouble(EQUIP_BOIL_SIZE, boil);
        equipment.SetDouble(EQUIP_TRUB_CHILLER_LOSS, trub);
        equipment.SetDouble(EQUIP_BREWHOUSE_EFFICIENCY, efficiency);
        equipment.SetDouble(EQUIP_BOIL_TIME, 60);
        equipment.SetDouble(EQUIP_HOP_UTILIZATION, 100);
        return equipment;
    }
};

}  // namespace

TEST_F(RecipeEquipmentScaling, ADoubleBatchAtHigherEfficiency) {
    const KData profile = NewProfile("Ten Gallons", 1280, 1664, 128, 80);
    for (bool restore : {false, true}) {
        SCOPED_TRACE(restore ? "restored" : "scaled only");
        // Built anew for each pass, since scaling an already scaled recipe would give a ratio of
        // 1.
        KData recipe = BuildR1();
        // Taken before scaling, as these fields follow the amounts and the equipment.
        const double og = recipe.GetDouble(RECIPE_EST_OG);
        const double color = recipe.GetDouble(RECIPE_EST_COLOR);
        const double ibu = recipe.GetDouble(RECIPE_IBU);
        ASSERT_TRUE(ScaleRecipeToEquipment(recipe, profile, restore));

        EXPECT_EQ(Linked(recipe, RECIPE_EQUIPMENT).GetText(EQUIP_NAME), "Ten Gallons");
        EXPECT_EQ(recipe.GetDouble(RECIPE_BATCH_SIZE), 1280);
        EXPECT_EQ(recipe.GetDouble(RECIPE_BOIL_SIZE), 1664);
        EXPECT_EQ(recipe.GetDouble(RECIPE_EFFICIENCY), 80);
        // Only the plain scaling has amounts that follow from the ratios, such as crystal at 16 x
        // 2 x 72 / 80 = 28.8 oz. Restoring adjusts them further, so that pass compares the figures
        // instead.
        if (!restore) {
            // Grains x 2 x 72 / 80; everything else follows the batch only.
            ExpectFigures({
                {"pale", AmountOf(recipe, kR1Pale), 288},
                {"crystal", AmountOf(recipe, kR1Crystal), 28.8},
                {"hop", AmountOf(recipe, kR1Hop), 2},
                {"yeast packages", AmountOf(recipe, kR1Yeast), 2},
            });
        } else {
            ExpectFigures({
                {"est_og", recipe.GetDouble(RECIPE_EST_OG), og, 0.0005},
                {"est_color", recipe.GetDouble(RECIPE_EST_COLOR), color, 0.049},
                {"ibu", recipe.GetDouble(RECIPE_IBU), ibu, 0.05},
            });
        }
    }
}

TEST_F(RecipeEquipmentScaling, EfficiencyAloneChangesNoAmountOfAnExtractRecipe) {
    KData recipe = NewR1Base();
    recipe.SetInt(RECIPE_TYPE, RECIPE_EXTRACT);
    AddGrain(recipe, "Light Dry Extract", GRAINTYPE_DRY_EXTRACT, 96, 95, 4);
    AddR1Crystal(recipe);
    AddR1Hop(recipe);
    const std::vector<double> before = Amounts(recipe);
    // The batch stays at 640 and only the efficiency rises from 72 to 80. In an Extract recipe
    // that touches neither the extract nor the crystal malt, though the recipe does take over the
    // new efficiency.
    ASSERT_TRUE(ScaleIngredientsToEquipment(recipe, NewProfile("Better Kettle", 640, 832, 64, 80)));
    EXPECT_EQ(Amounts(recipe), before);
    EXPECT_EQ(recipe.GetDouble(RECIPE_EFFICIENCY), 80);

    // In an All Grain recipe the grains give way to the better efficiency.
    KData allGrain = BuildR1();
    ASSERT_TRUE(ScaleIngredientsToEquipment(allGrain, NewProfile("Better Kettle", 640, 832, 64, 80)));
    // 160 oz x 72 / 80 = 144. The hop follows the batch size alone and keeps its 1 oz.
    EXPECT_NEAR(AmountOf(allGrain, kR1Pale), 144, 1e-9);
    EXPECT_EQ(AmountOf(allGrain, kR1Hop), 1);
}

TEST_F(RecipeEquipmentScaling, TheSameSizesOnAnotherProfileReplaceOnlyTheProfile) {
    KData recipe = BuildR1();
    const std::vector<double> before = Amounts(recipe);
    // Batch and efficiency equal the recipe's own, so the factor is 640 / 640 x 72 / 72 = 1. The
    // trub loss of 32 shows that the profile's other values still come over.
    ASSERT_TRUE(ScaleRecipeToEquipment(recipe, NewProfile("Same Sizes", 640, 832, 32, 72), false));
    EXPECT_EQ(Amounts(recipe), before);
    EXPECT_EQ(Linked(recipe, RECIPE_EQUIPMENT).GetText(EQUIP_NAME), "Same Sizes");
    EXPECT_EQ(recipe.GetDouble(RECIPE_TRUB_LOSS), 32);
}

// A recipe without a batch size has no ratio: scaling it would multiply
// every amount by hundreds of thousands.
TEST_F(RecipeEquipmentScaling, ARecipeWithoutABatchSizeIsRefused) {
    KData recipe = BuildR1();
    // The recipe reads its batch size from the linked equipment, so setting it there is enough.
    Linked(recipe, RECIPE_EQUIPMENT).SetDouble(EQUIP_BATCH_SIZE, 0);
    const std::vector<double> before = Amounts(recipe);
    const KData profile = NewProfile("Ten Gallons", 1280, 1664, 128, 80);
    EXPECT_FALSE(ScaleRecipeToEquipment(recipe, profile, true));
    EXPECT_FALSE(ScaleIngredientsToEquipment(recipe, profile));
    EXPECT_EQ(Amounts(recipe), before);
    EXPECT_EQ(recipe.GetDouble(RECIPE_BATCH_SIZE), 0);
    // The refusal comes before the profile is replaced, so a caller that gets false still has the
    // old equipment linked.
    EXPECT_NE(Linked(recipe, RECIPE_EQUIPMENT).GetText(EQUIP_NAME), "Ten Gallons");
}
