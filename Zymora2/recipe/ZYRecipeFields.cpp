// The recipe's stored fields, links, read-through fields and aliases.
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/brewing/Zymora.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYRecipeDeclare.h"
#include "Zymora2/recipe/ZYRecipeMeasured.h"
#include "Zymora2/recipe/ZYStyleChecks.h"
#include "Zymora2/recipe/ZYTunVolumeCheck.h"
#include "Zymora2/records/ZYAge.h"
#include "Zymora2/records/ZYCarb.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYStyle.h"

namespace {

// Keys of texts kept in the resources, so the wording can change without touching the code. The
// numbers must go on matching the resources, or another text would be shown. TEXT_NEW_RECIPE gives
// the default name of a recipe, and the other three label the brewing types.
enum RecipeText : int {
    TEXT_NEW_RECIPE = 6715,
    TEXT_EXTRACT = 6716,
    TEXT_PARTIAL_MASH = 6717,
    TEXT_ALL_GRAIN = 6718,
};

// The editor's commands behind the small buttons beside the profile names.
enum ProfileButton : int {
    // Style and conversion grain have one command each; the other four profiles have a second,
    // held by the _2 value. DeclareRecipeReadThroughFields attaches them from the table rows,
    // where 0 means no button, so a command can't have the number 0.
    BUTTON_STYLE = 7461,
    BUTTON_EQUIPMENT = 7462,
    BUTTON_EQUIPMENT_2 = 8973,
    BUTTON_MASH = 7463,
    BUTTON_MASH_2 = 8974,
    BUTTON_CONVERSION_GRAIN = 7473,
    BUTTON_CARBONATION = 7481,
    BUTTON_CARBONATION_2 = 8975,
    BUTTON_AGE = 7484,
    BUTTON_AGE_2 = 8976,
};

// Five US gallons of 128 fl oz each: 5 x 128 = 640. The default is given in this unit, and the
// unit option passed beside it concerns what the user sees.
constexpr double kFiveGallons = 640;  // fl oz
// The wxDateTime constructor takes day, month and year in this order, and its day parameter has
// the library's own small integer type, hence the type of this constant. If the date is changed, a
// record that already holds it no longer matches the default.
const wxDateTime::wxDateTime_t kNeverDay = 1;
const int kNeverYear = 1992;  // 1 February 1992: the inventory was never used

// A link is declared only when its target table is: without it the fields
// read through it are left out too.
void AddLinkTo(KSchema* schema, int id, int tableId) {
    // FindSchema has to find the target at this moment, so the linked tables must be declared
    // before the recipe. A skipped link is not reported: it shows only in HasField being false for
    // the link, then for the fields read through it, and then for the aliases of those fields.
    if (KSchema* target = schema->GetDb()->FindSchema(tableId))
        schema->AddLink(id, target, 0);
}

// Creates the field first, because the units, flags and icon callback are attached to it by id.
// The default is a specific gravity such as 1.05, not degrees Plato. It serves a gravity the
// brewer aims at; measured ones go through AddMeasuredGravity.
void AddGravityRes(KSchema* schema, int id, double defaultValue, int flags = 0) {
    schema->AddDoubleRes(id, defaultValue);
    SetGravityUnits(schema, id);
    schema->AddFlags(id, flags);
    schema->SetIconCallback(id, Zymora::CheckGravity);
}

// A height of -1 is the same mark for a size not given that the read-through table uses. The
// brewer's name passes a width alone, while the notes pass both, 520 by 96.
void AddMemoRes(KSchema* schema, int id, int width, int height = -1) {
    schema->AddMemoRes(id);
    schema->SetControlSize(id, width, height);
}

// Gives the recipe's type and the type to convert to the same set of values, so that the two can
// be compared. Text ids and plain names pair up by position. Keep their order in step with the
// RecipeType constants, since other code compares the stored number with them, as the scaling does
// with RECIPE_EXTRACT.
void AddTypeChoice(KSchema* schema, int id) {
    AddResChoice(schema, id, {TEXT_EXTRACT, TEXT_PARTIAL_MASH, TEXT_ALL_GRAIN},
                 {"Extract", "Partial Mash", "All Grain"});
}

// What the brewer writes down and measures.
void DeclareLogFields(KSchema* schema) {
    AddMemoRes(schema, RECIPE_BREWER, 216);
    AddMemoRes(schema, RECIPE_ASST_BREWER, 280);
    schema->AddDateRes(RECIPE_DATE);
    schema->AddDateRes(RECIPE_INVENTORY_USED_DATE);
    // Has to come after the call that creates the field. The brew day above is given no default
    // here.
    schema->SetDefaultDate(RECIPE_INVENTORY_USED_DATE, wxDateTime(kNeverDay, wxDateTime::Feb, kNeverYear));
    schema->AddMemoRes(RECIPE_FOLDER_PATH);
    AddMeasuredVolume(schema, RECIPE_MEASURED_VOLUME, OPT_UNIT_VOLUME, 0);
    // Shares the unit option of the measured volume but adds KF_UNITS, the flag that the display
    // aliases carry to show a value with its unit.
    AddMeasuredVolume(schema, RECIPE_FINAL_VOL_MEASURED, OPT_UNIT_VOLUME, KF_UNITS);
    // Two whole numbers for the mash and two for the boil, starting at 0. As stored fields they
    // belong to the recipe, not to a window that shows them.
    for (int timer : {RECIPE_MASH_TIMER, RECIPE_BOIL_TIMER, RECIPE_MASH_NEXT_STEP_TIME, RECIPE_BOIL_NEXT_STEP_TIME})
        schema->AddIntRes(timer, 0);
    // AddBlob takes the name as an argument, so GetResName fetches what the calls ending in Res
    // look up by id. Width and height are separate fields that nothing here ties to the picture,
    // so code that replaces it must keep all three in agreement.
    schema->AddBlob(RECIPE_IMAGE, GetResName(RECIPE_IMAGE), 0, nullptr);
    schema->AddIntRes(RECIPE_IMAGE_WIDTH, 0);
    schema->AddIntRes(RECIPE_IMAGE_HEIGHT, 0);
}

// The calls follow the order of the record, which is why gravities, volumes and tasting notes are
// mixed. Regrouping them by kind would move fields within the record.
void DeclareMeasuredFields(KSchema* schema) {
    AddMeasuredGravity(schema, RECIPE_OG, 0);
    AddMeasuredGravity(schema, RECIPE_FG, 0);
    AddMeasuredGravity(schema, RECIPE_OG_PRIMARY, KF_UNITS);
    AddMeasuredGravity(schema, RECIPE_OG_SECONDARY, KF_UNITS);
    AddMeasuredVolume(schema, RECIPE_BOIL_VOL_MEASURED, OPT_UNIT_VOLUME, KF_UNITS);
    AddMeasuredGravity(schema, RECIPE_BOIL_GRAV_MEASURED, 0);
    AddMemoRes(schema, RECIPE_NOTES, 520, 96);
    schema->AddDoubleRes(RECIPE_TASTE_RATING, 30);
    schema->SetDecimals(RECIPE_TASTE_RATING, 1);
    AddMemoRes(schema, RECIPE_TASTE_NOTES, 400, 128);
    schema->AddDoubleRes(RECIPE_CARBONATION, 2.3);
    schema->SetDecimals(RECIPE_CARBONATION, 1);
    schema->SetIconCallback(RECIPE_CARBONATION, Zymora::CheckStyleCarbonation);
    schema->AddDoubleRes(RECIPE_MASH_PH, 5.2);
    AddLabelledDoubleRes(schema, RECIPE_RUNOFF_PH, 6, "pH", 1);
    schema->AddFlags(RECIPE_RUNOFF_PH, KF_UNITS);
    AddMeasuredGravity(schema, RECIPE_RUNNING_GRAVITY, KF_UNITS);
    schema->AddIntRes(RECIPE_GRAIN_STEEP_TIME, 30);
    // 155 can only be Fahrenheit, about 68 C, for steeping grain. A default is therefore written
    // in the stored unit, whatever unit the user has chosen to see.
    schema->AddDoubleRes(RECIPE_GRAIN_STEEP_TEMP, 155);
    SetTemperatureUnits(schema, RECIPE_GRAIN_STEEP_TEMP);
    schema->AddBool(RECIPE_ADD_STARTER_VOLUME, 0);
    // With one decimal a new recipe shows 1.0, and a small revision can become 1.1.
    schema->AddDoubleRes(RECIPE_VERSION, 1);
    schema->SetDecimals(RECIPE_VERSION, 1);
    schema->AddDoubleRes(RECIPE_STARTER_SIZE, 0);
    // The starter has a unit option of its own, so it can be shown in a smaller unit than the
    // batch.
    SetVolumeUnits(schema, RECIPE_STARTER_SIZE, OPT_UNIT_STARTER_VOLUME);
    schema->AddBool(RECIPE_STIR_PLATE, 0);
}

// The targets of scaling and adjusting.
void DeclareTargetFields(KSchema* schema) {
    // The three new values for batch, boil and efficiency are read-only, like the type to convert
    // to, while the target bitterness, colour and gravity below are not. The flag is added in a
    // second call because AddVolumeRes is given only the default and the unit option.
    AddVolumeRes(schema, RECIPE_NEW_BATCH_SIZE, kFiveGallons, OPT_UNIT_VOLUME);
    schema->AddFlags(RECIPE_NEW_BATCH_SIZE, KF_READONLY);
    AddVolumeRes(schema, RECIPE_NEW_BOIL_SIZE, kFiveGallons, OPT_UNIT_VOLUME);
    schema->AddFlags(RECIPE_NEW_BOIL_SIZE, KF_READONLY);
    AddLabelledDoubleRes(schema, RECIPE_NEW_EFFICIENCY, 72, "%", 2);
    schema->AddFlags(RECIPE_NEW_EFFICIENCY, KF_READONLY);
    // The targets start from constants, not from the recipe's own estimates, so they say nothing
    // about the recipe until something sets them. Bitterness and colour carry a style check as
    // their icon callback, and the target gravity gets the general gravity check from
    // AddGravityRes.
    schema->AddDoubleRes(RECIPE_TARGET_IBU, 20);
    schema->SetDecimals(RECIPE_TARGET_IBU, 1);
    schema->SetIconCallback(RECIPE_TARGET_IBU, Zymora::CheckStyleIbu);
    schema->AddDoubleRes(RECIPE_TARGET_COLOR, 10);
    SetColorUnits(schema, RECIPE_TARGET_COLOR);
    schema->SetIconCallback(RECIPE_TARGET_COLOR, Zymora::CheckStyleColor);
    schema->AddTextRes(RECIPE_COLOR_ADJUST_MESSAGE, 80);
    AddGravityRes(schema, RECIPE_TARGET_OG, 1.05);
    schema->AddBool(RECIPE_RESTORE_TARGETS, 1);
}

// One row of the table below: field `id` of the recipe shows field `targetId` of the record that
// `linkId` points to. Asking for RECIPE_BATCH_SIZE follows RECIPE_EQUIPMENT and gives that
// record's EQUIP_BATCH_SIZE, so the recipe holds no second copy that could drift from its profile.
// The rows fill the members by position and all of them are int, so members that change places
// would still compile and silently give wrong fields.
struct ReadThrough {
    int id;
    int linkId;
    int targetId;
    // Short rows stop after `targetId` and take these defaults. A row that needs only flags must
    // still write -1, -1 for the size, as the grain temperature does.
    int width = -1;
    int height = -1;
    int flags = 0;
    // 0 stands for no button. The two are tested separately, so neither depends on the other being
    // set.
    int button = 0;
    int button2 = 0;
};

// In record order; names come from the resources.
const ReadThrough kReadThroughs[] = {
    {RECIPE_BATCH_SIZE, RECIPE_EQUIPMENT, EQUIP_BATCH_SIZE},
    {RECIPE_EQUIPMENT_NAME, RECIPE_EQUIPMENT, EQUIP_NAME, 216, -1, 0, BUTTON_EQUIPMENT, BUTTON_EQUIPMENT_2},
    {RECIPE_ADJUST_MASH_FOR_DEADSPACE, RECIPE_EQUIPMENT, EQUIP_ADJ_TUN_DEADSPACE},
    {RECIPE_MASH_NOTES, RECIPE_MASH, MASH_NOTES, 216},
    {RECIPE_BATCH_SPARGE, RECIPE_MASH, MASH_BATCH_SPARGE},
    {RECIPE_MASH_STEP_LIST, RECIPE_MASH, MASH_STEPS},
    {RECIPE_EFFICIENCY, RECIPE_EQUIPMENT, EQUIP_BREWHOUSE_EFFICIENCY},
    {RECIPE_BOIL_SIZE, RECIPE_EQUIPMENT, EQUIP_BOIL_SIZE},
    {RECIPE_CALC_BOIL, RECIPE_EQUIPMENT, EQUIP_CALC_BOIL_VOLUME},
    {RECIPE_BOIL_TIME, RECIPE_EQUIPMENT, EQUIP_BOIL_TIME},
    {RECIPE_TOP_UP_KETTLE, RECIPE_EQUIPMENT, EQUIP_TOP_UP_KETTLE},
    {RECIPE_TUN_DEADSPACE, RECIPE_EQUIPMENT, EQUIP_LAUTER_DEADSPACE},
    {RECIPE_BOIL_OFF, RECIPE_EQUIPMENT, EQUIP_BOIL_OFF},
    {RECIPE_EVAP_RATE, RECIPE_EQUIPMENT, EQUIP_EVAP_RATE},
    {RECIPE_COOL_LOSS, RECIPE_EQUIPMENT, EQUIP_COOL_LOSS},
    {RECIPE_COOL_PCT, RECIPE_EQUIPMENT, EQUIP_COOLING_LOSS_PCT},
    {RECIPE_TRUB_LOSS, RECIPE_EQUIPMENT, EQUIP_TRUB_CHILLER_LOSS},
    {RECIPE_TOP_UP, RECIPE_EQUIPMENT, EQUIP_TOP_UP_WATER},
    {RECIPE_TUN_VOL, RECIPE_EQUIPMENT, EQUIP_TUN_VOLUME},
    {RECIPE_TUN_MASS, RECIPE_EQUIPMENT, EQUIP_TUN_WEIGHT},
    {RECIPE_TUN_HC, RECIPE_EQUIPMENT, EQUIP_TUN_SPECIFIC_HEAT},
    {RECIPE_FERMENTER_LOSS, RECIPE_EQUIPMENT, EQUIP_FERMENTER_LOSS},
    {RECIPE_STYLE_NAME, RECIPE_STYLE, STYLE_NAME, 288, -1, 0, BUTTON_STYLE},
    {RECIPE_STYLE_DISPLAY_NUMBER, RECIPE_STYLE, STYLE_DISPLAY_CAT_NUM},
    {RECIPE_STYLE_NUMBER, RECIPE_STYLE, STYLE_CATEGORY_NUMBER},
    {RECIPE_STYLE_LETTER, RECIPE_STYLE, STYLE_LETTER},
    {RECIPE_STYLE_GUIDE, RECIPE_STYLE, STYLE_GUIDE},
    {RECIPE_MASH_NAME, RECIPE_MASH, MASH_NAME, 288, -1, 0, BUTTON_MASH, BUTTON_MASH_2},
    {RECIPE_CARB_NAME, RECIPE_CARBONATION_PROFILE, CARB_NAME, 288, -1, 0, BUTTON_CARBONATION, BUTTON_CARBONATION_2},
    {RECIPE_AGE_NAME, RECIPE_AGE_PROFILE, AGE_NAME, 288, -1, 0, BUTTON_AGE, BUTTON_AGE_2},
    {RECIPE_CONVERSION_GRAIN_NAME, RECIPE_CONVERSION_GRAINS, GRAIN_NAME, 320, -1, 0, BUTTON_CONVERSION_GRAIN},
    {RECIPE_OG_RANGE, RECIPE_STYLE, STYLE_OG_RANGE, 120},
    {RECIPE_FG_RANGE, RECIPE_STYLE, STYLE_FG_RANGE, 120},
    {RECIPE_COLOR_RANGE, RECIPE_STYLE, STYLE_COLOR_RANGE, 120},
    {RECIPE_IBU_RANGE, RECIPE_STYLE, STYLE_IBU_RANGE, 120},
    {RECIPE_ABV_RANGE, RECIPE_STYLE, STYLE_ABV_RANGE, 120},
    {RECIPE_CARB_RANGE, RECIPE_STYLE, STYLE_CARB_RANGE, 120},
    {RECIPE_STYLE_DESCRIPTION, RECIPE_STYLE, STYLE_NOTES, 320, 53},
    {RECIPE_STYLE_INGREDIENTS, RECIPE_STYLE, STYLE_INGREDIENTS, 320, 53},
    {RECIPE_GRAIN_TEMP, RECIPE_MASH, MASH_GRAIN_TEMP, -1, -1, KF_UNITS},
    {RECIPE_SPARGE_TEMP, RECIPE_MASH, MASH_SPARGE_TEMP, -1, -1, KF_UNITS},
    {RECIPE_TUN_TEMP, RECIPE_MASH, MASH_TUN_TEMP, -1, -1, KF_UNITS},
    {RECIPE_TUN_VOL_NEEDED, RECIPE_MASH, MASH_TUN_VOL_NEEDED, -1, -1, KF_UNITS},
    {RECIPE_BOIL_TEMP, RECIPE_MASH, MASH_BOIL_TEMP, -1, -1, KF_UNITS},
    {RECIPE_EQUIP_ADJUST, RECIPE_MASH, MASH_EQUIP_ADJUST},
    {RECIPE_MASH_GRAIN_WEIGHT, RECIPE_MASH, MASH_GRAIN_WEIGHT, -1, -1, KF_UNITS},
    {RECIPE_MASH_TOTAL_WATER, RECIPE_MASH, MASH_TOTAL_INFUSION_VOLUME, -1, -1, KF_UNITS},
    {RECIPE_BIAB, RECIPE_MASH, MASH_BIAB},
    {RECIPE_CARB_MIN, RECIPE_STYLE, STYLE_CARB_MIN},
    {RECIPE_CARB_MAX, RECIPE_STYLE, STYLE_CARB_MAX},
    {RECIPE_OG_MIN, RECIPE_STYLE, STYLE_OG_MIN},
    {RECIPE_OG_MAX, RECIPE_STYLE, STYLE_OG_MAX},
    {RECIPE_IBU_MIN, RECIPE_STYLE, STYLE_IBU_MIN},
    {RECIPE_IBU_MAX, RECIPE_STYLE, STYLE_IBU_MAX},
    {RECIPE_COLOR_MIN, RECIPE_STYLE, STYLE_COLOR_MIN},
    {RECIPE_COLOR_MAX, RECIPE_STYLE, STYLE_COLOR_MAX},
    {RECIPE_ABV_MIN, RECIPE_STYLE, STYLE_ABV_MIN},
    {RECIPE_ABV_MAX, RECIPE_STYLE, STYLE_ABV_MAX},
    {RECIPE_PRIMARY_AGE, RECIPE_AGE_PROFILE, AGE_PRIMARY_DAYS},
    {RECIPE_SECONDARY_AGE, RECIPE_AGE_PROFILE, AGE_SECONDARY_DAYS},
    {RECIPE_TERTIARY_AGE, RECIPE_AGE_PROFILE, AGE_TERTIARY_DAYS},
    {RECIPE_PRIMARY_TEMP, RECIPE_AGE_PROFILE, AGE_PRIMARY_TEMP},
    {RECIPE_PRIMARY_END_TEMP, RECIPE_AGE_PROFILE, AGE_PRIMARY_END_TEMP},
    {RECIPE_SECONDARY_TEMP, RECIPE_AGE_PROFILE, AGE_SECONDARY_TEMP},
    {RECIPE_SECONDARY_END_TEMP, RECIPE_AGE_PROFILE, AGE_SECONDARY_END_TEMP},
    {RECIPE_TERTIARY_TEMP, RECIPE_AGE_PROFILE, AGE_TERTIARY_TEMP},
    {RECIPE_TERTIARY_END_TEMP, RECIPE_AGE_PROFILE, AGE_TERTIARY_END_TEMP},
    {RECIPE_AGE, RECIPE_AGE_PROFILE, AGE_AGEING_DAYS},
    {RECIPE_AGE_TEMP, RECIPE_AGE_PROFILE, AGE_AGEING_START_TEMP},
    {RECIPE_AGE_END_TEMP, RECIPE_AGE_PROFILE, AGE_AGEING_END_TEMP},
    {RECIPE_FERMENTATION_TYPE, RECIPE_AGE_PROFILE, AGE_TYPE},
    {RECIPE_AGE_NOTES, RECIPE_AGE_PROFILE, AGE_NOTES},
    {RECIPE_CARB_TEMP, RECIPE_CARBONATION_PROFILE, CARB_TEMPERATURE},
    {RECIPE_CARBONATION_TYPE, RECIPE_CARBONATION_PROFILE, CARB_TYPE},
    {RECIPE_CARB_RATE, RECIPE_CARBONATION_PROFILE, CARB_RATE},
    {RECIPE_CARB_NOTES, RECIPE_CARBONATION_PROFILE, CARB_NOTES},
    {RECIPE_PRIMING_SUGAR_NAME, RECIPE_CARBONATION_PROFILE, CARB_PRIMER_NAME},
};

// One row of the alias table: a further field with its own id and name that shows the value of
// `sourceId` in another form. A batch of 640 fl oz reads as about 18.9 under "batch_size", which
// is fixed to litres, and in the user's unit under "display_batch_size". Several rows share
// RECIPE_INGREDIENTS, such as "hops" and "yeasts"; as aliases they all name the same whole list,
// and picking out a part of it is left to the report writers attached later.
struct Alias {
    int id;
    // Must match the BeerXML element or the report tag letter for letter. Renaming one breaks
    // exchange with existing files and templates.
    const char* name;
    // May be a stored field, such as RECIPE_OG, or a read-through one, such as RECIPE_BOIL_SIZE,
    // so both kinds must be declared before the aliases.
    int sourceId;
    // The exported sizes and Plato gravities are read-only, but the exported temperatures have no
    // flag.
    int flags;
    // 0 leaves the choice to the user's settings; a UNIT_ value fixes the unit whatever those
    // settings are.
    int displayUnit;
};

// BeerXML export writes litres, C and Plato whatever the user shows; report
// templates show the user's units with their labels.
const Alias kAliases[] = {
    {RECIPE_EXPORT_BATCH_SIZE, "batch_size", RECIPE_BATCH_SIZE, KF_READONLY, UNIT_L},
    {RECIPE_EXPORT_BOIL_SIZE, "boil_size", RECIPE_BOIL_SIZE, KF_READONLY, UNIT_L},
    {RECIPE_DISPLAY_BATCH_SIZE, "display_batch_size", RECIPE_BATCH_SIZE, KF_UNITS, 0},
    {RECIPE_DISPLAY_BOIL_SIZE, "display_boil_size", RECIPE_BOIL_SIZE, KF_UNITS, 0},
    {RECIPE_DISPLAY_OG, "display_og", RECIPE_OG, KF_UNITS, 0},
    {RECIPE_DISPLAY_FG, "display_fg", RECIPE_FG, KF_UNITS, 0},
    {RECIPE_DISPLAY_PRIMARY_TEMP, "display_primary_temp", RECIPE_PRIMARY_TEMP, KF_UNITS, 0},
    {RECIPE_DISPLAY_SECONDARY_TEMP, "display_secondary_temp", RECIPE_SECONDARY_TEMP, KF_UNITS, 0},
    {RECIPE_DISPLAY_TERTIARY_TEMP, "display_tertiary_temp", RECIPE_TERTIARY_TEMP, KF_UNITS, 0},
    {RECIPE_DISPLAY_PRIMARY_END_TEMP, "display_primary_end_temp", RECIPE_PRIMARY_END_TEMP, KF_UNITS, 0},
    {RECIPE_DISPLAY_SECONDARY_END_TEMP, "display_secondary_end_temp", RECIPE_SECONDARY_END_TEMP, KF_UNITS, 0},
    {RECIPE_DISPLAY_TERTIARY_END_TEMP, "display_tertiary_end_temp", RECIPE_TERTIARY_END_TEMP, KF_UNITS, 0},
    {RECIPE_DISPLAY_AGE_TEMP, "display_age_temp", RECIPE_AGE_TEMP, KF_UNITS, 0},
    {RECIPE_DISPLAY_CARB_TEMP, "display_carb_temp", RECIPE_CARB_TEMP, KF_UNITS, 0},
    {RECIPE_DISPLAY_CARB, "display_carb", RECIPE_CARBONATION, KF_UNITS, 0},
    {RECIPE_OG_PLATO, "og_plato", RECIPE_OG, KF_UNITS | KF_READONLY, UNIT_PLATO},
    {RECIPE_FG_PLATO, "fg_plato", RECIPE_FG, KF_UNITS | KF_READONLY, UNIT_PLATO},
    {RECIPE_EXPORT_PRIMARY_TEMP, "primary_temp", RECIPE_PRIMARY_TEMP, 0, UNIT_C},
    {RECIPE_EXPORT_PRIMARY_END_TEMP, "primary_end_temp", RECIPE_PRIMARY_END_TEMP, 0, UNIT_C},
    {RECIPE_EXPORT_SECONDARY_TEMP, "secondary_temp", RECIPE_SECONDARY_TEMP, 0, UNIT_C},
    {RECIPE_EXPORT_SECONDARY_END_TEMP, "secondary_end_temp", RECIPE_SECONDARY_END_TEMP, 0, UNIT_C},
    {RECIPE_EXPORT_TERTIARY_TEMP, "tertiary_temp", RECIPE_TERTIARY_TEMP, 0, UNIT_C},
    {RECIPE_EXPORT_TERTIARY_END_TEMP, "tertiary_end_temp", RECIPE_TERTIARY_END_TEMP, 0, UNIT_C},
    {RECIPE_EXPORT_AGE_TEMP, "age_temp", RECIPE_AGE_TEMP, 0, UNIT_C},
    {RECIPE_EXPORT_AGE_END_TEMP, "age_end_temp", RECIPE_AGE_END_TEMP, 0, UNIT_C},
    {RECIPE_EXPORT_CARB_TEMP, "carbonation_temp", RECIPE_CARB_TEMP, 0, UNIT_C},
    {RECIPE_REPORT_HOPS, "hops", RECIPE_INGREDIENTS, 0, 0},
    {RECIPE_REPORT_MISCS, "miscs", RECIPE_INGREDIENTS, 0, 0},
    {RECIPE_REPORT_FERMENTABLES, "fermentables", RECIPE_INGREDIENTS, 0, 0},
    {RECIPE_REPORT_WATERS, "waters", RECIPE_INGREDIENTS, 0, 0},
    {RECIPE_REPORT_YEASTS, "yeasts", RECIPE_INGREDIENTS, 0, 0},
    {RECIPE_REPORT_EQUIPMENT, "equipment", RECIPE_EQUIPMENT_NAME, 0, 0},
    {RECIPE_REPORT_STYLE, "style", RECIPE_STYLE_NAME, 0, 0},
    {RECIPE_REPORT_MASH, "mash", RECIPE_MASH_NAME, 0, 0},
    {RECIPE_REPORT_MASH_STEPS, "mash_steps", RECIPE_MASH_NAME, 0, 0},
    {RECIPE_STAGE_MASH, "mash_ingredients", RECIPE_INGREDIENTS, 0, 0},
    {RECIPE_STAGE_STEEP, "steep_ingredients", RECIPE_INGREDIENTS, 0, 0},
    {RECIPE_STAGE_BOIL, "boil_ingredients", RECIPE_INGREDIENTS, 0, 0},
    {RECIPE_STAGE_STEEP_HOPS, "steep_hops", RECIPE_INGREDIENTS, 0, 0},
    {RECIPE_STAGE_PRIMARY, "primary_ingredients", RECIPE_INGREDIENTS, 0, 0},
    {RECIPE_STAGE_SECONDARY, "secondary_ingredients", RECIPE_INGREDIENTS, 0, 0},
    {RECIPE_STAGE_BOTTLING, "bottling_ingredients", RECIPE_INGREDIENTS, 0, 0},
    {RECIPE_STAGE_FERMENT, "ferment_ingredients", RECIPE_INGREDIENTS, 0, 0},
    {RECIPE_STAGE_WATER_PREP, "water_prep", RECIPE_INGREDIENTS, 0, 0},
    {RECIPE_STAGE_FIRST_WORT_HOPS, "first_wort_hops", RECIPE_INGREDIENTS, 0, 0},
};

}  // namespace

