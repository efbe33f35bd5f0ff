/*
 * Feeds BeerXML text to a recipe on two levels. The first test sends single elements through the
 * recipe's tag hook and checks both the field it writes and whether it claims the tag. The second
 * imports a whole file and checks the recipe, its linked profiles and its ingredient list. Amounts
 * arrive in metric units and are stored in fluid ounces, ounces and degrees Fahrenheit, so the
 * expected values are written as conversions or as their results.
 */
#include <gtest/gtest.h>

#include "Zymora2/records/ZYAge.h"
#include "Zymora2/records/ZYCarb.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/ZYStyle.h"
#include "Zymora2/records/ZYWater.h"
#include "support/ExpectFields.h"
#include "support/PinnedClock.h"
#include "support/RecipeFixture.h"

// BeerXML RECIPE elements: the tags the recipe converts itself, and a whole
// recipe with its profiles and ingredients read as the document reads a file.
namespace {

using RecipeImport = RecipeFixture;

constexpr int64_t kToday = 1718971200;  // 2024-06-21 12:00 UTC

}  // namespace

// All rows run on one recipe in the order listed, so a row can depend on what the one before it
// left. The priming rate is 100 divided by the equivalent: 1.0 gives 100 and 0.5 gives 200. Zero
// and negative equivalents are ignored, so "0" keeps the 50 set up front and "-2" keeps the 200 of
// the row before. Stages are stored less one, rounded and not below 0: "2.95" gives 2, where
// cutting off the fraction would give 1.
TEST_F(RecipeImport, TheHookConvertsTheTagsBeerXmlKeepsInOtherForms) {
    // Month 13 does not exist, so "13/01/2014" falls back to the current day; the pinned clock
    // makes that day predictable.
    PinnedClock clock(kToday);
    KData recipe = NewRecipe();
    recipe.SetDouble(RECIPE_CARB_RATE, 50);
    // Neither all grain nor extract, so the first TYPE row has to change the field to pass.
    recipe.SetInt(RECIPE_TYPE, RECIPE_PARTIAL_MASH);
    const struct {
        const char* tag;
        const char* text;
        // False leaves the tag to the reader even where the hook has already written a field, as
        // the FERMENTATION_STAGES rows show.
        bool consumed;
        int fieldId;
        double expected;  // a date as seconds
    } cases[] = {
        {"BATCH_SIZE", "20", true, RECIPE_BATCH_SIZE, 676.28},
        {"FERMENTATION_STAGES", "3", false, RECIPE_FERMENTATION_TYPE, 2},
        {"FERMENTATION_STAGES", "2.95", false, RECIPE_FERMENTATION_TYPE, 2},
        {"FERMENTATION_STAGES", "1", false, RECIPE_FERMENTATION_TYPE, 0},
        {"FERMENTATION_STAGES", "2", false, RECIPE_FERMENTATION_TYPE, 1},
        {"FERMENTATION_STAGES", "0", false, RECIPE_FERMENTATION_TYPE, 0},
        {"TYPE", "ALL GRAIN", true, RECIPE_TYPE, RECIPE_ALL_GRAIN},
        {"TYPE", "Cider", true, RECIPE_TYPE, RECIPE_ALL_GRAIN},
        {"type", "extract", true, RECIPE_TYPE, RECIPE_EXTRACT},
        {"DATE", "01/13/2014", true, RECIPE_DATE, 1389571200},
        {"DATE", "13/01/2014", true, RECIPE_DATE, kToday},
        {"CARBONATION_TEMP", "20", true, RECIPE_CARB_TEMP, 68},
        {"PRIMARY_TEMP", "18", true, RECIPE_PRIMARY_TEMP, 64.4},
        {"FORCED_CARBONATION", "TRUE", true, RECIPE_CARBONATION_TYPE, CARBTYPE_FORCED},
        {"FORCED_CARBONATION", "no", true, RECIPE_CARBONATION_TYPE, CARBTYPE_PRIMING},
        {"PRIMING_SUGAR_EQUIV", "0", true, RECIPE_CARB_RATE, 50},
        {"PRIMING_SUGAR_EQUIV", "1.0", true, RECIPE_CARB_RATE, 100},
        {"PRIMING_SUGAR_EQUIV", "0.5", true, RECIPE_CARB_RATE, 200},
        {"PRIMING_SUGAR_EQUIV", "-2", true, RECIPE_CARB_RATE, 200},
        {"BOIL_TIME", "90", true, RECIPE_BOIL_TIME, 90},
        {"EFFICIENCY", "68.5", true, RECIPE_EFFICIENCY, 68.5},
        {"VERSION", "7", true, RECIPE_VERSION, 1},
    };
    for (const auto& c : cases) {
        // Several rows share a tag, so the trace gives the text as well.
        SCOPED_TRACE(wxString::Format("%s %s", c.tag, c.text));
        EXPECT_EQ(ImportElement(recipe, c.tag, c.text), c.consumed);
        if (recipe.GetFieldType(c.fieldId) == KT_DATE) {
            wxDateTime date;
            recipe.GetDate(c.fieldId, date);
            // wxDateTime counts in milliseconds, the table in seconds.
            EXPECT_EQ(date.GetValue().GetValue() / 1000, static_cast<int64_t>(c.expected));
        } else if (recipe.GetFieldType(c.fieldId) == KT_INT) {
            EXPECT_EQ(recipe.GetInt(c.fieldId), static_cast<int>(c.expected));
        } else {
            EXPECT_NEAR(recipe.GetDouble(c.fieldId), c.expected, 0.01);
        }
    }
    // Tags it does not convert are left to the reader, lower-cased.
    wxString tag = "TASTE_NOTES";
    // The handler takes the tag by reference and changes it in place, which is why a variable is
    // passed and checked afterwards.
    EXPECT_FALSE(recipe.GetSchema()->tagHandler(recipe, tag, "Good."));
    EXPECT_EQ(tag, "taste_notes");
}

