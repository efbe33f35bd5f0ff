/*
 * Checks the recipe table's schema and those defined beside it: default columns, links, initial
 * values and the settings for import and duplicates. Some tests look at the fixture's ready
 * database. Others define the schemas again in a KDb of their own, because the hook for forms, the
 * version option and a left-out table take effect while DefineSchemas runs. A recipe keeps part of
 * its values in linked profile records, so one test writes on one side of a link and reads on the
 * other.
 */
#include <vector>

#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/recipe/ZYGrainAdj.h"
#include "Zymora2/recipe/ZYRecipeCompanions.h"
#include "Zymora2/records/ZYAge.h"
#include "Zymora2/records/ZYCarb.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYStyle.h"
#include "support/ExpectFields.h"
#include "support/RecipeFixture.h"
#include "support/RecordChecks.h"

// The recipe schema as the document defines it, and the schemas declared
// with it.
namespace {

using RecipeTable = RecipeFixture;

// Takes a copy, so the caller's own column list stays as it is.
std::vector<int> WithFolder(std::vector<int> columns) {
    columns.push_back(RECIPE_FOLDER_PATH);
    return columns;
}

}  // namespace

TEST_F(RecipeTable, CompanionSchemasComeWithTheirListColumns) {
    const std::vector<int> recipeColumns = DefaultColumns(*db.FindSchema(TABLE_RECIPE));
    // Also guards front() and back() below, which must not be called on an empty vector.
    ASSERT_EQ(recipeColumns.size(), 155u);
    EXPECT_EQ(recipeColumns.front(), RECIPE_EQUIPMENT_NAME);
    EXPECT_EQ(recipeColumns.back(), RECIPE_GRAIN_STEEP_TIME);
    const struct {
        int tableId;
        const char* name;
        std::vector<int> columns;
    } schemas[] = {
        {TABLE_INVENTORY,
         "Inventory",
         {COL_ING_NAME, COL_ING_TYPE, COL_INVENTORY_AMOUNT, COL_PRICE, COL_INVENTORY_VALUE, COL_ALPHA, COL_ORIGIN,
          COL_COLOR, COL_TYPE}},
        {TABLE_INGRED_FIELDS,
         "IngredFields",
         {COL_LONG_NAME, COL_ING_TYPE, COL_INVENTORY_AMOUNT, COL_PRICE, COL_COST, COL_ALPHA, COL_ORIGIN, COL_COLOR,
          COL_TYPE, COL_SORT_INDEX, COL_PERCENT, COL_IBU, COL_PHASE_STRING}},
        {TABLE_SEARCH, "Search", WithFolder(recipeColumns)},
    };
    for (const auto& expected : schemas) {
        const KSchema* schema = db.FindSchema(expected.tableId);
        ASSERT_NE(schema, nullptr) << expected.name;
        EXPECT_EQ(schema->GetName(), expected.name);
        // An empty FieldCounts means that these schemas declare no fields of their own and consist
        // of default columns. The search table has the recipe's 155 and the folder path, 156
        // together.
        EXPECT_EQ(CountFields(*schema), FieldCounts{}) << expected.name;
        EXPECT_EQ(DefaultColumns(*schema), expected.columns) << expected.name;
    }
    const KSchema* custom = db.FindSchema(TABLE_CUST_FIELD);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(CountFields(*custom), (FieldCounts{1, 0, 0}));
    EXPECT_EQ(NewRecord(TABLE_CUST_FIELD).GetInt(CUSTFIELD_VALUE), 0);
    EXPECT_EQ(custom->FindFieldByName("value")->id, CUSTFIELD_VALUE);
    EXPECT_EQ(db.FindSchema(TABLE_GRAIN_ADJ)->GetName(), "GrainAdj");
}

// The forms of the editor are attached through the registrar, to each
// schema once its fields exist.
TEST_F(RecipeTable, TheRegistrarGetsGrainAdjThenRecipeWithTheirFieldsDeclared) {
    // Static, so that the hook below can reach it without a capture. It is cleared because a
    // static keeps its contents when the test runs again in the same process.
    static std::vector<int> seen;
    seen.clear();
    KDb other;
    // The outer lambda is called on the spot, so the changed hook is in place before DefineSchemas
    // starts.
    DefineSchemas(&other, [] {
        SchemaDefiners definers = ApplicationSchemaDefiners();
        definers.recipeForms = [](KSchema& schema) {
            seen.push_back(schema.GetTableId());
            // Runs while the database is still being built. If the hook came before the fields
            // were declared, HasField would fail here; a check after DefineSchemas could no longer
            // tell.
            const int lastField = schema.GetTableId() == TABLE_RECIPE ? static_cast<int>(RECIPE_DISPLAY_CARB)
                                                                      : static_cast<int>(GRAINADJ_TOTAL_WEIGHT);
            EXPECT_TRUE(schema.HasField(lastField));
        };
        return definers;
    }());
    // Comparing the whole vector settles the order and also that neither table is reported twice.
    EXPECT_EQ(seen, (std::vector<int>{TABLE_GRAIN_ADJ, TABLE_RECIPE}));
}

