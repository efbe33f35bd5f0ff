/*
 * Declares the Hops table and supplies the callbacks its schema runs on a hop record: BeerXML
 * import, phase, BeerXML time, long name and tip text. DefineHopsTable declares the stored fields
 * first, then maps shared columns onto them and adds computed texts and export aliases that refer
 * to them by id. The callbacks keep no state between calls. Two of them, HopPhase and HopTime,
 * read the record's use to choose between the boil time in minutes and the dry-hop time in days,
 * while import fills both.
 */
#include "Zymora2/records/ZYHops.h"

#include <algorithm>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYBeerXmlImport.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kDefaultNameText = 6564;
constexpr int kIngTypeText = 6723;
// Import divides by this and HopTime multiplies by it, so a dry hop of 7 days is 10080 minutes in
// BeerXML.
constexpr double kMinutesPerDay = 60 * 24;
constexpr int kOriginCharacters = 80;
constexpr int kWideControl = 400;
constexpr int kNotesHeight = 128;

// Tags that one row can settle. "time" has no row because it fills two fields, which
// ImportHopXmlField does itself.
const ImportRule kHopImport[] = {
    {"name", ImportAs::Text, HOP_NAME},          {"version", ImportAs::Ignored, 0},
    {"amount", ImportAs::Kilograms, HOP_AMOUNT}, {"substitutes", ImportAs::Ignored, 0},
    {"humulene", ImportAs::Ignored, 0},          {"caryphyllene", ImportAs::Ignored, 0},
    {"cohumulone", ImportAs::Ignored, 0},        {"myrcene", ImportAs::Ignored, 0},
    {"type", ImportAs::Choice, HOP_TYPE},        {"form", ImportAs::Choice, HOP_FORM},
    {"use", ImportAs::Choice, HOP_USE},          {"price", ImportAs::Price, HOP_PRICE},
};

void DeclareStoredFields(KSchema* schema) {
    schema->AddMemoRes(HOP_NAME, GetResText(kDefaultNameText));
    schema->SetControlSize(HOP_NAME, kWideControl, -1);
    schema->AddTextRes(HOP_ORIGIN, kOriginCharacters);
    schema->SetControlSize(HOP_ORIGIN, kWideControl, -1);
    // The choices run in the order of HopType, and those of the form below in the order of
    // HopForm; a change to either enum must be made here too.
    AddResChoice(schema, HOP_TYPE, {6565, 6566, 6567}, {"Bittering", "Aroma", "Both"});
    AddResChoice(schema, HOP_FORM, {6568, 6569, 6570}, {"Pellet", "Plug", "Leaf"});
    AddPercentRes(schema, HOP_ALPHA, 5.0, 2);
    AddPercentRes(schema, HOP_BETA, 2.0, 2);
    AddLabelledDoubleRes(schema, HOP_HOP_PERCENT, 0, "%", 2);
    AddWeightRes(schema, HOP_INVENTORY, 0, OPT_UNIT_HOP_WEIGHT);
    schema->AddAlias(HOP_INV_AMT, "F_H_INV_AMT", HOP_INVENTORY, 0, 0);
    AddWeightRes(schema, HOP_AMOUNT, 1.0, OPT_UNIT_HOP_WEIGHT);
    AddPercentRes(schema, HOP_HSI, 15.0, 2);
    AddLabelledDoubleRes(schema, HOP_BOIL_TIME, 60, "min", 1);
    AddLabelledDoubleRes(schema, HOP_DRY_HOP_TIME, 0, "days", 1);
    schema->AddMemoRes(HOP_NOTES);
    schema->SetControlSize(HOP_NOTES, kWideControl, kNotesHeight);
    AddLabelledDoubleRes(schema, HOP_IBU_CONTRIBUTION, 0, "IBUs", 1);
    schema->AddFlags(HOP_IBU_CONTRIBUTION, KF_UNITS);
    schema->AddIntRes(COL_SORT_INDEX, 0);
    AddPhaseField(schema, HopPhase);
    // HopPhase and HopTime compare the stored number with HopUse, so these five choices must stay
    // in that enum's order: 0 is Boil, 1 Dry Hop and 4 Aroma.
    AddResChoice(schema, HOP_USE, {6571, 6572, 6573, 6574, 6575}, {"Boil", "Dry Hop", "Mash", "First Wort", "Aroma"});
    schema->AddBool(HOP_IN_RECIPE, 0);
    schema->AddDoubleRes(HOP_PRICE, 2.0);
    // Read once: a changed option shows for tables defined afterwards.
    const int priceUnitOption = VOptionInt(OPT_HOP_PRICE_ALT) ? OPT_UNIT_HOP_PRICE_ALT : OPT_UNIT_HOP_WEIGHT;
    // The stored price is per ounce. The option picked above changes only the unit it is shown in:
    // the alternative price unit when that is switched on, else the unit of hop weights.
    schema->SetUnits(HOP_PRICE, UNITKIND_PRICE_PER, UNIT_OZ, priceUnitOption, 0);
    AddCostField(schema);
    AddInventoryValueField(schema);
    AddExchangePriceField(schema);
}

