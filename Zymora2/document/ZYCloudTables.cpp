/*
 * Builds the schemas for shared recipes, for search results and for the search form, and supplies
 * the two texts worked out from a shared recipe. DefineCloudTables runs the three definitions; the
 * Cloud one sets the match key and columns, declares the fields, then adds the dialog form. Shared
 * recipes use the recipe's own field ids, and the search results use the same columns as the Cloud
 * list. CloudTipText and CloudRecipeXml are handed to the schema as functions that take the
 * record. The two field arrays near the end serve the exchange with the service.
 */
#include "Zymora2/document/ZYCloudTables.h"

#include <iterator>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KForm.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/KTypes.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/commands/ZYCloudSeam.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kTextNewRecipe = 6715;
constexpr int kNameWidth = 216;
constexpr int kStyleNumberCharacters = 12;
constexpr int kRatingCharacters = 20;
constexpr int kRatingDetailCharacters = 60;
constexpr int kSearchTermWidth = 640;
constexpr int kSearchStatusWidth = 400;

// Columns of both the Cloud and the SearchCloud lists (boil size twice, as
// the service's layouts have it).
const int kCloudColumns[] = {RECIPE_NAME,
                             CLOUD_LINKED_RECIPE,
                             CLOUD_STAMP,
                             RECIPE_STYLE_NAME,
                             RECIPE_TYPE,
                             RECIPE_BREWER,
                             CLOUD_PRIVATE,
                             RECIPE_BATCH_SIZE,
                             RECIPE_EST_OG,
                             RECIPE_EST_FG,
                             RECIPE_IBU,
                             RECIPE_EST_COLOR,
                             RECIPE_MASH_NAME,
                             RECIPE_STYLE_GUIDE,
                             RECIPE_STYLE_DISPLAY_NUMBER,
                             RECIPE_AGE_NAME,
                             RECIPE_EQUIPMENT_NAME,
                             RECIPE_CARB_NAME,
                             RECIPE_BOIL_SIZE,
                             RECIPE_EFFICIENCY,
                             RECIPE_BOIL_SIZE,
                             RECIPE_BOIL_TIME,
                             RECIPE_TASTE_RATING,
                             RECIPE_EST_ABV,
                             CLOUD_DOWNLOAD_COUNT,
                             CLOUD_RATING_DETAIL,
                             CLOUD_RATING,
                             0};

// The recipe's computed figures are stored here; the recipe names none of them.
void AddFigure(KSchema* schema, int id, const char* name, double defaultValue, int decimals) {
    schema->AddDouble(id, name, 0, defaultValue);
    schema->SetDecimals(id, decimals);
}

// Each field is added before its width, decimals, units or texts are set by id; keep that order
// when adding one.
void DeclareCloudFields(KDb* db, KSchema* schema) {
    schema->AddMemoRes(RECIPE_NAME, GetResText(kTextNewRecipe));
    for (int id : {RECIPE_BREWER, RECIPE_STYLE_NAME, RECIPE_STYLE_GUIDE, RECIPE_AGE_NAME, RECIPE_EQUIPMENT_NAME,
                   RECIPE_MASH_NAME, RECIPE_CARB_NAME})
        schema->AddMemoRes(id);
    // The name is in this loop but not in the one above, because it was added separately with a
    // default text.
    for (int id : {RECIPE_NAME, RECIPE_BREWER, RECIPE_STYLE_NAME, RECIPE_STYLE_GUIDE, RECIPE_AGE_NAME,
                   RECIPE_EQUIPMENT_NAME, RECIPE_MASH_NAME, RECIPE_CARB_NAME})
        schema->SetControlSize(id, kNameWidth, -1);
    schema->AddTextRes(RECIPE_STYLE_DISPLAY_NUMBER, kStyleNumberCharacters);
    AddResChoice(schema, RECIPE_TYPE, {6716, 6717, 6718}, {});
    // Batch and boil size take their unit from the same option, so a change of that option applies
    // to both.
    for (int id : {RECIPE_BATCH_SIZE, RECIPE_BOIL_SIZE}) {
        schema->AddDoubleRes(id, 640);
        SetVolumeUnits(schema, id, OPT_UNIT_VOLUME);
    }
    // Gravities need three decimals: rounded to one, 1.046 and 1.012 would both read 1.0.
    AddFigure(schema, RECIPE_EST_OG, "F_CL_EST_OG", 1.046, 3);
    AddFigure(schema, RECIPE_EST_FG, "F_CL_EST_FG", 1.046, 3);
    SetGravityUnits(schema, RECIPE_EST_OG);
    SetGravityUnits(schema, RECIPE_EST_FG);
    schema->AddDoubleRes(RECIPE_TASTE_RATING, 30);
    schema->SetDecimals(RECIPE_TASTE_RATING, 1);
    schema->AddDoubleRes(RECIPE_BOIL_TIME, 60);
    schema->SetDecimals(RECIPE_BOIL_TIME, 0);
    AddFigure(schema, RECIPE_IBU, "F_CL_IBU", 30, 1);
    AddFigure(schema, RECIPE_EST_COLOR, "F_CL_EST_COLOR", 10, 1);
    SetColorUnits(schema, RECIPE_EST_COLOR);
    schema->AddDoubleRes(RECIPE_EFFICIENCY, 72);
    schema->SetUnitsText(RECIPE_EFFICIENCY, "%", 2);
    AddFigure(schema, RECIPE_EST_ABV, "F_CL_EST_ABV", 10, 2);
    schema->SetUnitsText(RECIPE_EST_ABV, "%", 2);

    schema->AddIntRes(CLOUD_ID, 0);
    schema->AddIntRes(CLOUD_ENTRY, 0);
    schema->AddMemoRes(CLOUD_STAMP);
    // Unlike the other flags of this record, this one starts at 1, so a new record counts as
    // private until something changes it.
    schema->AddBool(CLOUD_PRIVATE, 1);
    schema->SetBoolTexts(CLOUD_PRIVATE, "Private", "Shared");
    schema->AddBool(CLOUD_IS_FOLDER, 0);
    schema->AddIntRes(CLOUD_FOLDER_ID, 0);
    schema->AddIntRes(CLOUD_DOWNLOAD_COUNT, 0);
    schema->AddBool(CLOUD_DOWNLOADED, 0);
    schema->AddBool(CLOUD_SEEN, 0);
    // Held as text, unlike the numeric RECIPE_TASTE_RATING, so it can read Unrated until a rating
    // is stored.
    schema->AddTextRes(CLOUD_RATING, kRatingCharacters, "Unrated");
    schema->AddTextRes(CLOUD_RATING_DETAIL, kRatingDetailCharacters);
    // The link needs the Recipe schema as its target. If the recipe table is not defined yet, the
    // field is left out without a message, although the columns and the record form still name it.
    if (KSchema* recipe = db->FindSchema(TABLE_RECIPE))
        schema->AddLink(CLOUD_LINKED_RECIPE, recipe, 0);
    AddTipTextField(schema, CloudTipText);
    // The native XML has the same field id as in a recipe but is computed from the linked recipe,
    // so this record needs no copy of its own.
    schema->AddComputedText(RECIPE_ZYMX, "zymx", CloudRecipeXml, 0);
}

