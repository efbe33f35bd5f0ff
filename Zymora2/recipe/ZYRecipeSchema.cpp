/*
 * Builds the schema of the recipe table: its import tag links, duplicate-match weights, list
 * columns, tip and version fields, and then its field groups. DefineRecipeTable is the entry
 * point. It has the companion schemas defined first, creates one KSchema for recipes, and passes
 * that same pointer through DeclareRecipeSettings and the Declare calls, each of which changes the
 * object in place. Control goes out to the optional registrar twice, once with the grain
 * adjustment schema and once with the recipe schema after its last declaration. RecipeListColumns
 * holds the column ids in static storage, which the settings step hands over as a bare pointer.
 */
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYGrainAdj.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeCompanions.h"
#include "Zymora2/recipe/ZYRecipeDeclare.h"
#include "Zymora2/recipe/ZYRecipeImport.h"
#include "Zymora2/recipe/ZYRecipeReport.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

// Name, type, batch, boil, equipment and mash make the threshold; each other
// field equal adds a little. The brewer counts twice.
constexpr int kMatchThreshold = 504000;

}  // namespace

// Answers the recipe's column ids in a fixed order, closed by a 0. The 0 is part of the vector, so
// size() is one more than the number of columns, and a caller that walks the vector has to stop at
// the 0 or skip it. A new column goes anywhere before that last entry; an id placed after it would
// lie beyond the end mark.
const std::vector<int>& RecipeListColumns() {
    // Static, so the list is built once, on the first call, and its storage stays at the same
    // address until the program ends. A plain local vector would be gone on return, leaving both
    // the reference and the pointer taken from data() dangling.
    static const std::vector<int> columns = {RECIPE_EQUIPMENT_NAME,
                                             RECIPE_BATCH_SIZE,
                                             RECIPE_STYLE_NAME,
                                             RECIPE_MASH_NAME,
                                             RECIPE_EFFICIENCY,
                                             RECIPE_BOIL_SIZE,
                                             RECIPE_CALC_BOIL,
                                             RECIPE_ABV_RANGE,
                                             RECIPE_BOIL_TIME,
                                             RECIPE_OG_RANGE,
                                             RECIPE_FG_RANGE,
                                             RECIPE_COLOR_RANGE,
                                             RECIPE_CARB_RANGE,
                                             RECIPE_IBU_RANGE,
                                             RECIPE_NAME,
                                             RECIPE_BREWER,
                                             RECIPE_ASST_BREWER,
                                             RECIPE_EST_COLOR,
                                             RECIPE_DATE,
                                             RECIPE_EST_OG,
                                             RECIPE_EST_FG,
                                             RECIPE_OG,
                                             RECIPE_FG,
                                             RECIPE_PRE_BOIL_OG,
                                             RECIPE_OG_PRIMARY,
                                             RECIPE_OG_SECONDARY,
                                             RECIPE_BOIL_VOL_MEASURED,
                                             RECIPE_BOIL_GRAV_MEASURED,
                                             RECIPE_NOTES,
                                             RECIPE_TASTE_RATING,
                                             RECIPE_TASTE_NOTES,
                                             RECIPE_TYPE,
                                             RECIPE_CARBONATION,
                                             RECIPE_TARGET_IBU,
                                             RECIPE_MEASURED_VOLUME,
                                             RECIPE_ACTUAL_EFFICIENCY,
                                             RECIPE_CARB_NAME,
                                             RECIPE_CARBONATION_PROFILE,
                                             RECIPE_CARB_AMOUNT,
                                             RECIPE_FINAL_VOL_MEASURED,
                                             RECIPE_EST_OG_PLATO,
                                             RECIPE_EST_FG_PLATO,
                                             RECIPE_OG_PLATO,
                                             RECIPE_FG_PLATO,
                                             RECIPE_IBU_GARETZ,
                                             RECIPE_IBU_TINSETH,
                                             RECIPE_IBU_RAGER,
                                             RECIPE_VERSION,
                                             RECIPE_GRAIN_WEIGHT,
                                             RECIPE_TOTAL_HOPS,
                                             RECIPE_TOTAL_COST,
                                             RECIPE_MASH_GRAIN_WEIGHT,
                                             RECIPE_MASH_TOTAL_WATER,
                                             RECIPE_IBU,
                                             RECIPE_CALORIES,
                                             RECIPE_STYLE_DESCRIPTION,
                                             RECIPE_STYLE_INGREDIENTS,
                                             RECIPE_EST_CALORIES,
                                             RECIPE_EST_ABV,
                                             RECIPE_ABV,
                                             RECIPE_BITTERNESS_RATIO,
                                             RECIPE_EST_ABW,
                                             RECIPE_ABW,
                                             RECIPE_OG_MIN,
                                             RECIPE_OG_MAX,
                                             RECIPE_IBU_MIN,
                                             RECIPE_IBU_MAX,
                                             RECIPE_COLOR_MIN,
                                             RECIPE_COLOR_MAX,
                                             RECIPE_ABV_MIN,
                                             RECIPE_ABV_MAX,
                                             RECIPE_AAU,
                                             RECIPE_SPARGE_VOLUME,
                                             RECIPE_MASH_PH,
                                             RECIPE_RUNOFF_PH,
                                             RECIPE_TUN_DEADSPACE,
                                             RECIPE_TOP_UP_KETTLE,
                                             RECIPE_TOP_UP,
                                             RECIPE_BOTTLING_VOLUME,
                                             RECIPE_DISPLAY_CARB,
                                             RECIPE_MASH_NOTES,
                                             RECIPE_BOIL_OFF,
                                             RECIPE_EVAP_RATE,
                                             RECIPE_COOL_PCT,
                                             RECIPE_COOL_LOSS,
                                             RECIPE_TRUB_LOSS,
                                             RECIPE_FERMENTER_LOSS,
                                             RECIPE_MASH_EFFICIENCY,
                                             RECIPE_EST_MASH_EFFICIENCY,
                                             RECIPE_AGE_NAME,
                                             RECIPE_PRIMARY_AGE,
                                             RECIPE_SECONDARY_AGE,
                                             RECIPE_TERTIARY_AGE,
                                             RECIPE_PRIMARY_TEMP,
                                             RECIPE_SECONDARY_TEMP,
                                             RECIPE_TERTIARY_TEMP,
                                             RECIPE_AGE,
                                             RECIPE_AGE_TEMP,
                                             RECIPE_PRIMARY_END_TEMP,
                                             RECIPE_SECONDARY_END_TEMP,
                                             RECIPE_TERTIARY_END_TEMP,
                                             RECIPE_FERMENTATION_TYPE,
                                             RECIPE_FERMENTATION_STAGES,
                                             RECIPE_AGE_NOTES,
                                             RECIPE_CARB_TEMP,
                                             RECIPE_CARBONATION_TYPE,
                                             RECIPE_CARB_RATE,
                                             RECIPE_CARB_NOTES,
                                             RECIPE_PRIMING_SUGAR_NAME,
                                             RECIPE_PRIMING_SUGAR_EQUIV,
                                             RECIPE_KEG_PRIMING_FACTOR,
                                             RECIPE_FORCED_CARBONATION,
                                             RECIPE_CARBONATION_USED,
                                             RECIPE_SECONDARY_DATE,
                                             RECIPE_TERTIARY_DATE,
                                             RECIPE_BOTTLING_DATE,
                                             RECIPE_END_DATE,
                                             RECIPE_GRAIN_TEMP,
                                             RECIPE_TUN_TEMP,
                                             RECIPE_EQUIP_ADJUST,
                                             RECIPE_SPARGE_TEMP,
                                             RECIPE_TUN_VOL_NEEDED,
                                             RECIPE_TUN_VOL,
                                             RECIPE_BOIL_TEMP,
                                             RECIPE_RUNNING_GRAVITY,
                                             RECIPE_TUN_MASS,
                                             RECIPE_TUN_HC,
                                             RECIPE_ADD_STARTER_VOLUME,
                                             RECIPE_TOTAL_WATER,
                                             RECIPE_MASH_WATER_AVAILABLE,
                                             RECIPE_POST_BOIL_VOLUME,
                                             RECIPE_CELLS_NEEDED,
                                             RECIPE_CELLS_NO_STARTER,
                                             RECIPE_CELLS_WITH_STARTER,
                                             RECIPE_STARTER_SIZE,
                                             RECIPE_STIR_PLATE,
                                             RECIPE_PACKS_NO_STARTER,
                                             RECIPE_PACKS_STARTER,
                                             RECIPE_RECOMMENDED_STARTER_SIZE,
                                             RECIPE_DRY_YEAST_PACKS,
                                             RECIPE_YEAST_HYDRATION,
                                             RECIPE_YEAST_STARTER,
                                             RECIPE_YEAST_INNOCULATION,
                                             RECIPE_BIAB,
                                             RECIPE_GRAIN_ABSORB,
                                             RECIPE_SPARGE_STEPS,
                                             RECIPE_BATCH_SPARGE,
                                             RECIPE_REAL_EXTRACT,
                                             RECIPE_APPARENT_ATTENUATION,
                                             RECIPE_REAL_ATTENUATION,
                                             RECIPE_ADJUST_MASH_FOR_DEADSPACE,
                                             RECIPE_STYLE_DISPLAY_NUMBER,
                                             RECIPE_STYLE_GUIDE,
                                             RECIPE_GRAIN_STEEP_TEMP,
                                             RECIPE_GRAIN_STEEP_TIME,
                                             0};
    // Every call returns the same object. It is const because a push_back could move the storage
    // and invalidate a pointer that was handed out earlier.
    return columns;
}

