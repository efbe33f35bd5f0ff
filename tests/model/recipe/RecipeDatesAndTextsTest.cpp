/*
 * Checks the dates a recipe derives from its brew day and age profile, the wrapped tooltip text,
 * and the brewer's details it reads from the options. The fixture links fractional stage lengths
 * to one recipe, and the tests vary the number of stages or write texts before reading the
 * calculated fields. AddAgeDays is also called directly with negative, huge and NaN ages.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Zymora2/recipe/ZYRecipeDates.h"
#include "Zymora2/records/ZYAge.h"
#include "support/RecipeFixture.h"

// The fermentation calendar, the tooltip and the brewer's data of a recipe.
namespace {

class RecipeDatesAndTexts : public RecipeFiguresFixture {
protected:
    RecipeDatesAndTexts() {
        recipe = NewRecipe();
        recipe.SetDate(RECIPE_DATE, brewDay);
        age = Linked(recipe, RECIPE_AGE_PROFILE);
        age.SetDouble(AGE_PRIMARY_DAYS, 6.95);
        age.SetDouble(AGE_SECONDARY_DAYS, 10);
        age.SetDouble(AGE_TERTIARY_DAYS, 4.5);
        age.SetDouble(AGE_AGEING_DAYS, 30);
    }
    wxDateTime Date(int fieldId) {
        wxDateTime date;
        recipe.GetDate(fieldId, date);
        return date;
    }
    // A wxDateSpan moves the calendar date and keeps the time of day, even across a change of the
    // clocks, so the dates can be compared exactly.
    wxDateTime DaysAfterBrewDay(int days) { return brewDay + wxDateSpan::Days(days); }

    const wxDateTime brewDay{15, wxDateTime::Mar, 2024, 9, 30};
    KData recipe;
    KData age;
};

}  // namespace

TEST_F(RecipeDatesAndTexts, EachStageAddsItsWholeDaysWhenItIsBrewed) {
    const struct {
        int type;
        int stages;
        int secondary, tertiary, bottling, end;  // days after the brew day
    } cases[] = {
        {0, 1, 7, 7, 7, 37}, {1, 2, 7, 17, 17, 47}, {2, 3, 7, 17, 21, 51},  // 4.5 + 0.1 counts 4 days
    };
    // Each length gains 0.1 and loses its fraction: 6.95 counts 7 days. A stage that is not brewed
    // adds nothing, so three stages bottle on day 7 + 10 + 4 = 21 and end 30 days later, on day
    // 51.
    for (const auto& c : cases) {
        age.SetInt(AGE_TYPE, c.type);
        EXPECT_EQ(recipe.GetInt(RECIPE_FERMENTATION_STAGES), c.stages);
        EXPECT_EQ(Date(RECIPE_SECONDARY_DATE), DaysAfterBrewDay(c.secondary)) << c.stages;
        EXPECT_EQ(Date(RECIPE_TERTIARY_DATE), DaysAfterBrewDay(c.tertiary)) << c.stages;
        EXPECT_EQ(Date(RECIPE_BOTTLING_DATE), DaysAfterBrewDay(c.bottling)) << c.stages;
        EXPECT_EQ(Date(RECIPE_END_DATE), DaysAfterBrewDay(c.end)) << c.stages;
    }
    EXPECT_EQ(recipe.GetSchema()->FindFieldByName("number_fermentation_stages")->id, RECIPE_FERMENTATION_STAGES);
}

TEST_F(RecipeDatesAndTexts, AgesBeyondTheCalendarAreHeldNotCastOutOfRange) {
    // The fraction is cut towards zero, not rounded down: -0.95 + 0.1 gives 0 days and -2 + 0.1
    // gives -1.
    EXPECT_EQ(AddAgeDays(brewDay, -0.95), brewDay);
    EXPECT_EQ(AddAgeDays(brewDay, -2), brewDay - wxDateSpan::Days(1));
    // Converting such a value to an integer is undefined in C++, so it has to be limited first.
    for (double days : {1e300, -1e300, std::nan("")})
        EXPECT_TRUE(AddAgeDays(brewDay, days).IsValid()) << days;
}

TEST_F(RecipeDatesAndTexts, TheTooltipShowsNameTypeAndTastingNotes) {
    recipe.SetText(RECIPE_NAME, "Session Bitter");
    recipe.SetInt(RECIPE_TYPE, RECIPE_ALL_GRAIN);
    recipe.SetText(RECIPE_TASTE_NOTES,
                   "Bready malt with a firm, earthy bitterness and a dry finish that invites "
                   "another pint.");
    // The notes break at a space, which is dropped: the first line has 48 characters and would
    // have 52 with the next word.
    EXPECT_EQ(recipe.GetText(RECIPE_TIP_TEXT).ToStdString(),
              "Session Bitter (All Grain)\nBready malt with a firm, earthy bitterness and a\n"
              "dry finish that invites another pint.");

    // Set after the recipe was built: its fields read the options at the time of the call.
    options.SetText(OPT_BREWER_CLUB, "Malt Society");
    options.SetText(OPT_BREWER_ADDRESS, "1 Mash Lane");
    options.SetText(OPT_BREWER_PHONE, "555-0100");
    options.SetText(OPT_BREWER_EMAIL, "brewer@example.org");
    EXPECT_EQ(recipe.GetText(RECIPE_CLUB), "Malt Society");
    EXPECT_EQ(recipe.GetText(RECIPE_ADDRESS), "1 Mash Lane");
    EXPECT_EQ(recipe.GetText(RECIPE_PHONE), "555-0100");
    EXPECT_EQ(recipe.GetText(RECIPE_EMAIL), "brewer@example.org");
}
