/*
 * Defines the table of fermentables and the rules that depend on their type. DefineGrainTable sets
 * up the schema and hands it callbacks for icon, phase, long name and tip text, which work from
 * the record's current fields when called. Two type tests, IsMashedGrainType and CanBoilLate,
 * steer the phase; the late-addition time that passes the second one also shapes the long name, so
 * both treat a late extract alike.
 */
#include "Zymora2/records/ZYGrain.h"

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

constexpr int kDefaultNameText = 6576;
constexpr int kLateAdditionText = 6724;
constexpr int kPlaceCharacters = 80;  // origin and supplier
constexpr int kWideControl = 400;
constexpr int kNotesWidth = 480;
constexpr int kNotesHeight = 128;
constexpr int kSubstituteWidth = 160;

// Weights come in as kilograms here, matching the kilogram "amount" alias that
// DeclareTextsAndExportFields sets up for export.
const ImportRule kGrainImport[] = {
    {"name", ImportAs::Text, GRAIN_NAME},
    {"version", ImportAs::Ignored, 0},
    {"amount", ImportAs::Kilograms, GRAIN_AMOUNT},
    {"price", ImportAs::Price, GRAIN_PRICE},
    {"type", ImportAs::Choice, GRAIN_TYPE},
    {"recommend_mash", ImportAs::Bool, GRAIN_RECOMMEND_MASH},
    {"add_after_boil", ImportAs::Bool, GRAIN_ADD_AFTER_BOIL},
};

// A positive late-addition time of an extract or sugar, else 0.
double LateAdditionTime(const KData& record) {
    // The type is tested as well as the time, because a record can still hold a time after its
    // type was changed to one that is mashed. A time of 10 counts for a sugar and gives 0 for a
    // grain.
    const double minutes = record.GetDouble(GRAIN_EXTRACT_BOIL_TIME);
    return CanBoilLate(record.GetInt(GRAIN_TYPE)) && minutes > 0 ? minutes : 0;
}

