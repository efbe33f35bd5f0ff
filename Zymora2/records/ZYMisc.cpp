/*
 * Declares the table of miscellaneous additions, carries its records through BeerXML import and
 * export, and computes columns such as the brewing phase. DefineMiscTable builds the schema and
 * hooks the other functions into it. On import, ImportMiscXmlField handles one tag at a time and
 * leaves hints in two marker fields, because the tags may come in either order; MiscAfterLoad then
 * reads the markers, converts the amount once and resets them. Amount and time are plain numbers
 * whose unit is a choice index stored beside them, so number and index have to change together.
 */
#include "Zymora2/records/ZYMisc.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/core/text/VUnits.h"
#include "VLib/core/text/VValueUnits.h"
#include "Zymora2/brewing/Zymora.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYBeerXmlImport.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kDefaultNameText = 6625;
constexpr int kUseForCharacters = 60;
constexpr int kNameWidth = 240;
constexpr int kTypeWidth = 168;
constexpr int kNotesWidth = 280;
constexpr int kNotesHeight = 64;
constexpr double kDefaultBatchSize = 640;  // fl oz, five gallons
constexpr double kMinutesPerDay = 60 * 24;
constexpr int kExchangeAmountDecimals = 6;
// An amount below 0.01 gets more decimals, so that 1.4 mg (0.0000014 kg) keeps its digits.
constexpr int kExchangeAmountSignificantDigits = 4;
// Upper bound for ExchangeAmountDecimals: without it an amount such as 1e-300 would ask for about
// 300 decimals.
constexpr int kMaxDecimals = 16;
constexpr int kExchangeTimeDecimals = 2;
constexpr int kFormatterDisplay = 1;

// Unit codes of the amount_unit entries up to "Items", which has none.
constexpr int kAmountUnitCodes[] = {UNIT_MG,   UNIT_G,   UNIT_OZ, UNIT_LB, UNIT_KG, UNIT_ML, UNIT_TSP,
                                    UNIT_TBSP, UNIT_CUP, UNIT_PT, UNIT_QT, UNIT_L,  UNIT_GAL};
// Kept in the order of MiscTimeUnit, because the record stores the index and MiscTimeUnitCode
// looks the code up by it.
constexpr int kTimeUnitCodes[] = {UNIT_MINS, UNIT_HOURS, UNIT_DAYS, UNIT_WEEKS};
const char* const kItemsText = "Items";

// Tags that the shared import rules can handle alone; amount, time and the hints about the amount
// need code of their own in ImportMiscXmlField.
const ImportRule kMiscImport[] = {
    {"name", ImportAs::Text, MISC_NAME}, {"version", ImportAs::Ignored, 0},      {"type", ImportAs::Choice, MISC_TYPE},
    {"use", ImportAs::Choice, MISC_USE}, {"price", ImportAs::Price, MISC_PRICE},
};

// The array's length is deduced from the argument, so the bound follows the list when it grows.
// The amount list has 13 codes, 0 to 12; index 13, "Items", therefore falls outside and gives 0.
template <size_t N>
int CodeAt(const int (&codes)[N], int index) {
    return index >= 0 && index < static_cast<int>(N) ? codes[index] : 0;
}

// The names come out in the order of the codes, so an index into the resulting choice is also an
// index into the code list.
wxArrayString UnitNames(const int* begin, const int* end) {
    wxArrayString names;
    for (const int* code = begin; code != end; ++code)
        names.Add(VUnitName(*code));
    return names;
}

// The exchange unit of BeerXML amounts: kg for a weight, else litres.
int ExchangeUnit(int unit) { return VUnitCategory(unit) == UNITCAT_WEIGHT ? UNIT_KG : UNIT_L; }