void DefineCloud(KDb* db) {
    auto* schema = new KSchema(db, TABLE_CLOUD, "Cloud");
    // The recipe table's id serves as the icon id, so shared recipes carry the same icon as local
    // ones.
    schema->iconId = TABLE_RECIPE;
    // Each of the first six numbers is larger than all those after it together: 128000 against
    // 127000 for the rest, 8000 against 7000. All twelve add up to 511000, and the last argument
    // equals that sum without the five fields at 1000 each. Adding a field or changing a number
    // upsets these relations, so look at the whole set together.
    SetMatchKey(schema,
                {{CLOUD_ID, 256000},
                 {CLOUD_FOLDER_ID, 128000},
                 {RECIPE_NAME, 64000},
                 {RECIPE_TYPE, 32000},
                 {RECIPE_BATCH_SIZE, 16000},
                 {RECIPE_BOIL_SIZE, 8000},
                 {RECIPE_EQUIPMENT_NAME, 2000},
                 {RECIPE_MASH_NAME, 1000},
                 {RECIPE_BOIL_TIME, 1000},
                 {RECIPE_CARB_NAME, 1000},
                 {RECIPE_BREWER, 1000},
                 {RECIPE_EST_COLOR, 1000}},
                506000);
    // The array is passed without a length and ends with a 0, so a new column has to go before
    // that 0.
    schema->SetColumns(kCloudColumns);
    DeclareCloudFields(db, schema);
    // Holds the fields of the column list plus six that the list does not show: the entry, the id,
    // the folder flag, the folder id, and the downloaded and seen flags. A field named here must
    // also be declared in DeclareCloudFields.
    schema->AddDialogTemplate(new KForm(FORM_CLOUD_RECORD, {RECIPE_NAME,
                                                            CLOUD_ENTRY,
                                                            CLOUD_ID,
                                                            CLOUD_LINKED_RECIPE,
                                                            CLOUD_STAMP,
                                                            RECIPE_STYLE_NAME,
                                                            RECIPE_TYPE,
                                                            RECIPE_BREWER,
                                                            CLOUD_PRIVATE,
                                                            RECIPE_BATCH_SIZE,
                                                            RECIPE_EST_OG,
                                                            RECIPE_EST_FG,
                                                            RECIPE_IBU,
                                                            RECIPE_EST_COLOR,
                                                            RECIPE_MASH_NAME,
                                                            RECIPE_STYLE_GUIDE,
                                                            RECIPE_STYLE_DISPLAY_NUMBER,
                                                            RECIPE_AGE_NAME,
                                                            RECIPE_EQUIPMENT_NAME,
                                                            RECIPE_CARB_NAME,
                                                            RECIPE_BOIL_SIZE,
                                                            RECIPE_EFFICIENCY,
                                                            RECIPE_BOIL_SIZE,
                                                            RECIPE_BOIL_TIME,
                                                            RECIPE_TASTE_RATING,
                                                            RECIPE_EST_ABV,
                                                            CLOUD_IS_FOLDER,
                                                            CLOUD_FOLDER_ID,
                                                            CLOUD_DOWNLOADED,
                                                            CLOUD_SEEN,
                                                            CLOUD_DOWNLOAD_COUNT,
                                                            CLOUD_RATING_DETAIL,
                                                            CLOUD_RATING}));
}