void DeclareStoredFields(KSchema* schema) {
    schema->AddMemoRes(GRAIN_NAME, GetResText(kDefaultNameText));
    schema->SetControlSize(GRAIN_NAME, kWideControl, -1);
    schema->AddTextRes(GRAIN_ORIGIN, kPlaceCharacters);
    schema->SetControlSize(GRAIN_ORIGIN, kWideControl, -1);
    schema->AddTextRes(GRAIN_SUPPLIER, kPlaceCharacters);
    schema->SetControlSize(GRAIN_SUPPLIER, kWideControl, -1);
    // Text ids and English names pair up by position, which is why the ids are not in numeric
    // order. The names are the words BeerXML uses for a fermentable's type. Sorting either list
    // would give types the wrong label.
    AddResChoice(schema, GRAIN_TYPE, {6577, 6579, 6578, 6581, 6580},
                 {"Grain", "Extract", "Sugar", "Adjunct", "Dry Extract"});
    schema->AddBool(GRAIN_IN_RECIPE, 0);
    AddWeightRes(schema, GRAIN_INVENTORY, 0, OPT_UNIT_WEIGHT);
    AddWeightRes(schema, GRAIN_AMOUNT, 16.0, OPT_UNIT_WEIGHT);  // a pound
    schema->AddDoubleRes(GRAIN_COLOR, 3.0);
    SetColorUnits(schema, GRAIN_COLOR);
    schema->SetIconCallback(GRAIN_COLOR, Zymora::CheckColor);
    AddPercentRes(schema, GRAIN_YIELD, 75.0, 2);
    // Zero means no late addition, since LateAdditionTime accepts just positive times.
    // GRAIN_BOIL_TIME further down is a separate field, which neither the phase nor the long name
    // looks at.
    schema->AddDoubleRes(GRAIN_EXTRACT_BOIL_TIME, 0);
    schema->SetDecimals(GRAIN_EXTRACT_BOIL_TIME, 0);
    AddLabelledDoubleRes(schema, GRAIN_PERCENT, 0, "%", 1);
    schema->AddBool(GRAIN_NOT_FERMENTABLE, 0);
    schema->AddIntRes(COL_SORT_INDEX, 0);
    AddTipTextField(schema, GrainTipText);
    AddStockAmountField(schema, GRAIN_INVENTORY);
    AddPhaseField(schema, GrainPhase);
    // Shown or typed as a gravity; the unit rule converts between the two.
    schema->AddAlias(GRAIN_POTENTIAL, GetResName(GRAIN_POTENTIAL), GRAIN_YIELD, 0, UNIT_SG);
    AddPercentRes(schema, GRAIN_COARSE_FINE_DIFF, 1.5, 2);
    AddPercentRes(schema, GRAIN_MOISTURE, 4.0, 2);
    AddLabelledDoubleRes(schema, GRAIN_DIASTATIC_POWER, 120, "Lintner", 1);
    AddPercentRes(schema, GRAIN_PROTEIN, 11.7, 1);
    AddLabelledDoubleRes(schema, GRAIN_IBU_GAL_PER_LB, 0, "IBU-gal/lb", 1);
    schema->AddBool(GRAIN_ADD_AFTER_BOIL, 0);
    schema->AddBool(GRAIN_RECOMMEND_MASH, 0);
    AddPercentRes(schema, GRAIN_MAX_IN_BATCH, 100, 1);
    schema->AddMemoRes(GRAIN_NOTES);
    schema->SetControlSize(GRAIN_NOTES, kNotesWidth, kNotesHeight);
    AddLabelledDoubleRes(schema, GRAIN_BOIL_TIME, 60, "min", 0);
    // Kept per ounce: a new fermentable costs $1.50 a pound.
    schema->AddDoubleRes(GRAIN_PRICE, 1.5 / 16);
    // The price is scaled against the weight unit the user has chosen: the stored 0.09375 per
    // ounce appears as 1.50 when that unit is the pound.
    schema->SetUnits(GRAIN_PRICE, UNITKIND_PRICE_PER, UNIT_OZ, OPT_UNIT_WEIGHT, 0);
    AddCostField(schema);
    AddInventoryValueField(schema);
    AddExchangePriceField(schema);
    // A second id for the stock amount; the value itself stays in GRAIN_INVENTORY.
    schema->AddAlias(GRAIN_INV_AMT, "F_G_INV_AMT", GRAIN_INVENTORY, 0, 0);
    schema->AddMemoRes(GRAIN_EXTRACT_SUBSTITUTE);
    schema->SetControlSize(GRAIN_EXTRACT_SUBSTITUTE, kSubstituteWidth, -1);
    AddFieldNames(schema, {{"max_in_batch", GRAIN_MAX_IN_BATCH}, {"extract_substitute", GRAIN_EXTRACT_SUBSTITUTE}});
}

// Ties the shared column ids to this table's fields, so that code using those ids can read a grain
// without knowing its own field numbers. COL_ING_TYPE and COL_TYPE both lead to GRAIN_TYPE.
void MapSharedColumns(KSchema* schema) {
    schema->AddFieldId(COL_ING_NAME, GRAIN_NAME);
    schema->AddFieldId(COL_AMOUNT, GRAIN_AMOUNT);
    schema->AddFieldId(COL_ING_TYPE, GRAIN_TYPE);
    schema->AddFieldId(COL_PERCENT, GRAIN_PERCENT);
    schema->AddFieldId(COL_INVENTORY_AMOUNT, GRAIN_INVENTORY);
    schema->AddFieldId(COL_PRICE, GRAIN_PRICE);
    schema->AddFieldId(COL_BOIL_TIME, GRAIN_BOIL_TIME);
    schema->AddFieldId(COL_ORIGIN, GRAIN_ORIGIN);
    schema->AddFieldId(COL_TYPE, GRAIN_TYPE);
}

void DeclareTextsAndExportFields(KSchema* schema) {
    AddLongNameField(schema, GrainLongName);
    AddDashField(schema, COL_IBU);
    // The shared colour column shows a dash for a grain; its colour appears in the long name
    // instead.
    AddDashField(schema, COL_COLOR);
    AddDashField(schema, COL_ALPHA);
    AddPhaseStringField(schema);
    // The fixed kilogram unit is for BeerXML. The display aliases after it follow the user's units
    // and carry a label.
    schema->AddAlias(GRAIN_EXPORT_AMOUNT, "amount", GRAIN_AMOUNT, 0, UNIT_KG);
    schema->AddAlias(GRAIN_EXPORT_DISPLAY_AMOUNT, "display_amount", GRAIN_AMOUNT, KF_UNITS, 0);
    schema->AddAlias(GRAIN_EXPORT_INVENTORY, "inventory", GRAIN_INVENTORY, KF_UNITS, 0);
    schema->AddAlias(GRAIN_EXPORT_DISPLAY_COLOR, "display_color", GRAIN_COLOR, KF_UNITS, 0);
}

}  // namespace