// Converts the amount, held in (fluid) ounces, into a weight-only or
// volume-only unit of the amount_unit list and selects that unit. Other units
// (oz itself among them) leave the record as it is.
void ShowAmountIn(KData& record, int unit) {
    // The position found here is stored as the choice index at the end, so kAmountUnitCodes must
    // keep the order of MiscAmountUnit.
    const int* found = std::find(std::begin(kAmountUnitCodes), std::end(kAmountUnitCodes), unit);
    if (found == std::end(kAmountUnitCodes))
        return;
    const double ounces = record.GetDouble(MISC_AMOUNT);
    switch (VUnitCategory(unit)) {
    case UNITCAT_WEIGHT:
        record.SetDouble(MISC_AMOUNT, VConvertWeight(UNIT_OZ, unit, ounces));
        break;
    case UNITCAT_VOLUME:
        record.SetDouble(MISC_AMOUNT, VConvertVolume(UNIT_FL_OZ, unit, ounces));
        break;
    // UNIT_OZ is in the list but is neither weight only nor volume only, so it ends here. The
    // import has already stored MISCUNIT_OZ with the amount, and the pair stays as it is.
    default:
        return;
    }
    // Reached only after a conversion, so number and index change together: 16 ounces shown in
    // UNIT_LB become 1 with index 3.
    record.SetInt(MISC_AMOUNT_UNIT, static_cast<int>(found - std::begin(kAmountUnitCodes)));
}

// The decimals that keep the amount's significant digits, never fewer than the usual six.
int ExchangeAmountDecimals(double amount) {
    // The logarithm of zero is minus infinity, and neither that nor a NaN may be cast to int.
    if (!std::isfinite(amount) || amount == 0)
        return kExchangeAmountDecimals;
    // For 0.0000014 the logarithm is about -5.85 and its floor -6, which gives 5 zeros after the
    // point and 5 + 4 = 9 decimals: 0.000001400. For 0.5 the count is 0, and the sum of 4 is
    // raised to the minimum of 6.
    const int zerosAfterPoint = -static_cast<int>(std::floor(std::log10(std::fabs(amount)))) - 1;
    return std::clamp(zerosAfterPoint + kExchangeAmountSignificantDigits, kExchangeAmountDecimals, kMaxDecimals);
}

// A DISPLAY_AMOUNT counted in items, as the export writes it ("3.00 Items").
bool CountsItems(const wxString& displayAmount) {
    // Skips the number and compares the whole rest, in any letter case: "3.00 Items" leaves
    // "Items" and matches, "3 Items left" does not. A text that is only a number has no such word
    // and is no item count.
    const size_t word = displayAmount.find_first_not_of("0123456789.,+- \t");
    return word != wxString::npos && displayAmount.Mid(word).Strip(wxString::both).CmpNoCase(kItemsText) == 0;
}