TEST_F(RecipeImport, ABeerXmlRecipeArrivesWithItsProfilesAndIngredients) {
    KData list = ImportBeerXml("recipes.xml", TABLE_RECIPE);
    // Asserted rather than expected, because the next line takes the first item.
    ASSERT_EQ(list.GetItemCount(), 1);
    KData recipe = Item(list, 0);
    ASSERT_EQ(recipe.GetTableId(), TABLE_RECIPE);
    ExpectFields(recipe,
                 {{RECIPE_NAME, "Garden Pale Ale"},
                  {RECIPE_TYPE, RECIPE_ALL_GRAIN},
                  {RECIPE_BREWER, "Kim"},
                  {RECIPE_BATCH_SIZE, 19 * 33.814},  // after the equipment's own 20 l
                  {RECIPE_BOIL_SIZE, 24 * 33.814},
                  {RECIPE_BOIL_TIME, 75.0},
                  {RECIPE_EFFICIENCY, 68.0},
                  {RECIPE_EQUIPMENT_NAME, "Ten Gallon Cooler"},
                  {RECIPE_STYLE_NAME, "American Pale Ale"},
                  {RECIPE_OG_MIN, 1.045},
                  {RECIPE_MASH_NAME, "Single Infusion"},
                  {RECIPE_NOTES, "Dry and bright."},
                  {RECIPE_TASTE_RATING, 41.0},
                  {RECIPE_OG, 1.052},
                  {RECIPE_FG, 1.011},
                  {RECIPE_FERMENTATION_TYPE, AGETYPE_SECONDARY},
                  {RECIPE_PRIMARY_AGE, 7.0},
                  {RECIPE_PRIMARY_TEMP, 66.2},
                  {RECIPE_SECONDARY_AGE, 14.0},
                  {RECIPE_AGE, 21.0},
                  {RECIPE_AGE_TEMP, 50.0},
                  {RECIPE_CARBONATION, 2.4},
                  {RECIPE_CARBONATION_TYPE, CARBTYPE_PRIMING},
                  {RECIPE_PRIMING_SUGAR_NAME, "Corn Sugar"},
                  {RECIPE_CARB_TEMP, 68.0},
                  {RECIPE_CARB_RATE, 80.0}},
                 0.01);
    // The XML form of a date carries the day alone, so no time of day enters the comparison.
    EXPECT_EQ(FieldText(recipe, RECIPE_DATE, KFMT_XML), "2015-06-21");
    EXPECT_EQ(KData(&db, recipe.GetInt(RECIPE_MASH_STEP_LIST)).GetItemCount(), 1);

    const KData ingredients = Ingredients(recipe);
    ASSERT_EQ(ingredients.GetItemCount(), 6);
    // The items keep their order in the list across record types: hop, two grains, misc, yeast,
    // water.
    const int tables[] = {TABLE_HOPS, TABLE_GRAIN, TABLE_GRAIN, TABLE_MISC, TABLE_YEAST, TABLE_WATER};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Item(ingredients, i).GetTableId(), tables[i]) << i;
    // Half a kilogram in ounces, 17.637. The name tells this grain from the other one in the list.
    EXPECT_NEAR(ItemNamed(recipe, "Crystal 40").GetDouble(GRAIN_AMOUNT), 0.5 * 35.274, 0.01);
}