// Must run before the read-through fields and the aliases, which look for the links and fields
// declared here and leave out what they don't find. The calls, including those inside the helpers,
// set the order of the record, so a new field has to be put at the place it is to hold.
void DeclareRecipeStoredFields(KSchema* schema) {
    // The name first: a record's first field is its title.
    schema->AddMemoRes(RECIPE_NAME, GetResText(TEXT_NEW_RECIPE));
    schema->SetControlSize(RECIPE_NAME, 216, -1);
    // Much of the recipe hangs on this link: without an equipment table there is no batch size,
    // boil size or efficiency field, and the "batch_size" and "boil_size" aliases disappear with
    // them.
    AddLinkTo(schema, RECIPE_EQUIPMENT, TABLE_EQUIPMENT);
    AddLinkTo(schema, RECIPE_STYLE, TABLE_STYLE);
    AddLinkTo(schema, RECIPE_MASH, TABLE_MASH);
    DeclareLogFields(schema);
    // Points to the same table as the fermentables, but to a single record: the grain or extract
    // used when the recipe is converted. Only its name is read through to the recipe.
    AddLinkTo(schema, RECIPE_CONVERSION_GRAINS, TABLE_GRAIN);
    AddLinkTo(schema, RECIPE_CARBONATION_PROFILE, TABLE_CARBONATION);
    AddLinkTo(schema, RECIPE_AGE_PROFILE, TABLE_AGE);
    // Unlike the links, the list is added without asking whether its table is declared. Its items
    // come from more than one table, so code that walks the list must check an item's table id
    // before using fields of one kind, as the equipment scaling does for grains.
    schema->AddList(RECIPE_INGREDIENTS, GetResName(RECIPE_INGREDIENTS), TABLE_INGREDIENTS);
    schema->SetControlSize(RECIPE_INGREDIENTS, 720, 240);
    AddTypeChoice(schema, RECIPE_TYPE);
    AddTypeChoice(schema, RECIPE_CONVERT_TO_TYPE);
    // Added afterwards because AddTypeChoice serves both fields and the recipe's own type must not
    // get the flag.
    schema->AddFlags(RECIPE_CONVERT_TO_TYPE, KF_READONLY);
    schema->AddBool(RECIPE_SPARE_FLAG, 0);
    DeclareMeasuredFields(schema);
    DeclareTargetFields(schema);
}