// Sets what belongs to the table as a whole rather than to one field. It runs before any field has
// been declared, so everything here refers to fields by their id alone; nothing in this function
// may look up a field's declaration in the schema. The schema must already be tied to its
// database, because the first statement goes through GetDb().
void DeclareRecipeSettings(KSchema* recipe) {
    // The schema was constructed under the name "Recipe"; this registers a second name for it in
    // the database. "RECIPE" is the element name BeerXML uses for a recipe record, so both
    // spellings lead to the same schema.
    recipe->GetDb()->AddSchemaName(recipe, "RECIPE");
    // Only stores the function; nothing is imported while the table is being defined. The handler
    // is set on this schema alone, so the companion schemas are not affected by it.
    recipe->tagHandler = ImportRecipeXmlField;
    // These three tags go one to one to a link field of their own. The five ingredient groups in
    // the loop below go many to one: hops, fermentables, miscs, yeasts and waters all name
    // RECIPE_INGREDIENTS, so a recipe has a single mixed list, and code that needs one kind has to
    // tell the items apart by their table id.
    recipe->AddTagLink(RECIPE_EQUIPMENT, "equipment");
    recipe->AddTagLink(RECIPE_STYLE, "style");
    recipe->AddTagLink(RECIPE_MASH, "mash");
    // The reader follows only stored links: BeerXML's ingredient groups reach
    // the ingredient list by tag links, their report aliases being no links.
    for (const char* group : {"hops", "fermentables", "miscs", "yeasts", "waters"})
        recipe->AddTagLink(RECIPE_INGREDIENTS, group);
    // The first six weights add up to 256000 + 128000 + 64000 + 32000 + 16000 + 8000 = 504000,
    // exactly kMatchThreshold. The smaller ones add up to 11000, with both brewer entries counted.
    // Two recipes that differ in equipment can therefore reach at most 488000 + 11000 = 499000 and
    // stay below the threshold, while a different mash leaves 496000, which the small weights can
    // raise to 507000. Whoever changes a weight or adds a field has to work out these sums again,
    // as the threshold is a separate constant.
    SetMatchKey(recipe,
                {{RECIPE_NAME, 256000},
                 {RECIPE_TYPE, 128000},
                 {RECIPE_BATCH_SIZE, 64000},
                 {RECIPE_BOIL_SIZE, 32000},
                 {RECIPE_EQUIPMENT_NAME, 16000},
                 {RECIPE_MASH_NAME, 8000},
                 {RECIPE_BOIL_TIME, 2000},
                 {RECIPE_CARB_NAME, 1000},
                 {RECIPE_BREWER, 1000},
                 {RECIPE_CALC_BOIL, 1000},
                 {RECIPE_BREWER, 1000},
                 {RECIPE_EST_COLOR, 1000},
                 {RECIPE_NOTES, 1000},
                 {RECIPE_OG, 1000},
                 {RECIPE_FG, 1000},
                 {RECIPE_BOIL_VOL_MEASURED, 1000}},
                kMatchThreshold);
    // Only a pointer is passed, without a length, so the closing 0 is the one thing that tells
    // where the columns end. The vector's static storage keeps the pointer good for as long as the
    // schema may hold it.
    recipe->SetColumns(RecipeListColumns().data());
    // The tip is taken from a field of the record, named here by id, so its text can differ from
    // recipe to recipe.
    recipe->tipField = RECIPE_TIP_TEXT;
    // Read once: switching versions on takes effect at the next start.
    if (VOptionInt(OPT_RECIPE_VERSIONS) != 0)
        recipe->versionField = RECIPE_VERSION;
    // The table id doubles as the icon id, so renumbering TABLE_RECIPE also changes which icon is
    // asked for.
    recipe->iconId = TABLE_RECIPE;
}