void DeclareStoredFields(KSchema* schema) {
    schema->AddMemoRes(MISC_NAME, GetResText(kDefaultNameText));
    schema->SetControlSize(MISC_NAME, kNameWidth, -1);
    // The position in the list is the stored value, so the texts follow MiscType and not their
    // ids: the water agent has the lowest id but stands last, at index 5. The English alternates
    // pair with the texts by position.
    AddResChoice(schema, MISC_TYPE, {6627, 6628, 6629, 6630, 6631, 6626},
                 {"Spice", "Fining", "Herb", "Flavor", "Other", "Water Agent"});
    schema->SetControlSize(MISC_TYPE, kTypeWidth, -1);
    schema->AddTextRes(MISC_USE_FOR, kUseForCharacters);
    schema->SetControlSize(MISC_USE_FOR, kNameWidth, -1);
    schema->AddDoubleRes(MISC_RECIPE_BATCH_SIZE, kDefaultBatchSize);
    schema->SetUnits(MISC_RECIPE_BATCH_SIZE, UNITCAT_VOLUME, UNIT_FL_OZ, OPT_UNIT_VOLUME, 0);
    wxArrayString amountUnits = UnitNames(std::begin(kAmountUnitCodes), std::end(kAmountUnitCodes));
    // Has to come last: it lands at index 13, MISCUNIT_ITEMS, one past the entries that have a
    // unit code.
    amountUnits.Add(kItemsText);
    schema->AddChoice(MISC_AMOUNT_UNIT, GetResName(MISC_AMOUNT_UNIT), amountUnits, MISCUNIT_MG);
    schema->AddDoubleRes(MISC_AMOUNT, 1.0);
    schema->SetUnitsField(MISC_AMOUNT, MISC_AMOUNT_UNIT);
    schema->AddDoubleRes(MISC_BATCH_SIZE, kDefaultBatchSize);
    schema->SetUnits(MISC_BATCH_SIZE, UNITCAT_VOLUME, UNIT_FL_OZ, OPT_UNIT_VOLUME, 0);
    schema->SetIconCallback(MISC_BATCH_SIZE, Zymora::CheckVolume);
    schema->AddDoubleRes(MISC_INVENTORY, 0);
    schema->SetUnitsField(MISC_INVENTORY, MISC_AMOUNT_UNIT);
    schema->AddFlags(MISC_INVENTORY, KF_UNITS_FROM_FIELD);
    schema->AddAlias(MISC_INV_AMT, "F_M_INV_AMT", MISC_INVENTORY, KF_UNITS_FROM_FIELD, 0);
    // Copies the unit settings of the inventory field as they are at this moment, so it must
    // follow the calls above that set them.
    AddStockAmountField(schema, MISC_INVENTORY);
    // Money per amount unit: the label reads the currency, "/" and the amount's unit.
    schema->AddDoubleRes(MISC_PRICE, 1.0);
    schema->SetUnits(MISC_PRICE, UNITKIND_PRICE_PER, UNIT_NONE, 0, 0);
    schema->SetUnitsField(MISC_PRICE, MISC_AMOUNT);
    schema->AddFlags(MISC_PRICE, KF_UNITS_FROM_FIELD);
    AddCostField(schema);
    AddInventoryValueField(schema);
    AddExchangePriceField(schema);
    AddTipTextField(schema, MiscTipText);
    // In the order of MiscUse, since MiscPhase switches on the stored index.
    AddResChoice(schema, MISC_USE, {6632, 6633, 6634, 6635, 6636},
                 {"Boil", "Mash", "Primary", "Secondary", "Bottling"});
    schema->AddChoice(MISC_TIME_UNIT, GetResName(MISC_TIME_UNIT),
                      UnitNames(std::begin(kTimeUnitCodes), std::end(kTimeUnitCodes)), MISCTIME_MINS);
    schema->AddDoubleRes(MISC_TIME, 0);
    schema->SetDecimals(MISC_TIME, 1);
    schema->SetUnitsField(MISC_TIME, MISC_TIME_UNIT);
    schema->AddMemoRes(MISC_NOTES);
    schema->SetControlSize(MISC_NOTES, kNotesWidth, kNotesHeight);
    // The default marks a record as needing no conversion, so one made or loaded without a BeerXML
    // import passes through MiscAfterLoad unchanged.
    schema->AddBool(MISC_IMPORT_AMOUNT_IS_WEIGHT, MISC_AMOUNT_AS_STORED);
    schema->AddIntRes(MISC_IMPORT_DISPLAY_UNIT, UNIT_NONE);
    schema->AddIntRes(COL_SORT_INDEX, 0);
    AddPhaseField(schema, MiscPhase);
}