// Turns each table row into a field, provided its link exists, and then adds the row's size, flags
// and buttons. The tun check at the end tests its two fields one by one because they come through
// different links: the volume from the equipment and the volume needed from the mash, so either
// may be absent alone.
void DeclareRecipeReadThroughFields(KSchema* schema) {
    for (const ReadThrough& field : kReadThroughs) {
        // Leaving the row out keeps HasField false for its id, which the alias step relies on.
        if (!schema->HasField(field.linkId))
            continue;
        schema->AddIndirect(field.id, field.linkId, field.targetId);
        // One given dimension is enough: the mash notes pass a width of 216 and hand on -1 as the
        // height.
        if (field.width != -1 || field.height != -1)
            schema->SetControlSize(field.id, field.width, field.height);
        // Needs no test, since adding 0 sets no flag.
        schema->AddFlags(field.id, field.flags);
        if (field.button)
            schema->SetFieldButton(field.id, field.button);
        if (field.button2)
            schema->SetFieldButton2(field.id, field.button2);
    }
    // The tun's two fields are checked against each other.
    for (int tunField : {RECIPE_TUN_VOL, RECIPE_TUN_VOL_NEEDED})
        if (schema->HasField(tunField))
            schema->SetIconCallback(tunField, Zymora::CheckTunVolume);
}