void DefineGrainTable(KDb* db) {
    auto* schema = new KSchema(db, TABLE_GRAIN, "Grain");
    // BeerXML calls these records FERMENTABLE, while the table itself is named Grain.
    db->AddSchemaName(schema, "FERMENTABLE");
    schema->tagHandler = ImportGrainXmlField;
    // The icon depends on the record's type, so a callback picks it in place of one fixed icon id.
    schema->iconCallback = GrainIcon;
    // Name and type give 384000, 6000 short of the threshold, so one more sign of likeness is
    // needed: an equal yield (8000) is enough, or most of the small fields, which total 7500.
    // Without the type the rest reaches 383500, so neither name nor type can be made up for.
    SetMatchKey(schema,
                {{GRAIN_NAME, 256000},
                 {GRAIN_TYPE, 128000},
                 {GRAIN_ORIGIN, 64000},
                 {GRAIN_SUPPLIER, 32000},
                 {GRAIN_COLOR, 16000},
                 {GRAIN_YIELD, 8000},
                 {GRAIN_RECOMMEND_MASH, 2000},
                 {GRAIN_COARSE_FINE_DIFF, 1000},
                 {GRAIN_MOISTURE, 1000},
                 {GRAIN_DIASTATIC_POWER, 1000},
                 {GRAIN_PROTEIN, 1000},
                 {GRAIN_MAX_IN_BATCH, 500},
                 {GRAIN_NOTES, 1000}},
                390000);
    // The 0 at the end stops the list and must stay last. GRAIN_AMOUNT is not a column here, but
    // the forms below do include it.
    const int columns[] = {GRAIN_NAME,
                           GRAIN_TYPE,
                           GRAIN_ORIGIN,
                           GRAIN_SUPPLIER,
                           GRAIN_COLOR,
                           GRAIN_INVENTORY,
                           GRAIN_PRICE,
                           GRAIN_POTENTIAL,
                           GRAIN_YIELD,
                           GRAIN_COARSE_FINE_DIFF,
                           GRAIN_MOISTURE,
                           GRAIN_DIASTATIC_POWER,
                           GRAIN_MAX_IN_BATCH,
                           GRAIN_PROTEIN,
                           GRAIN_RECOMMEND_MASH,
                           GRAIN_NOTES,
                           GRAIN_IBU_GAL_PER_LB,
                           GRAIN_EXTRACT_SUBSTITUTE,
                           GRAIN_NOT_FERMENTABLE,
                           0};
    schema->SetColumns(columns);

    DeclareStoredFields(schema);
    AddForms(
        schema,
        {FORM_GRAIN_EDITOR, FORM_GRAIN_PICK, FORM_GRAIN_CONVERT_PICK, FORM_GRAIN_ADD_INVENTORY, FORM_GRAIN_INVENTORY},
        {GRAIN_NAME,
         GRAIN_TYPE,
         GRAIN_ORIGIN,
         GRAIN_SUPPLIER,
         GRAIN_COLOR,
         GRAIN_INVENTORY,
         GRAIN_AMOUNT,
         GRAIN_PRICE,
         GRAIN_POTENTIAL,
         GRAIN_YIELD,
         GRAIN_COARSE_FINE_DIFF,
         GRAIN_MOISTURE,
         GRAIN_DIASTATIC_POWER,
         GRAIN_MAX_IN_BATCH,
         GRAIN_PROTEIN,
         GRAIN_RECOMMEND_MASH,
         GRAIN_ADD_AFTER_BOIL,
         GRAIN_NOTES,
         GRAIN_IBU_GAL_PER_LB,
         GRAIN_EXTRACT_SUBSTITUTE,
         GRAIN_EXTRACT_BOIL_TIME,
         COL_COST,
         COL_INVENTORY_VALUE,
         COL_PRICE,
         COL_STOCK_AMOUNT,
         COL_PHASE,
         COL_SORT_INDEX,
         COL_TIP_TEXT,
         GRAIN_INV_AMT,
         GRAIN_NOT_FERMENTABLE});
    MapSharedColumns(schema);
    DeclareTextsAndExportFields(schema);
    // "convert_grain" and the "extract_substitute" declared with the stored fields are two names
    // for one field, so a change to that field affects both.
    AddFieldNames(schema, {{"price", GRAIN_PRICE},
                           {"name", GRAIN_NAME},
                           {"type", GRAIN_TYPE},
                           {"origin", GRAIN_ORIGIN},
                           {"supplier", GRAIN_SUPPLIER},
                           {"color", GRAIN_COLOR},
                           {"potential", GRAIN_POTENTIAL},
                           {"yield", GRAIN_YIELD},
                           {"coarse_fine_diff", GRAIN_COARSE_FINE_DIFF},
                           {"moisture", GRAIN_MOISTURE},
                           {"diastatic_power", GRAIN_DIASTATIC_POWER},
                           {"protein", GRAIN_PROTEIN},
                           {"recommend_mash", GRAIN_RECOMMEND_MASH},
                           {"add_after_boil", GRAIN_ADD_AFTER_BOIL},
                           {"notes", GRAIN_NOTES},
                           {"ibu_gal_per_lb", GRAIN_IBU_GAL_PER_LB},
                           {"convert_grain", GRAIN_EXTRACT_SUBSTITUTE}});
}