TEST_F(RecipeTable, SchemaSettingsMapBeerXmlAndMatchDuplicates) {
    const KSchema& schema = *db.FindSchema(TABLE_RECIPE);
    EXPECT_EQ(db.FindSchemaByName("RECIPE"), &schema);
    EXPECT_NE(schema.tagHandler, nullptr);
    EXPECT_EQ(schema.iconId, TABLE_RECIPE);
    EXPECT_EQ(schema.tipField, COL_TIP_TEXT);
    EXPECT_EQ(schema.matchThreshold, 504000);
    // The links keep their prefixed names, the report aliases take the plain
    // ones, and BeerXML's elements reach the links through tag links.
    const struct {
        int linkId;
        const char* linkName;
        const char* tag;
        int aliasId;
    } links[] = {
        {RECIPE_EQUIPMENT, "F_R_EQUIPMENT", "equipment", RECIPE_REPORT_EQUIPMENT},
        {RECIPE_STYLE, "F_R_STYLE", "style", RECIPE_REPORT_STYLE},
        {RECIPE_MASH, "F_R_MASH", "mash", RECIPE_REPORT_MASH},
    };
    for (const auto& link : links) {
        // One word leads to two fields: as a field name, "equipment" finds the report alias; as a
        // tag, it finds the link. An import that went by field name would land on the alias and
        // miss the profile record.
        EXPECT_EQ(schema.FindField(link.linkId).name, link.linkName);
        EXPECT_EQ(schema.FindTagLink(link.tag), link.linkId);
        EXPECT_EQ(schema.FindFieldByName(link.tag)->id, link.aliasId);
    }
    // BeerXML keeps five separate groups where a recipe has one ingredient list, so five tags
    // share one link.
    for (const char* group : {"hops", "fermentables", "miscs", "yeasts", "waters"})
        EXPECT_EQ(schema.FindTagLink(group), RECIPE_INGREDIENTS) << group;
}

TEST_F(RecipeTable, ANewRecipeStartsAsAFiveGallonBrewWithItsOwnProfiles) {
    KData recipe = NewRecipe();
    // Volumes are in fluid ounces: 640 / 128 = 5 gallons. A measured value of 0 means that there
    // is none yet, which is why RECIPE_OG starts at 0 while the target gravity starts at 1.05.
    ExpectFields(recipe,
                 {{RECIPE_NAME, "New Recipe"},
                  {RECIPE_TYPE, RECIPE_EXTRACT},
                  {RECIPE_OG, 0.0},  // nothing measured yet
                  {RECIPE_FG, 0.0},
                  {RECIPE_CARBONATION, 2.3},
                  {RECIPE_MASH_PH, 5.2},
                  {RECIPE_RUNOFF_PH, 6.0},
                  {RECIPE_GRAIN_STEEP_TEMP, 155.0},
                  {RECIPE_GRAIN_STEEP_TIME, 30},
                  {RECIPE_TARGET_IBU, 20.0},
                  {RECIPE_TARGET_COLOR, 10.0},
                  {RECIPE_TARGET_OG, 1.05},
                  {RECIPE_NEW_EFFICIENCY, 72.0},
                  {RECIPE_MEASURED_VOLUME, 0.0},
                  {RECIPE_FINAL_VOL_MEASURED, 0.0},
                  {RECIPE_BOIL_VOL_MEASURED, 0.0},
                  {RECIPE_NEW_BATCH_SIZE, 640.0},
                  {RECIPE_NEW_BOIL_SIZE, 640.0},
                  {RECIPE_OG_PRIMARY, 0.0},
                  {RECIPE_OG_SECONDARY, 0.0},
                  {RECIPE_RUNNING_GRAVITY, 0.0},
                  {RECIPE_BOIL_GRAV_MEASURED, 0.0},
                  {RECIPE_TASTE_RATING, 30.0},
                  {RECIPE_VERSION, 1.0},
                  {RECIPE_RESTORE_TARGETS, 1}},
                 1e-9);
    EXPECT_EQ(FieldText(recipe, RECIPE_INVENTORY_USED_DATE, KFMT_XML), "1992-02-01");
    // The linked records are made together with the recipe, so code can write through these links
    // at once. The ingredient list exists from the start too, empty but valid.
    for (int link : {RECIPE_EQUIPMENT, RECIPE_STYLE, RECIPE_MASH, RECIPE_CONVERSION_GRAINS, RECIPE_CARBONATION_PROFILE,
                     RECIPE_AGE_PROFILE})
        EXPECT_TRUE(Linked(recipe, link).IsValid()) << link;
    const KData ingredients = Ingredients(recipe);
    EXPECT_TRUE(ingredients.IsList());
    EXPECT_EQ(ingredients.GetInt(K_LIST_TYPE), TABLE_INGREDIENTS);
    EXPECT_EQ(ingredients.GetItemCount(), 0);
}