void DeclareSharedAndExportFields(KSchema* schema) {
    // Ties the shared column ids to this table's fields, so that code written against those ids,
    // as IngredientCost is, can work on a record of this table.
    schema->AddFieldId(COL_ING_NAME, MISC_NAME);
    schema->AddFieldId(COL_AMOUNT, MISC_AMOUNT);
    schema->AddFieldId(COL_ING_TYPE, MISC_TYPE);
    schema->AddFieldId(COL_INVENTORY_AMOUNT, MISC_INVENTORY);
    schema->AddFieldId(COL_PRICE, MISC_PRICE);
    AddLongNameField(schema, MiscLongName);
    // Shared columns for which this table has no value show a dash.
    AddDashField(schema, COL_PERCENT);
    AddDashField(schema, COL_IBU);
    schema->AddComputedInt(MISC_AMOUNT_IS_WEIGHT, "amount_is_weight", MiscAmountIsWeight, KF_BOOL);
    AddPhaseStringField(schema);
    AddDashField(schema, COL_COLOR);
    AddDashField(schema, COL_ALPHA);
    schema->AddFieldId(COL_TYPE, MISC_TYPE);
    AddDashField(schema, COL_ORIGIN);
    // The text of this alias carries the unit, and ImportMiscXmlField takes the unit back from it.
    // The "amount" field below is in kilograms or litres and could not tell grams from pounds.
    schema->AddAlias(MISC_EXPORT_DISPLAY_AMOUNT, "display_amount", MISC_AMOUNT, KF_UNITS, 0);
    schema->AddAlias(MISC_EXPORT_DISPLAY_TIME, "display_time", MISC_TIME, KF_UNITS, 0);
    schema->AddAlias(MISC_EXPORT_INVENTORY, "inventory", MISC_INVENTORY, KF_UNITS, 0);
    schema->AddAlias(MISC_EXPORT_BATCH_SIZE, "batch_size", MISC_BATCH_SIZE, KF_UNITS, 0);
    // The shared boil-time column reads the time as it stands, labelled in minutes.
    schema->AddAlias(COL_BOIL_TIME, "boil_time", MISC_TIME, 0, UNIT_MINS);
    AddFieldNames(schema, {{"name", MISC_NAME}, {"type", MISC_TYPE}, {"use_for", MISC_USE_FOR}, {"use", MISC_USE}});
    // Unlike the aliases above, these two go through a callback that converts to the fixed
    // exchange unit, since the stored number may be in another one.
    schema->AddFormattedText(MISC_EXPORT_AMOUNT, "amount", FormatMiscExchangeAmount, 0);
    schema->AddFormattedText(MISC_EXPORT_TIME, "time", FormatMiscExchangeTime, 0);
    AddFieldNames(schema, {{"notes", MISC_NOTES}});
}

}  // namespace

void DefineMiscTable(KDb* db) {
    auto* schema = new KSchema(db, TABLE_MISC, "Misc");
    db->AddSchemaName(schema, "MISC");
    // The two hooks depend on each other: the tag handler stores each imported amount as if it
    // were a weight, and only the after-load hook turns a volume or a count into the right number.
    schema->tagHandler = ImportMiscXmlField;
    schema->afterLoad = MiscAfterLoad;
    // Name, type and amount unit add up to exactly the threshold of 448000. If one of them is
    // missing, the other five weights reach at most 440000, so the last three fields cannot make
    // up for it.
    SetMatchKey(schema,
                {{MISC_NAME, 256000},
                 {MISC_TYPE, 128000},
                 {MISC_AMOUNT_UNIT, 64000},
                 {MISC_USE_FOR, 32000},
                 {MISC_USE, 16000},
                 {MISC_NOTES, 8000}},
                448000);
    // The closing 0 ends the list.
    const int columns[] = {MISC_NAME,
                           MISC_TYPE,
                           MISC_USE_FOR,
                           MISC_AMOUNT,
                           MISC_AMOUNT_UNIT,
                           MISC_BATCH_SIZE,
                           MISC_INVENTORY,
                           MISC_PRICE,
                           MISC_USE,
                           MISC_TIME,
                           MISC_TIME_UNIT,
                           MISC_NOTES,
                           0};
    schema->SetColumns(columns);

    DeclareStoredFields(schema);
    AddForms(schema, {FORM_MISC_EDITOR, FORM_MISC_PICK, FORM_MISC_ADD_INVENTORY, FORM_MISC_INVENTORY},
             {MISC_NAME,        MISC_TYPE,      MISC_USE_FOR,   MISC_AMOUNT,  MISC_AMOUNT_UNIT,
              MISC_BATCH_SIZE,  MISC_INVENTORY, MISC_PRICE,     MISC_USE,     MISC_TIME,
              MISC_TIME_UNIT,   MISC_NOTES,     COL_PRICE,      COL_COST,     COL_INVENTORY_VALUE,
              COL_STOCK_AMOUNT, COL_PHASE,      COL_SORT_INDEX, COL_TIP_TEXT, MISC_INV_AMT});
    DeclareSharedAndExportFields(schema);
}