// Unlike equipment, a grain needs no follow-up after import, because its rules convert element by
// element with no value depending on another.
bool ImportGrainXmlField(KData& record, wxString& tag, const wxString& text) {
    return ImportByRules(record, tag, text, kGrainImport);
}

// Adjuncts share the sugar icon even though IsMashedGrainType counts them with the grains. A type
// not listed falls back to the grain icon.
int GrainIcon(KData& record) {
    switch (record.GetInt(GRAIN_TYPE)) {
    case GRAINTYPE_EXTRACT:
        return ICON_EXTRACT;
    case GRAINTYPE_SUGAR:
    case GRAINTYPE_ADJUNCT:
    case GRAINTYPE_DRY_EXTRACT:
        return ICON_SUGAR;
    default:
        return ICON_GRAIN;
    }
}

// This test and CanBoilLate split the five types between them with no overlap. A new type has to
// be added to one of the two; in neither, it would land in the boil and its late-addition time
// would be ignored.
bool IsMashedGrainType(int type) { return type == GRAINTYPE_GRAIN || type == GRAINTYPE_ADJUNCT; }

bool CanBoilLate(int type) {
    return type == GRAINTYPE_EXTRACT || type == GRAINTYPE_SUGAR || type == GRAINTYPE_DRY_EXTRACT;
}

int GrainPhase(KData& record) {
    // The order of the tests matters. The after-boil mark comes first and overrides both type and
    // time, then a late addition, and last the type. A dry extract with a time of 10 gets a timed
    // boil phase, with 0 the plain boil phase, and a grain goes to the mash whatever its time.
    if (record.GetInt(GRAIN_ADD_AFTER_BOIL))
        return PHASE_SECONDARY;
    const double late = LateAdditionTime(record);
    if (late > 0)
        return TimedPhase(PHASE_BOIL, late);
    return IsMashedGrainType(record.GetInt(GRAIN_TYPE)) ? PHASE_MASH : PHASE_BOIL;
}

void GrainLongName(KData& record, wxString& text) {
    wxString name, color;
    record.FormatField(GRAIN_NAME, name, 0);
    record.FormatField(GRAIN_COLOR, color, KFMT_UNITS);
    // The assignment discards what the caller passed in; the later parts are appended. The result
    // is the name, then the late-addition text and time in square brackets if there is one, then
    // the colour in round brackets.
    text = name + " ";
    // The test goes through LateAdditionTime, not the raw field, so a time left over on a mashed
    // type does not show in the name.
    if (LateAdditionTime(record) > 0) {
        wxString late;
        record.FormatField(GRAIN_EXTRACT_BOIL_TIME, late, KFMT_UNITS);
        text << "[" << GetResText(kLateAdditionText) << " " << late << "] ";
    }
    text << "(" << color << ")";
}

// The colour is the value given for the tip beside the name, as the carbonation table does with
// its type.
void GrainTipText(KData& record, wxString& text) { BuildTipText(record, GRAIN_COLOR, GRAIN_NOTES, text); }
