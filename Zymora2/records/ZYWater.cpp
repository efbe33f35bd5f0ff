/*
 * Builds the database schema for water profiles: stored fields, computed columns, forms, names and
 * a duplicate-matching key. DefineWaterTable drives it all, running the Declare and Map helpers on
 * one new schema and installing ImportWaterXmlField as the hook for BeerXML elements. Water shares
 * its ingredient columns with other tables, so columns that mean nothing for it are filled with 0
 * or a dash instead of being left out. Amounts are kept in fluid ounces and salts in ounces;
 * litres appear only at the BeerXML boundary.
 */
#include "Zymora2/records/ZYWater.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/brewing/Zymora.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYBeerXmlImport.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

// The name of a new profile and the kind shown in ingredient lists.
constexpr int kTextWater = 6641;

// The phase does not depend on the record, so the argument is unused.
int WaterPhase(KData&) { return PHASE_WATER; }

// Price, cost, inventory value, stock and boil time of a water.
double Nothing(KData&) { return 0; }

// Fills the type column with the same resource text that names a new profile, so a change to that
// text shows in both places.
void IngType(KData&, wxString& text) { text = GetResText(kTextWater); }

// No value in parentheses: a profile says too much for one.
void TipText(KData& water, wxString& text) { text = water.GetText(WATER_NAME) + "\n" + TipNotes(water, WATER_NOTES); }

// Both water volumes, the amount used and the volume the salts go into, are set up here so that
// they keep the same stored unit, display option and icon check.
void AddVolume(KSchema* schema, int fieldId) {
    schema->AddDoubleRes(fieldId, 0);
    schema->SetUnits(fieldId, UNITCAT_VOLUME, UNIT_FL_OZ, OPT_UNIT_VOLUME, 0);
    schema->SetIconCallback(fieldId, Zymora::CheckVolume);
}

// The calls follow the record order of the WaterField enum, which is not the order of the ids: the
// amount (7005) comes before the pH (6990). Keep the two lists in step when adding a field.
void DeclareStoredFields(KSchema* schema) {
    schema->AddMemoRes(WATER_NAME, GetResText(kTextWater));
    schema->SetControlSize(WATER_NAME, 400, -1);
    AddVolume(schema, WATER_AMOUNT_VOLUME);
    schema->AddBool(WATER_IN_RECIPE, 0);
    schema->AddDoubleRes(WATER_PH, 7);
    // The ions get no SetUnits call because they are plain ppm numbers; the salts below are
    // weights and need one.
    for (int ion : {WATER_CALCIUM, WATER_MAGNESIUM, WATER_SODIUM, WATER_SULFATE, WATER_CHLORIDE, WATER_BICARBONATE})
        schema->AddDoubleRes(ion, 0);
    // Salts have a weight option of their own, so their display unit can differ from that of other
    // ingredients.
    for (int salt : {WATER_GYPSUM, WATER_SALT, WATER_EPSOM, WATER_CALC, WATER_BAKE, WATER_CHALK}) {
        schema->AddDoubleRes(salt, 0);
        schema->SetUnits(salt, UNITCAT_WEIGHT, UNIT_OZ, OPT_UNIT_SALT_WEIGHT, 0);
    }
    AddVolume(schema, WATER_SALT_VOLUME);
    schema->AddMemoRes(WATER_NOTES);
    schema->SetControlSize(WATER_NOTES, 400, 64);
    schema->AddIntRes(WATER_SORT_INDEX, 0);
}

void DeclareComputedFields(KSchema* schema) {
    AddTipTextField(schema, TipText);
    AddPhaseField(schema, WaterPhase);
    // The helpers for cost and inventory value take a function, and Nothing is passed to them as
    // well, so no price or stock is ever looked up for a water.
    schema->AddComputedDouble(COL_PRICE, "Price", Nothing, KF_READONLY);
    schema->SetUnits(COL_PRICE, UNITKIND_CURRENCY, UNIT_OZ, OPT_UNIT_VOLUME, 0);
    AddCostField(schema, Nothing);
    AddInventoryValueField(schema, Nothing);
    schema->AddComputedDouble(COL_STOCK_AMOUNT, "stock_amount", Nothing, KF_READONLY);
    schema->SetUnits(COL_STOCK_AMOUNT, UNITCAT_VOLUME, UNIT_FL_OZ, OPT_UNIT_VOLUME, 0);
    schema->AddComputedDouble(COL_BOIL_TIME, "boil_time", Nothing, KF_READONLY);
    schema->AddComputedText(COL_ING_TYPE, "Ing Type", IngType, KF_READONLY);
    AddPhaseStringField(schema);
    // Shared columns without a meaning for water. COL_ORIGIN is among them because a profile has
    // no supplier or origin field to map it to.
    for (int column : {COL_COLOR, COL_ALPHA, COL_ORIGIN, COL_PERCENT, COL_IBU})
        AddDashField(schema, column);
}

// Both forms share one field list, so a field added here is available to the record page and to
// the picker.
void DeclareForms(KSchema* schema) {
    AddForms(schema, {FORM_WATER, FORM_WATER_PICK},
             {WATER_NAME,    WATER_AMOUNT_VOLUME, WATER_PH,       WATER_CALCIUM,     WATER_MAGNESIUM, WATER_SODIUM,
              WATER_SULFATE, WATER_SALT_VOLUME,   WATER_CHLORIDE, WATER_BICARBONATE, WATER_GYPSUM,    WATER_SALT,
              WATER_EPSOM,   WATER_CALC,          WATER_BAKE,     WATER_CHALK,       WATER_NOTES,     COL_PRICE,
              COL_COST,      COL_INVENTORY_VALUE, COL_PHASE,      COL_SORT_INDEX,    COL_TIP_TEXT});
}