// Defines everything the recipe table needs in one database. An empty registrar is allowed: both
// calls to it are skipped and the schemas are built just the same. Nothing is returned, so a
// caller that wants to work on the schemas does so through the registrar.
void DefineRecipeTable(KDb* db, RecipeFormRegistrar registrar) {
    // The companion tables come before the recipe, so they already exist in the database when the
    // recipe's own fields are declared. Keep new companions in this block, ahead of the recipe
    // schema.
    DefineInventorySchema(db);
    DefineIngredFieldsSchema(db);
    DefineCustFieldSchema(db);
    DefineSearchSchema(db);
    // The one companion whose schema pointer is kept, because the registrar has to receive it.
    KSchema* grainAdj = DefineGrainAdjSchema(db);
    // This first call happens before the recipe schema is created. A registrar that handles both
    // tables must tell them apart by the schema it is given and cannot count on finding the recipe
    // table yet.
    if (registrar)
        registrar(*grainAdj);

    // The schema gets its database and table id at construction, which DeclareRecipeSettings
    // depends on. It is not deleted here, since it has to outlive this function.
    auto* recipe = new KSchema(db, TABLE_RECIPE, "Recipe");
    DeclareRecipeSettings(recipe);
    // From here on each call adds one group of fields to the same schema. A new group belongs
    // between this line and the registrar call, or the registrar would see a recipe without it.
    DeclareRecipeStoredFields(recipe);
    DeclareRecipeReadThroughFields(recipe);
    DeclareRecipeRecalcFields(recipe);
    DeclareRecipeTotalFields(recipe);
    DeclareRecipeGravityFields(recipe);
    DeclareRecipeColorFields(recipe);
    DeclareRecipeBitternessFields(recipe);
    DeclareRecipeVolumeFields(recipe);
    DeclareRecipeCarbonationFields(recipe);
    DeclareRecipeYeastFields(recipe);
    DeclareRecipeAlcoholFields(recipe);
    DeclareRecipeDateFields(recipe);
    DeclareRecipeTextFields(recipe);
    DeclareRecipeBrewDayFields(recipe);
    DeclareRecipeScalingFields(recipe);
    DeclareRecipeReportFields(recipe);
    // Aliases follow the field groups, so the fields declared by the calls above are already in
    // the schema at this point.
    DeclareRecipeAliases(recipe);
    AttachRecipeReportWriters(recipe);
    // Last on purpose: the registrar receives the recipe schema with its settings, fields, aliases
    // and report writers in place. Anything added to the schema after this call would go unnoticed
    // by it.
    if (registrar)
        registrar(*recipe);
}