// Read-through fields read and write the recipe's own profile records, and
// their aliases show them in other units.
TEST_F(RecipeTable, ReadThroughFieldsWriteTheLinkedProfiles) {
    KData recipe = NewRecipe();
    // The value lands in the equipment record. The export alias reads it from there and converts
    // it: 676.28 fl oz x 0.0295735 = 20 litres.
    recipe.SetDouble(RECIPE_BATCH_SIZE, 676.28);
    EXPECT_DOUBLE_EQ(Linked(recipe, RECIPE_EQUIPMENT).GetDouble(EQUIP_BATCH_SIZE), 676.28);
    EXPECT_NEAR(recipe.GetDisplayDouble(RECIPE_EXPORT_BATCH_SIZE), 20, 0.001);  // litres

    recipe.SetText(RECIPE_STYLE_NAME, "Porter");
    EXPECT_EQ(Linked(recipe, RECIPE_STYLE).GetText(STYLE_NAME), "Porter");
    EXPECT_EQ(FieldText(recipe, RECIPE_REPORT_STYLE), "Porter");
    // Here the write goes into the profile and the recipe's alias follows: (68 - 32) x 5 / 9 = 20.
    Linked(recipe, RECIPE_AGE_PROFILE).SetDouble(AGE_PRIMARY_TEMP, 68);
    EXPECT_NEAR(recipe.GetDisplayDouble(RECIPE_EXPORT_PRIMARY_TEMP), 20, 1e-9);  // C
    recipe.SetInt(RECIPE_CARBONATION_TYPE, CARBTYPE_FORCED);
    EXPECT_EQ(Linked(recipe, RECIPE_CARBONATION_PROFILE).GetInt(CARB_TYPE), CARBTYPE_FORCED);
}

TEST_F(RecipeTable, ACopyDifferingOnlyInItsNotesIsADuplicateAnotherNameIsNot) {
    KData recipe = AddToTable(TABLE_RECIPE);
    recipe.SetText(RECIPE_NAME, "Porter");
    recipe.SetText(RECIPE_BREWER, "Kim");
    recipe.SetText(RECIPE_EQUIPMENT_NAME, "Cooler");
    KData copy(&db, recipe.Duplicate());
    copy.SetText(RECIPE_NOTES, "Another try.");
    // FindBestMatch answers with the id of the matching record, or 0 for none. After the rename
    // below, brewer and equipment name still agree, yet that isn't enough for a match.
    EXPECT_EQ(TableList(TABLE_RECIPE).FindBestMatch(copy), recipe.GetId());
    copy.SetText(RECIPE_NAME, "Robust Porter");
    EXPECT_EQ(TableList(TABLE_RECIPE).FindBestMatch(copy), 0);
}

TEST_F(RecipeTable, RecipesCarryAVersionOnlyWhenVersionsAreOnAtDefinition) {
    for (int versions : {0, 1}) {
        options.SetInt(OPT_RECIPE_VERSIONS, versions);
        KDb other;
        DefineSchemas(&other, ApplicationSchemaDefiners());
        // Turned round after the definition to show that the schema keeps the earlier choice: with
        // versions on, versionField stays RECIPE_VERSION although the option now says 0.
        options.SetInt(OPT_RECIPE_VERSIONS, 1 - versions);  // later changes do not count
        EXPECT_EQ(other.FindSchema(TABLE_RECIPE)->versionField, versions ? RECIPE_VERSION : 0);
    }
}

// Without a profile table its link and the fields read through it are not
// declared, and reading them gives nothing.
TEST_F(RecipeTable, WithoutALinkedTableItsFieldsAreLeftOut) {
    KDb other;
    SchemaDefiners definers = ApplicationSchemaDefiners();
    // Must be cleared before DefineSchemas: null leaves the age table out, and with it the
    // recipe's link and the fields read through that link.
    definers.age = nullptr;
    DefineSchemas(&other, definers);
    const KSchema& schema = *other.FindSchema(TABLE_RECIPE);
    for (int field : {RECIPE_AGE_PROFILE, RECIPE_PRIMARY_AGE, RECIPE_DISPLAY_PRIMARY_TEMP})
        EXPECT_FALSE(schema.HasField(field)) << field;
    // The carbonation table is still defined, so its fields remain; the loss is confined to the
    // age profile.
    EXPECT_TRUE(schema.HasField(RECIPE_CARB_NAME));
    KData recipe(&other, other.NewRecord(TABLE_RECIPE));
    EXPECT_EQ(recipe.GetDouble(RECIPE_PRIMARY_AGE), 0);
}