// Lets code that handles mixed ingredients read a water through the shared ids. The long name is
// just the name, and COL_TYPE leads to the computed COL_ING_TYPE, not to a stored field.
void MapSharedColumns(KSchema* schema) {
    schema->AddFieldId(COL_ING_NAME, WATER_NAME);
    schema->AddFieldId(COL_AMOUNT, WATER_AMOUNT_VOLUME);
    schema->AddFieldId(COL_LONG_NAME, WATER_NAME);
    schema->AddFieldId(COL_TYPE, COL_ING_TYPE);
}

void DeclareBeerXmlNames(KSchema* schema) {
    // The export name "amount" gives litres and the import rule for "amount" reads litres, so the
    // two must change together. The name "amount_volume" reaches the same field without that
    // conversion.
    schema->AddAlias(WATER_EXPORT_AMOUNT, "amount", WATER_AMOUNT_VOLUME, 0, UNIT_L);
    schema->AddAlias(WATER_DISPLAY_AMOUNT, "display_amount", WATER_AMOUNT_VOLUME, KF_UNITS, 0);

    // Every stored field answers to its lower-case name in BeerXML and report templates.
    AddFieldNames(schema, {{"name", WATER_NAME},
                           {"amount_volume", WATER_AMOUNT_VOLUME},
                           {"in_recipe", WATER_IN_RECIPE},
                           {"ph", WATER_PH},
                           {"calcium", WATER_CALCIUM},
                           {"magnesium", WATER_MAGNESIUM},
                           {"sodium", WATER_SODIUM},
                           {"sulfate", WATER_SULFATE},
                           {"chloride", WATER_CHLORIDE},
                           {"bicarbonate", WATER_BICARBONATE},
                           {"gypsum", WATER_GYPSUM},
                           {"salt", WATER_SALT},
                           {"epsom", WATER_EPSOM},
                           {"calc", WATER_CALC},
                           {"cacl", WATER_CALC},
                           {"bake", WATER_BAKE},
                           {"chalk", WATER_CHALK},
                           {"salt_volume", WATER_SALT_VOLUME},
                           {"notes", WATER_NOTES}});
}

// Only elements that need special treatment are listed. A "version" element is accepted and
// dropped, which is why its field id is 0.
const ImportRule kWaterImport[] = {
    {"name", ImportAs::Text, WATER_NAME},
    {"version", ImportAs::Ignored, 0},
    {"amount", ImportAs::Litres, WATER_AMOUNT_VOLUME},
};

}  // namespace

// The result tells the caller whether a rule took the element; an element such as "calcium" has no
// rule here and is known by its field name instead.
bool ImportWaterXmlField(KData& water, wxString& tag, const wxString& text) {
    return ImportByRules(water, tag, text, kWaterImport);
}

// The schema is created on the heap and tied to db; nothing in this function frees it.
void DefineWaterTable(KDb* db) {
    auto* schema = new KSchema(db, TABLE_WATER, "Water");
    db->AddSchemaName(schema, "WATER");
    schema->tagHandler = ImportWaterXmlField;
    schema->iconId = TABLE_WATER;

    // The weights add up to 526000. The final 416000 equals the name plus five of the seven fields
    // weighted 32000 (256000 + 5 * 32000), so changing a weight shifts that balance and the last
    // number has to be looked at again.
    SetMatchKey(schema,
                {{WATER_NAME, 256000},
                 {WATER_CALCIUM, 32000},
                 {WATER_MAGNESIUM, 32000},
                 {WATER_SODIUM, 32000},
                 {WATER_SULFATE, 32000},
                 {WATER_CHLORIDE, 32000},
                 {WATER_BICARBONATE, 32000},
                 {WATER_PH, 32000},
                 {WATER_NOTES, 16000},
                 {WATER_GYPSUM, 5000},
                 {WATER_SALT, 5000},
                 {WATER_EPSOM, 5000},
                 {WATER_CALC, 5000},
                 {WATER_BAKE, 5000},
                 {WATER_CHALK, 5000}},
                416000);
    // The array is passed without a length and ends in 0, so new columns go before that entry.
    const int columns[] = {WATER_NAME,
                           WATER_PH,
                           WATER_CALCIUM,
                           WATER_MAGNESIUM,
                           WATER_SODIUM,
                           WATER_SULFATE,
                           WATER_SALT_VOLUME,
                           WATER_CHLORIDE,
                           WATER_BICARBONATE,
                           WATER_GYPSUM,
                           WATER_SALT,
                           WATER_EPSOM,
                           WATER_CALC,
                           WATER_BAKE,
                           WATER_CHALK,
                           WATER_NOTES,
                           0};
    schema->SetColumns(columns);

    // Fields are declared before the steps that refer to them: MapSharedColumns, for one, points
    // COL_TYPE at a column that DeclareComputedFields adds.
    DeclareStoredFields(schema);
    DeclareComputedFields(schema);
    DeclareForms(schema);
    MapSharedColumns(schema);
    DeclareBeerXmlNames(schema);
}