void MapSharedColumns(KSchema* schema) {
    schema->AddFieldId(COL_ING_NAME, HOP_NAME);
    // A hop's share of the recipe is its bitterness.
    schema->AddFieldId(COL_PERCENT, HOP_IBU_CONTRIBUTION);
    // The label keeps a bitterness of 25 IBUs from being read as 25 percent in a column that other
    // ingredients fill with percentages.
    schema->AddFlags(COL_PERCENT, KF_UNITS);
    schema->AddFieldId(COL_AMOUNT, HOP_AMOUNT);
    schema->AddFieldId(COL_IBU, HOP_IBU_CONTRIBUTION);
    schema->AddFieldId(COL_INVENTORY_AMOUNT, HOP_INVENTORY);
    schema->AddFieldId(COL_PRICE, HOP_PRICE);
    schema->AddFieldId(COL_BOIL_TIME, HOP_BOIL_TIME);
    schema->AddFieldId(COL_ALPHA, HOP_ALPHA);
    schema->AddFieldId(COL_ORIGIN, HOP_ORIGIN);
    // The shared type column holds the form (pellet, plug, leaf), not bittering or aroma. Code
    // that reads COL_TYPE from a hop gets a HopForm value.
    schema->AddFieldId(COL_TYPE, HOP_FORM);
}

void DeclareTextsAndExportFields(KSchema* schema) {
    AddLongNameField(schema, HopLongName);
    schema->AddComputedText(COL_ING_TYPE, "Ing Type", HopIngType, KF_READONLY);
    AddPhaseStringField(schema);
    AddDashField(schema, COL_COLOR);
    AddTipTextField(schema, HopTipText);
    // The aliases read the stored fields and keep no copy. This one converts to kilograms, while
    // the display aliases below give the user's unit with its label.
    schema->AddAlias(HOP_EXPORT_AMOUNT, "amount", HOP_AMOUNT, 0, UNIT_KG);
    schema->AddAlias(HOP_EXPORT_INVENTORY, "inventory", HOP_INVENTORY, KF_UNITS, 0);
    schema->AddAlias(HOP_EXPORT_DISPLAY_AMOUNT, "display_amount", HOP_AMOUNT, KF_UNITS, 0);
    // Computed rather than an alias, since the field it comes from depends on the hop's use.
    schema->AddComputedDouble(HOP_EXPORT_TIME, "time", HopTime, KF_READONLY);
    schema->AddAlias(HOP_EXPORT_DISPLAY_TIME, "display_time", HOP_BOIL_TIME, KF_UNITS, 0);
    AddStockAmountField(schema, HOP_INVENTORY);
}

}  // namespace

void DefineHopsTable(KDb* db) {
    auto* schema = new KSchema(db, TABLE_HOPS, "Hops");
    db->AddSchemaName(schema, "HOP");
    schema->tagHandler = ImportHopXmlField;
    schema->iconId = TABLE_HOPS;
    // The weights of the equal fields must reach 320000. Name and type just do (256000 + 64000),
    // and name and origin do as well. A name with all the rest but origin and type gets 315000 and
    // fails; everything except the name gets 251000 and fails too.
    SetMatchKey(schema,
                {{HOP_NAME, 256000},
                 {HOP_ORIGIN, 128000},
                 {HOP_TYPE, 64000},
                 {HOP_FORM, 32000},
                 {HOP_NOTES, 16000},
                 {HOP_ALPHA, 8000},
                 {HOP_HSI, 2000},
                 {HOP_BETA, 1000}},
                320000);
    const int columns[] = {HOP_NAME, HOP_ORIGIN,    HOP_TYPE,  HOP_FORM,  HOP_ALPHA, HOP_BETA,
                           HOP_HSI,  HOP_INVENTORY, HOP_PRICE, HOP_NOTES, 0};
    schema->SetColumns(columns);

    DeclareStoredFields(schema);
    AddForms(schema, {FORM_HOP_EDITOR, FORM_HOP_PICK, FORM_HOP_ADD_INVENTORY, FORM_HOP_INVENTORY},
             {HOP_NAME,     HOP_ORIGIN,          HOP_TYPE,         HOP_FORM,      HOP_ALPHA,
              HOP_BETA,     HOP_AMOUNT,          HOP_HSI,          HOP_INVENTORY, HOP_PRICE,
              HOP_USE,      HOP_DRY_HOP_TIME,    HOP_BOIL_TIME,    HOP_NOTES,     COL_PRICE,
              COL_COST,     COL_INVENTORY_VALUE, COL_STOCK_AMOUNT, COL_PHASE,     COL_SORT_INDEX,
              COL_TIP_TEXT, HOP_INV_AMT});
    MapSharedColumns(schema);
    DeclareTextsAndExportFields(schema);
    // "amount", "inventory" and "time" are not listed, because those names belong to the export
    // fields, which convert or compute their values.
    AddFieldNames(schema, {{"price", HOP_PRICE},
                           {"alpha", HOP_ALPHA},
                           {"beta", HOP_BETA},
                           {"use", HOP_USE},
                           {"boil_time", HOP_BOIL_TIME},
                           {"dry_hop_time", HOP_DRY_HOP_TIME},
                           {"name", HOP_NAME},
                           {"type", HOP_TYPE},
                           {"notes", HOP_NOTES},
                           {"origin", HOP_ORIGIN},
                           {"hsi", HOP_HSI},
                           {"form", HOP_FORM}});
}