// Returns true when the tag is settled here and false when the reader should go on with it. The
// shared rules are tried first.
bool ImportMiscXmlField(KData& record, wxString& tag, const wxString& text) {
    if (ImportByRules(record, tag, text, kMiscImport))
        return true;
    if (tag == "amount_is_weight") {
        // Text other than "true", in any letter case, means litres, an empty text included. Only
        // the marker is set, because the amount may not have been read yet.
        const bool weight = text.Lower() == "true";
        record.SetInt(MISC_IMPORT_AMOUNT_IS_WEIGHT, weight ? MISC_IMPORTED_KILOGRAMS : MISC_IMPORTED_LITRES);
        return true;
    }
    if (tag == "amount") {
        // Taken as kilograms for now; MiscAfterLoad corrects a volume.
        record.SetDouble(MISC_AMOUNT, VConvertWeight(UNIT_KG, UNIT_OZ, ImportNumber(text)));
        record.SetInt(MISC_AMOUNT_UNIT, MISCUNIT_OZ);
        // Keeps an earlier TRUE. Otherwise the default marker becomes litres, which tells
        // MiscAfterLoad that there is an amount to convert; an amount_is_weight tag that follows
        // can still overwrite it.
        if (record.GetInt(MISC_IMPORT_AMOUNT_IS_WEIGHT) != MISC_IMPORTED_KILOGRAMS)
            record.SetInt(MISC_IMPORT_AMOUNT_IS_WEIGHT, MISC_IMPORTED_LITRES);
        return true;
    }
    if (tag == "display_amount") {
        // Only the unit is kept; the number comes from the amount tag. A text without a known unit
        // may still be a count of items, which gets its own marker value.
        int unit = UNIT_NONE;
        VParseValueUnits(text, unit);
        record.SetInt(MISC_IMPORT_DISPLAY_UNIT, unit == UNIT_NONE && CountsItems(text) ? MISC_IMPORTED_ITEMS : unit);
        return false;  // the reader finds the alias of that name and stores nothing
    }
    if (tag == "time") {
        const double minutes = ImportNumber(text);
        // From 1440 minutes on the time is kept in days: 20160 becomes 14 days, while 90 stays 90
        // minutes.
        const bool days = minutes >= kMinutesPerDay;
        record.SetDouble(MISC_TIME, days ? minutes / kMinutesPerDay : minutes);
        record.SetInt(MISC_TIME_UNIT, days ? MISCTIME_DAYS : MISCTIME_MINS);
        return true;
    }
    return false;
}

void MiscAfterLoad(KData& record) {
    const int imported = record.GetInt(MISC_IMPORT_AMOUNT_IS_WEIGHT);
    int displayUnit = record.GetInt(MISC_IMPORT_DISPLAY_UNIT);
    // Tested before the litres case, because a count arrives with the litres marker as well unless
    // the file says it is a weight. A count of 3 was stored as about 105.8 ounces and is turned
    // back into 3 here.
    if (displayUnit == MISC_IMPORTED_ITEMS) {
        // A count is no volume: the import read it as kilograms.
        if (imported != MISC_AMOUNT_AS_STORED)
            record.SetDouble(MISC_AMOUNT, VConvertWeight(UNIT_OZ, UNIT_KG, record.GetDouble(MISC_AMOUNT)));
        // Set directly, as the item marker is no unit code and ShowAmountIn returns without
        // touching the record.
        record.SetInt(MISC_AMOUNT_UNIT, MISCUNIT_ITEMS);
    } else if (imported == MISC_IMPORTED_LITRES) {
        // The import read the litres as kilograms.
        const double litres = VConvertWeight(UNIT_OZ, UNIT_KG, record.GetDouble(MISC_AMOUNT));
        // An amount of 0.02 litres was stored as about 0.705 ounces; it goes back to 0.02 and
        // becomes about 0.676 fluid ounces. With a display unit of UNIT_ML, ShowAmountIn then
        // makes it 20.
        record.SetDouble(MISC_AMOUNT, VConvertVolume(UNIT_L, UNIT_FL_OZ, litres));
    } else if (imported == MISC_IMPORTED_KILOGRAMS && displayUnit == UNIT_NONE) {
        // Ounces would count as a volume: keep a weight a weight.
        displayUnit = UNIT_G;
    }
    // Expects ounces or fluid ounces, so it has to follow the corrections above. UNIT_NONE is not
    // in the unit list and changes nothing.
    ShowAmountIn(record, displayUnit);
    // A later read of the stored record finds nothing to convert.
    record.SetInt(MISC_IMPORT_AMOUNT_IS_WEIGHT, MISC_AMOUNT_AS_STORED);
    record.SetInt(MISC_IMPORT_DISPLAY_UNIT, UNIT_NONE);
}

