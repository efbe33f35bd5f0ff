/*
 * Compares a recipe's alcohol and calorie figures, estimated and measured, with known values, and
 * checks that they follow the volume unit and the gravities entered.
 */
#include <gtest/gtest.h>

#include "VLib/core/text/VUnits.h"
#include "Zymora2/recipe/ZYRecipeAlcohol.h"
#include "support/ExpectFigures.h"
#include "support/RecipeFixture.h"

// Alcohol and calories of a recipe, estimated and measured.
using RecipeAlcohol = RecipeFiguresFixture;

TEST_F(RecipeAlcohol, R1sEstimatedAlcoholAndCalories) {
    KData recipe = BuildR1();
    ExpectFigures({
        {"est_abv", recipe.GetDouble(RECIPE_EST_ABV), 5.3749},
        {"est_abw", recipe.GetDouble(RECIPE_EST_ABW), 4.2241},
        {"est_calories", recipe.GetDouble(RECIPE_EST_CALORIES), 182.651},
    });
    wxString label;
    recipe.GetUnitsLabel(RECIPE_EST_CALORIES, label);
    EXPECT_EQ(label, "kcal/12oz");
    EXPECT_EQ(FieldText(recipe, RECIPE_EST_ABV, KFMT_UNITS), "5.4 %");

    // Each read renews the label for the volume unit shown.
    options.SetInt(OPT_UNIT_VOLUME, UNIT_L);
    // Twelve US fluid ounces are about 0.35488 litres, so 182.651 / 0.35488 gives roughly 514.68
    // per litre. This read has to come before the label is fetched again.
    EXPECT_NEAR(recipe.GetDouble(RECIPE_EST_CALORIES), 514.68, 0.01);
    recipe.GetUnitsLabel(RECIPE_EST_CALORIES, label);
    EXPECT_EQ(label, "kcal/l");
}

TEST_F(RecipeAlcohol, AMeasuredFinalGravityAboveTheOriginalHasNoAlcohol) {
    KData recipe = BuildR1();
    // The gravity rises by 0.002, which would make the alcohol negative; it is held at zero, while
    // the remaining extract still counts as calories.
    recipe.SetDouble(RECIPE_OG, 1.010);
    recipe.SetDouble(RECIPE_FG, 1.012);
    ExpectFigures({
        {"abv", recipe.GetDouble(RECIPE_ABV), 0, 1e-12},
        {"abw", recipe.GetDouble(RECIPE_ABW), 0, 1e-12},
        {"calories from extract only", recipe.GetDouble(RECIPE_CALORIES), 41.674},
    });
    // The measured figures follow the measured gravities, not the estimates.
    recipe.SetDouble(RECIPE_OG, 1.0545818);
    recipe.SetDouble(RECIPE_FG, 1.0136450);
    EXPECT_NEAR(recipe.GetDouble(RECIPE_ABV), recipe.GetDouble(RECIPE_EST_ABV), 1e-4);
    EXPECT_NEAR(recipe.GetDouble(RECIPE_CALORIES), 182.651, 0.02);
}