// The rule table is tried first, then the one tag that needs code of its own. The answer tells the
// caller whether the tag was dealt with here.
bool ImportHopXmlField(KData& record, wxString& tag, const wxString& text) {
    if (ImportByRules(record, tag, text, kHopImport))
        return true;
    if (tag == "time") {
        // BeerXML has one time in minutes, for boil and dry hop alike.
        const double minutes = ImportNumber(text);
        // Both fields are set without looking at the use, which may come later in the element. A
        // time of 4320 gives 4320 boil minutes and 3 dry-hop days; HopPhase and HopTime then read
        // the one that fits the use.
        record.SetDouble(HOP_BOIL_TIME, minutes);
        record.SetDouble(HOP_DRY_HOP_TIME, minutes / kMinutesPerDay);
        return true;
    }
    return false;
}

// Turns the use into a phase, refined by a time where one matters. TimedPhase gets days for a dry
// hop but minutes for a boil. The default serves boil hops and also a use outside the enum.
int HopPhase(KData& record) {
    switch (record.GetInt(HOP_USE)) {
    case HOPUSE_DRY_HOP:
        return TimedPhase(PHASE_SECONDARY, record.GetDouble(HOP_DRY_HOP_TIME));
    case HOPUSE_MASH:
        return PHASE_MASH;
    case HOPUSE_FIRST_WORT:
        return PHASE_FIRST_WORT;
    case HOPUSE_AROMA:
        return TimedPhase(PHASE_BOIL, 0);  // at flame-out, whatever its time
    default:
        return TimedPhase(PHASE_BOIL, record.GetDouble(HOP_BOIL_TIME));
    }
}

double HopTime(KData& record) {
    // 3 dry-hop days become 4320 minutes. An aroma hop gives its stored boil time here, although
    // HopPhase counts it as 0.
    const double minutes = record.GetInt(HOP_USE) == HOPUSE_DRY_HOP
                               ? record.GetDouble(HOP_DRY_HOP_TIME) * kMinutesPerDay
                               : record.GetDouble(HOP_BOIL_TIME);
    return std::max(minutes, 0.0);
}

// Puts together the fields as the record formats them, so digits and unit labels follow the
// schema. A dry hop shows its days, as in "Cascade [5.50 %] - Dry Hop 7.0 days"; the other uses
// show the boil time.
void HopLongName(KData& record, wxString& text) {
    wxString name, alpha, use, time;
    record.FormatField(HOP_NAME, name, 0);
    record.FormatField(HOP_ALPHA, alpha, KFMT_UNITS);
    record.FormatField(HOP_USE, use, 0);
    const int useValue = record.GetInt(HOP_USE);
    if (useValue == HOPUSE_DRY_HOP)
        record.FormatField(HOP_DRY_HOP_TIME, time, KFMT_UNITS);
    else
        record.FormatField(HOP_BOIL_TIME, time, KFMT_UNITS);
    // An aroma addition reads with two blanks before its time.
    const wxString gap = useValue == HOPUSE_AROMA ? "  " : " ";
    text = name + " [" + alpha + "] - " + use + gap + time;
}

void HopIngType(KData&, wxString& text) { text = GetResText(kIngTypeText); }

void HopTipText(KData& record, wxString& text) { BuildTipText(record, HOP_ALPHA, HOP_NOTES, text); }