void PickMiscIntoRecipe(KData& item, const KData& stored, double recipeBatchSize) {
    if (item.GetId() != stored.GetId())
        item.CopyFrom(stored);
    const double itemBatchSize = item.GetDouble(MISC_BATCH_SIZE);
    // An amount of 2 meant for 640 fl oz becomes 4 in a recipe of 1280 fl oz. The test also keeps
    // the division away from zero.
    if (itemBatchSize > 0 && recipeBatchSize > 0)
        item.SetDouble(MISC_AMOUNT, item.GetDouble(MISC_AMOUNT) * recipeBatchSize / itemBatchSize);
    item.SetDouble(MISC_RECIPE_BATCH_SIZE, recipeBatchSize);
}

int MiscAmountUnitCode(const KData& record) { return CodeAt(kAmountUnitCodes, record.GetInt(MISC_AMOUNT_UNIT)); }

int MiscTimeUnitCode(const KData& record) { return CodeAt(kTimeUnitCodes, record.GetInt(MISC_TIME_UNIT)); }

// Turns use and time into one number for the phase. Mash and bottling ignore the time; the other
// uses pass it to TimedPhase, which places the item within its phase.
int MiscPhase(KData& record) {
    const double time = record.GetDouble(MISC_TIME);
    switch (record.GetInt(MISC_USE)) {
    case MISCUSE_MASH:
        return record.GetInt(MISC_TYPE) == MISCTYPE_WATER_AGENT ? PHASE_WATER : PHASE_MASH;
    case MISCUSE_PRIMARY:
        return TimedPhase(PHASE_PRIMARY, time);
    case MISCUSE_SECONDARY:
        return TimedPhase(PHASE_SECONDARY, time);
    case MISCUSE_BOTTLING:
        return PHASE_BOTTLING;
    // Takes the boil and also an index that matches none of the uses above.
    default:
        return TimedPhase(PHASE_BOIL, time);
    }
}

int MiscAmountIsWeight(KData& record) { return VUnitCategory(MiscAmountUnitCode(record)) == UNITCAT_WEIGHT ? 1 : 0; }

void FormatMiscExchangeAmount(KData& record, wxString& text, int mode) {
    const int unit = MiscAmountUnitCode(record);
    // ExchangeUnit and MiscAmountIsWeight apply the same category test, so an amount written in
    // kilograms goes with an amount_is_weight of 1. Changing only one of them would mislabel the
    // exported number.
    const int exchange = ExchangeUnit(unit);
    if (mode != kFormatterDisplay) {
        // The text carries no unit, so the record's amount unit must be set before the text is
        // read: with grams selected, "0.028" is stored as 28.
        record.SetDouble(MISC_AMOUNT, VConvertUnit(exchange, unit, ImportNumber(text)));
        return;
    }
    const double amount = VConvertUnit(unit, exchange, record.GetDouble(MISC_AMOUNT));
    VFormatNumber(text, ExchangeAmountDecimals(amount), KFMT_XML, amount);
}

// Two days are written as "2880.00". Reading "90" into a record whose time unit is hours stores
// 1.5, so here too the unit has to be set first.
void FormatMiscExchangeTime(KData& record, wxString& text, int mode) {
    const int unit = MiscTimeUnitCode(record);
    if (mode == kFormatterDisplay)
        VFormatNumber(text, kExchangeTimeDecimals, KFMT_XML,
                      VConvertUnit(unit, UNIT_MINS, record.GetDouble(MISC_TIME)));
    else
        record.SetDouble(MISC_TIME, VConvertUnit(UNIT_MINS, unit, ImportNumber(text)));
}

void MiscLongName(KData& record, wxString& text) {
    // The fields are formatted, not read raw, so that the use appears as its text and the time
    // with its unit.
    wxString name, use, time;
    record.FormatField(MISC_NAME, name, 0);
    record.FormatField(MISC_USE, use, 0);
    record.FormatField(MISC_TIME, time, KFMT_UNITS);
    text = name + " (" + use + " " + time + ")";
}

void MiscTipText(KData& record, wxString& text) { BuildTipText(record, MISC_TYPE, MISC_NOTES, text); }