// Gives the recipe its outside names in two ways. A row of kAliases makes a new field with an id,
// flags and unit of its own, whereas AddFieldNames only lets an existing field be found under
// another name, with nothing converted. One field can have several such names: "date" and
// "primary_date" both lead to RECIPE_DATE, and the ingredient list is entered with a capital and
// without. Those names are added without a HasField test, because they all belong to stored fields
// that are declared unconditionally.
void DeclareRecipeAliases(KSchema* schema) {
    // An alias whose source is absent is dropped quietly: without a carbonation table, for
    // example, there is no "carbonation_temp". Calling this before the read-through fields are
    // declared would lose their aliases in the same silent way.
    for (const Alias& alias : kAliases)
        if (schema->HasField(alias.sourceId))
            schema->AddAlias(alias.id, alias.name, alias.sourceId, alias.flags, alias.displayUnit);
    // The stored fields under the names BeerXML and report templates use.
    AddFieldNames(schema, {{"name", RECIPE_NAME},
                           {"brewer", RECIPE_BREWER},
                           {"asst_brewer", RECIPE_ASST_BREWER},
                           {"date", RECIPE_DATE},
                           {"primary_date", RECIPE_DATE},
                           {"inventory_used_date", RECIPE_INVENTORY_USED_DATE},
                           {"folder_path", RECIPE_FOLDER_PATH},
                           {"measured_volume", RECIPE_MEASURED_VOLUME},
                           {"final_vol_measured", RECIPE_FINAL_VOL_MEASURED},
                           {"mash_timer", RECIPE_MASH_TIMER},
                           {"boil_timer", RECIPE_BOIL_TIMER},
                           {"mash_next_step_time", RECIPE_MASH_NEXT_STEP_TIME},
                           {"boil_next_step_time", RECIPE_BOIL_NEXT_STEP_TIME},
                           {"Image", RECIPE_IMAGE},
                           {"image_width", RECIPE_IMAGE_WIDTH},
                           {"image_height", RECIPE_IMAGE_HEIGHT},
                           {"Ingredients", RECIPE_INGREDIENTS},
                           {"ingredients", RECIPE_INGREDIENTS},
                           {"type", RECIPE_TYPE},
                           {"convert_to_type", RECIPE_CONVERT_TO_TYPE},
                           {"og", RECIPE_OG},
                           {"fg", RECIPE_FG},
                           {"og_primary", RECIPE_OG_PRIMARY},
                           {"og_secondary", RECIPE_OG_SECONDARY},
                           {"boil_vol_measured", RECIPE_BOIL_VOL_MEASURED},
                           {"boil_grav_measured", RECIPE_BOIL_GRAV_MEASURED},
                           {"notes", RECIPE_NOTES},
                           {"taste_rating", RECIPE_TASTE_RATING},
                           {"taste_notes", RECIPE_TASTE_NOTES},
                           {"carbonation", RECIPE_CARBONATION},
                           {"mash_ph", RECIPE_MASH_PH},
                           {"runoff_ph", RECIPE_RUNOFF_PH},
                           {"running_gravity", RECIPE_RUNNING_GRAVITY},
                           {"grain_steep_time", RECIPE_GRAIN_STEEP_TIME},
                           {"grain_steep_temp", RECIPE_GRAIN_STEEP_TEMP},
                           {"add_starter_volume", RECIPE_ADD_STARTER_VOLUME},
                           {"version", RECIPE_VERSION},
                           {"starter_size", RECIPE_STARTER_SIZE},
                           {"stir_plate", RECIPE_STIR_PLATE},
                           {"new_batch_size", RECIPE_NEW_BATCH_SIZE},
                           {"new_boil_size", RECIPE_NEW_BOIL_SIZE},
                           {"new_efficiency", RECIPE_NEW_EFFICIENCY},
                           {"target_ibu", RECIPE_TARGET_IBU},
                           {"target_color", RECIPE_TARGET_COLOR},
                           {"color_adjust_message", RECIPE_COLOR_ADJUST_MESSAGE},
                           {"target_og", RECIPE_TARGET_OG},
                           {"restore_targets", RECIPE_RESTORE_TARGETS}});
}
