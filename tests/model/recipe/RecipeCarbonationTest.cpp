/*
 * Checks the carbonation amount with its unit, the primer's strength factor and the method text
 * that a recipe works out from its linked carbonation profile. The fixture builds one bottling
 * recipe and keeps a handle on its profile, so a test changes the profile or a unit option and
 * then reads the recipe's calculated fields again. The expected texts hold the unit, so they
 * follow the unit options as well as the recipe.
 */
#include <gtest/gtest.h>

#include "VLib/core/text/VUnits.h"
#include "Zymora2/recipe/ZYRecipeCarbonation.h"
#include "Zymora2/records/ZYCarb.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "support/RecipeFixture.h"

// The carbonation figures of a recipe.
namespace {

constexpr double kOneLitre = 33.814;  // fl oz

class RecipeCarbonation : public RecipeFiguresFixture {
protected:
    // R1 bottling 641.81 fl oz: a 1 l starter counted, 32 fl oz lost in the
    // fermenter; 2.3 volumes at 68 F.
    RecipeCarbonation() {
        // The 641.81 fl oz are the batch of 640 plus 33.814 of starter less 32 of fermenter loss.
        recipe = BuildR1();
        recipe.SetDouble(RECIPE_STARTER_SIZE, kOneLitre);
        recipe.SetInt(RECIPE_ADD_STARTER_VOLUME, 1);
        Linked(recipe, RECIPE_EQUIPMENT).SetDouble(EQUIP_FERMENTER_LOSS, 32);
        recipe.SetDouble(RECIPE_CARBONATION, 2.3);
        profile = Linked(recipe, RECIPE_CARBONATION_PROFILE);
        profile.SetDouble(CARB_TEMPERATURE, 68);
        profile.SetText(CARB_PRIMER_NAME, "Corn Sugar");
    }
    // The profile handle writes to the record the recipe is linked to, so the next read of a
    // recipe field uses the new type and rate.
    void SetProfile(int type, double rate) {
        profile.SetInt(CARB_TYPE, type);
        profile.SetDouble(CARB_RATE, rate);
    }

    KData recipe;
    KData profile;
};

}  // namespace

TEST_F(RecipeCarbonation, TheAmountIsPrimerWeightOrKegPressureWithItsUnit) {
    const struct {
        const char* what;
        int type;
        double rate;
        const char* amount;
        double equiv;
        const char* forced;
    } cases[] = {
        {"bottles, corn sugar", CARBTYPE_PRIMING, 100, "3.87 oz", 1, "FALSE"},
        {"keg primed with corn sugar", CARBTYPE_KEG_PRIMING, 100, "1.93 oz", 1, "FALSE"},
        {"bottles, a primer of half strength", CARBTYPE_PRIMING, 50, "7.73 oz", 2, "FALSE"},
        {"no strength given", CARBTYPE_PRIMING, 0, "3.87 oz", 100, "FALSE"},
        {"a strength below nothing", CARBTYPE_PRIMING, -50, "3.87 oz", 100, "FALSE"},
        {"keg under CO2", CARBTYPE_FORCED, 100, "24.51 PSI", 1, "TRUE"},
    };
    // The strength factor is 100 / rate: a rate of 50 gives 2, and 3.866 oz becomes 7.73. A rate
    // of 0 or less gives a factor of 100, yet the amount stays that of full strength. A primed keg
    // takes half, 3.866 x 0.5 = 1.93 oz.
    for (const auto& c : cases) {
        SetProfile(c.type, c.rate);
        EXPECT_EQ(recipe.GetText(RECIPE_CARB_AMOUNT), c.amount) << c.what;
        EXPECT_NEAR(recipe.GetDouble(RECIPE_PRIMING_SUGAR_EQUIV), c.equiv, 1e-12) << c.what;
        EXPECT_EQ(recipe.GetText(RECIPE_FORCED_CARBONATION), c.forced) << c.what;
        EXPECT_EQ(recipe.GetDouble(RECIPE_KEG_PRIMING_FACTOR), 0.5);
    }
    SetProfile(CARBTYPE_PRIMING, 100);
    EXPECT_NEAR(RecipePrimerWeight(recipe), 3.866, 0.001);
    options.SetInt(OPT_UNIT_HOP_WEIGHT, UNIT_G);
    EXPECT_EQ(recipe.GetText(RECIPE_CARB_AMOUNT), "109.60 g");

    SetProfile(CARBTYPE_FORCED, 100);
    recipe.SetDouble(RECIPE_CARBONATION, 2.5);
    profile.SetDouble(CARB_TEMPERATURE, 38);
    EXPECT_EQ(recipe.GetText(RECIPE_CARB_AMOUNT), "11.25 PSI");
    EXPECT_EQ(RecipePrimerWeight(recipe), 0);
    // The pressure is converted before it is rounded: 11.25 x 6.895 would show 77.57, not 77.54.
    options.SetInt(OPT_UNIT_PRESSURE, UNIT_KPA);
    EXPECT_EQ(recipe.GetText(RECIPE_CARB_AMOUNT), "77.54 KPA");
}

TEST_F(RecipeCarbonation, TheMethodTextNamesThePrimer) {
    const struct {
        int type;
        wxString text;
    } cases[] = {
        {CARBTYPE_PRIMING, GetResText(6775) + " Corn Sugar"},
        {CARBTYPE_FORCED, GetResText(6774)},
        {CARBTYPE_KEG_PRIMING, GetResText(6776) + " Corn Sugar"},
        {7, ""},
    };
    // A type outside the known three, such as 7, gives an empty text.
    for (const auto& c : cases) {
        profile.SetInt(CARB_TYPE, c.type);
        EXPECT_EQ(recipe.GetText(RECIPE_CARBONATION_USED), c.text) << c.type;
    }
    EXPECT_EQ(recipe.GetSchema()->FindFieldByName("display_carbonation")->id, RECIPE_CARBONATION_USED);
}

TEST_F(RecipeCarbonation, WithoutAProfileThereIsNoAmountAndTheTypeReadsAsBottles) {
    // The link is cleared as well, so the recipe does not point at a deleted record.
    profile.Delete();
    recipe.SetInt(RECIPE_CARBONATION_PROFILE, 0);
    EXPECT_EQ(recipe.GetText(RECIPE_CARB_AMOUNT), "");
    EXPECT_EQ(RecipePrimerWeight(recipe), 0);
    EXPECT_EQ(recipe.GetText(RECIPE_FORCED_CARBONATION), "FALSE");
    // The primer's name is empty here but the space before it stays.
    EXPECT_EQ(recipe.GetText(RECIPE_CARBONATION_USED), GetResText(6775) + " ");
}