void DefineSearchCloud(KDb* db) {
    auto* schema = new KSchema(db, TABLE_SEARCH_CLOUD, "SearchCloud");
    schema->iconId = TABLE_RECIPE;
    // No fields are declared, because the results are Cloud records. This schema only gives their
    // list its columns, so each column must be a field of the Cloud schema.
    schema->SetColumns(kCloudColumns);
}

void DefineCloudSearchSettings(KDb* db) {
    auto* schema = new KSchema(db, TABLE_CLOUD_SEARCH, "CloudSearchSettings");
    schema->AddMemoRes(CLOUD_SEARCH_TERM);
    schema->SetControlSize(CLOUD_SEARCH_TERM, kSearchTermWidth, -1);
    // Three separate flags rather than one choice, so a search can ask for several recipe types at
    // once. All start cleared.
    for (int id : {CLOUD_SEARCH_ALL_GRAIN, CLOUD_SEARCH_PARTIAL_MASH, CLOUD_SEARCH_EXTRACT})
        schema->AddBool(id, 0);
    schema->AddMemoRes(CLOUD_SEARCH_STATUS);
    // The status is for the program to write; the flag keeps the user from typing into it on the
    // form.
    schema->AddFlags(CLOUD_SEARCH_STATUS, KF_READONLY);
    schema->SetControlSize(CLOUD_SEARCH_STATUS, kSearchStatusWidth, -1);
    AddResChoice(schema, CLOUD_SEARCH_SORT, {8922, 8914, 8913, 8915, 8926, 8927, 8928, 8929, 8930, 8931}, {});
    schema->AddDialogTemplate(
        new KForm(FORM_CLOUD_SEARCH, {CLOUD_SEARCH_TERM, CLOUD_SEARCH_ALL_GRAIN, CLOUD_SEARCH_PARTIAL_MASH,
                                      CLOUD_SEARCH_EXTRACT, CLOUD_SEARCH_SORT, CLOUD_SEARCH_STATUS}));
}

}  // namespace

// The order is that of the exchange with the service, so moving an entry would put values into the
// wrong fields. There is no closing 0 as in the column list, so the size tells where it ends. It
// is repeated in the header and must be changed in both places; with too few entries, the rest
// would silently become 0. The boil size appears once here, and the link to the local recipe is
// left out.
const int kCloudListFields[25] = {RECIPE_NAME,         CLOUD_STAMP,
                                  RECIPE_STYLE_NAME,   RECIPE_TYPE,
                                  RECIPE_BREWER,       CLOUD_PRIVATE,
                                  RECIPE_BATCH_SIZE,   RECIPE_EST_OG,
                                  RECIPE_EST_FG,       RECIPE_IBU,
                                  RECIPE_EST_COLOR,    RECIPE_MASH_NAME,
                                  RECIPE_STYLE_GUIDE,  RECIPE_STYLE_DISPLAY_NUMBER,
                                  RECIPE_AGE_NAME,     RECIPE_EQUIPMENT_NAME,
                                  RECIPE_CARB_NAME,    RECIPE_EFFICIENCY,
                                  RECIPE_BOIL_SIZE,    RECIPE_BOIL_TIME,
                                  RECIPE_TASTE_RATING, RECIPE_EST_ABV,
                                  CLOUD_IS_FOLDER,     CLOUD_FOLDER_ID,
                                  CLOUD_DOWNLOAD_COUNT};

// The rating comes before its detail here, the reverse of their order in the column list.
const int kCloudSearchExtraFields[2] = {CLOUD_RATING, CLOUD_RATING_DETAIL};

void DefineCloudTables(KDb* db) {
    DefineCloud(db);
    DefineSearchCloud(db);
    DefineCloudSearchSettings(db);
}

void CloudTipText(KData& record, wxString& text) {
    wxString type;
    // The type is a choice field, so it is formatted to get its wording. A recipe named Amber of
    // type Extract gives "Amber (Extract)" and a line feed.
    record.FormatField(RECIPE_TYPE, type, 0);
    text = wxString::Format("%s (%s)\n", record.GetText(RECIPE_NAME), type);
}

void CloudRecipeXml(KData& record, wxString& text) {
    KData recipe(record.GetDb(), record.GetInt(CLOUD_LINKED_RECIPE));
    // Validity is tested before the table id is read. A link that leads to no record, or to a
    // record of another table, gives an empty text, so callers must expect one.
    text = recipe.IsValid() && recipe.GetTableId() == TABLE_RECIPE ? recipe.GetText(RECIPE_ZYMX) : wxString();
}
