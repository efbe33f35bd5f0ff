/*
 * Building blocks shared by the record tables: helpers that declare a field with its units, flags
 * and callback in one call, and the callbacks that compute common columns such as cost, stock and
 * phase name. The callbacks read a record through shared column ids such as COL_PRICE and
 * COL_AMOUNT, so a table that uses them has to declare those ids or tie them to its own fields.
 * AddStockAmountField also reads a field declared earlier, which makes the order of calls in a
 * table's definition matter.
 */
#include "Zymora2/records/ZYRecordKit.h"

#include <algorithm>
#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/text/VText.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/brewing/Zymora.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/records/ZYInventory.h"
#include "Zymora2/records/ZYStockAmounts.h"

namespace {

constexpr int kLongestTimedOffset = 998;

// Phase names: one per thousand from 1000-1999 (which takes 1-999 too) to
// 10000-10999; values of 0 or below share the water phase's name.
constexpr int kFirstPhaseString = 8996;
// The same id that phases 2000 to 2999 get from the formula in PhaseStringId.
constexpr int kWaterPhaseString = 8997;
constexpr int kLastPhaseString = 9006;

void AddMoneyField(KSchema* schema, int id, const wxString& name, KComputedDoubleFn callback) {
    schema->AddComputedDouble(id, name, callback, KF_READONLY);
    schema->SetUnits(id, UNITKIND_CURRENCY, 0, 0, 0);
}

// Enough digits that a price per ounce comes back to the cent on any amount.
constexpr int kExchangePriceDecimals = 6;

double ExchangePrice(KData& record) { return record.GetDouble(COL_PRICE) * ExchangePriceFactor(*record.GetSchema()); }

}  // namespace

// A price stored per ounce is multiplied by the ounces in a kilogram, about 35.274, so 1.00 per
// ounce becomes about 35.27 per kilogram. A schema without COL_PRICE, or with a price in another
// unit, gets a factor of 1 and its price stays as it is.
double ExchangePriceFactor(const KSchema& schema) {
    const KField* price = schema.FindFieldOrNull(COL_PRICE);
    return price && price->storedUnit == UNIT_OZ ? VConvertUnit(UNIT_KG, UNIT_OZ, 1) : 1;
}

wxString GetResText(int resId) { return VResourceText(resId, K_RES_VALUE); }

wxString GetResName(int fieldId) { return VResourceText(fieldId, K_RES_NAME); }

// An invalid record gives an empty text, so a caller can use the result without testing the record
// first.
wxString GetFieldText(const KData& record, int fieldId) {
    wxString text;
    if (record.IsValid())
        record.GetText(fieldId, text);
    return text;
}

// A longer time gives a lower number, so that what is added earlier sorts first: 60 gives base +
// 939 and 15 gives base + 984. Results run from base + 1, for 998 and above, to base + 999, for
// zero, negative or NaN times. Fractions are cut off, so 15.9 sorts like 15.
int TimedPhase(int base, double time) {
    // Compared as a double first: a huge or broken time never reaches the cast.
    if (!(time > 0))
        return base + kLongestTimedOffset + 1;
    if (time > kLongestTimedOffset)
        return base + 1;
    return base + kLongestTimedOffset + 1 - static_cast<int>(time);
}

int PhaseStringId(int phase) {
    if (phase <= 0)
        return kWaterPhaseString;
    if (phase > 10999)
        return kLastPhaseString;
    // Phase 3500 gives 8996 + 2 = 8998. For 500 the division gives 0, and the maximum lifts -1 to
    // 0, so it shares 8996 with phase 1500.
    return kFirstPhaseString + std::max(phase / 1000 - 1, 0);
}

void DisplayDash(KData&, wxString& text) { text = "-"; }

void DisplayPhaseString(KData& record, wxString& text) { text = GetResText(PhaseStringId(record.GetInt(COL_PHASE))); }

// Multiplies without converting, so the price must be per the same unit in which the amount is
// held. The inventory value below keeps the same rule.
double IngredientCost(KData& record) { return record.GetDouble(COL_PRICE) * record.GetDouble(COL_AMOUNT); }

double IngredientInventoryValue(KData& record) {
    return record.GetDouble(COL_PRICE) * record.GetDouble(COL_INVENTORY_AMOUNT);
}

double IngredientStockAmount(KData& record) {
    // Stock amounts are looked up through the record's database; a record without one counts as
    // having no stock.
    return record.GetDb() ? ZYStockAmounts::Of(*record.GetDb()).AmountOf(record) : 0;
}

wxString TipNotes(const KData& record, int notesFieldId, int width, int maxLines) {
    // Wrapping changes the string in place, so it works on a local text and the record keeps its
    // notes unwrapped.
    wxString notes = record.GetText(notesFieldId);
    VWordWrap(notes, width, maxLines);
    return notes;
}

void BuildTipText(const KData& record, int valueFieldId, int notesFieldId, wxString& text, int width, int maxLines) {
    wxString name, value;
    record.GetTitle(name);
    record.FormatField(valueFieldId, value, KFMT_UNITS);
    // Name and value are passed as arguments and the notes are appended afterwards, so a percent
    // sign in the user's text is not taken as a format code.
    text.Printf("%s (%s)\n", name, value);
    text << TipNotes(record, notesFieldId, width, maxLines);
}

void SetMatchKey(KSchema* schema, std::initializer_list<MatchKeyField> key, int threshold) {
    std::vector<int> fields;
    std::vector<int> weights;
    for (const MatchKeyField& entry : key) {
        fields.push_back(entry.fieldId);
        weights.push_back(entry.weight);
    }
    // The field ids end with a 0 while the weights have no end mark, so the weights are one entry
    // shorter and their count follows from the ids.
    fields.push_back(0);
    schema->SetMatchFields(fields.data(), weights.data(), threshold);
}

void AddPhaseField(KSchema* schema, KComputedIntFn phase) {
    schema->AddComputedInt(COL_PHASE, "Phase", phase, KF_READONLY);
}

void AddPhaseStringField(KSchema* schema) {
    schema->AddComputedText(COL_PHASE_STRING, "PhaseString", DisplayPhaseString, KF_READONLY);
}

void AddDashField(KSchema* schema, int columnId) {
    const char* name = nullptr;
    switch (columnId) {
    case COL_AMOUNT:
        name = "Amount";
        break;
    case COL_PERCENT:
        name = "Percent";
        break;
    case COL_IBU:
        name = "IBU";
        break;
    case COL_ALPHA:
        name = "Alpha";
        break;
    case COL_ORIGIN:
        name = "Origin";
        break;
    case COL_COLOR:
        name = "Color";
        break;
    case COL_PRICE:
        name = "Price";
        break;
    default:
        // An id without a name above is a mistake in the table's definition; no field is added for
        // it.
        VASSERT(false);
        return;
    }
    schema->AddComputedText(columnId, name, DisplayDash, KF_READONLY);
}

void AddTipTextField(KSchema* schema, KComputedTextFn tipText) {
    schema->AddComputedText(COL_TIP_TEXT, "TipText", tipText, KF_READONLY);
    schema->tipField = COL_TIP_TEXT;
}

void AddCostField(KSchema* schema, KComputedDoubleFn cost) { AddMoneyField(schema, COL_COST, "cost", cost); }

void AddInventoryValueField(KSchema* schema, KComputedDoubleFn value) {
    AddMoneyField(schema, COL_INVENTORY_VALUE, "inventory_value", value);
}

void AddExchangePriceField(KSchema* schema) {
    schema->AddComputedDouble(COL_EXCHANGE_PRICE, "exchange_price", ExchangePrice, KF_READONLY);
    schema->SetDecimals(COL_EXCHANGE_PRICE, kExchangePriceDecimals);
}

// Takes over the inventory field's units, decimals and icon callback so that stock and inventory
// read alike. The values are copied once: a later change to the inventory field does not reach the
// stock field.
void AddStockAmountField(KSchema* schema, int inventoryFieldId, KComputedDoubleFn stock) {
    const KField* inventory = schema->FindFieldOrNull(inventoryFieldId);
    if (!inventory) {
        VASSERT(false);
        return;
    }
    schema->AddComputedDouble(COL_STOCK_AMOUNT, "stock_amount", stock, KF_READONLY);
    schema->SetUnits(COL_STOCK_AMOUNT, inventory->unitKind, inventory->storedUnit, inventory->displayUnitOptionId,
                     inventory->decimalsOptionId);
    schema->SetUnitsText(COL_STOCK_AMOUNT, inventory->unitsText, inventory->decimals);
    schema->SetUnitsField(COL_STOCK_AMOUNT, inventory->unitsFromFieldId);
    // Only this one bit is copied; the inventory field's other flags stay out of the computed
    // field.
    schema->AddFlags(COL_STOCK_AMOUNT, inventory->flags & KF_UNITS_FROM_FIELD);
    schema->SetIconCallback(COL_STOCK_AMOUNT, inventory->iconCallback);
}

void AddResChoice(KSchema* schema, int id, std::initializer_list<int> textIds,
                  std::initializer_list<const char*> alternates, int defaultIndex) {
    // Alternates are paired with the texts by position, so there is either none or exactly one for
    // each text.
    VASSERT(alternates.size() == 0 || alternates.size() == textIds.size());
    wxArrayString texts;
    for (int textId : textIds)
        texts.Add(GetResText(textId));
    schema->AddChoice(id, GetResName(id), texts, defaultIndex);
    for (const char* alternate : alternates)
        schema->AddDisplayChoice(id, alternate);
}

void AddLabelledDoubleRes(KSchema* schema, int id, double defaultValue, const wxString& units, int decimals) {
    schema->AddDoubleRes(id, defaultValue);
    schema->SetUnitsText(id, units, decimals);
}

// The default is in ounces, the stored unit, whatever unit the option selects for display.
void AddWeightRes(KSchema* schema, int id, double defaultValue, int displayUnitOption) {
    schema->AddDoubleRes(id, defaultValue);
    SetWeightUnits(schema, id, displayUnitOption);
    schema->SetIconCallback(id, Zymora::CheckWeight);
}

void AddVolumeRes(KSchema* schema, int id, double defaultValue, int displayUnitOption) {
    schema->AddDoubleRes(id, defaultValue);
    SetVolumeUnits(schema, id, displayUnitOption);
    schema->SetIconCallback(id, Zymora::CheckVolume);
}

void AddTemperatureRes(KSchema* schema, int id, double defaultValue) {
    schema->AddDoubleRes(id, defaultValue);
    SetTemperatureUnits(schema, id);
    schema->SetIconCallback(id, Zymora::CheckTemperature);
}

void AddPercentRes(KSchema* schema, int id, double defaultValue, int decimals) {
    AddLabelledDoubleRes(schema, id, defaultValue, "%", decimals);
    schema->SetIconCallback(id, Zymora::CheckPercent);
}

void AddLongNameField(KSchema* schema, KComputedTextFn longName) {
    schema->AddComputedText(COL_LONG_NAME, "Long Name", longName, KF_READONLY);
}

void AddFieldNames(KSchema* schema, std::initializer_list<ExtraFieldName> names) {
    for (const ExtraFieldName& name : names)
        schema->AddFieldName(name.name, name.fieldId);
}

void AddForms(KSchema* schema, std::initializer_list<int> templateIds, std::initializer_list<int> fieldIds) {
    // Each template gets a KForm of its own, built from the same list of field ids.
    for (int templateId : templateIds)
        schema->AddDialogTemplate(new KForm(templateId, fieldIds));
}

// The stored unit is fixed and the caller chooses only the display option, so defaults given to
// AddVolumeRes are fluid ounces: 640 is five gallons.
void SetVolumeUnits(KSchema* schema, int id, int displayUnitOption) {
    schema->SetUnits(id, UNITCAT_VOLUME, UNIT_FL_OZ, displayUnitOption, 0);
}

void SetWeightUnits(KSchema* schema, int id, int displayUnitOption) {
    schema->SetUnits(id, UNITCAT_WEIGHT, UNIT_OZ, displayUnitOption, 0);
}

void SetTemperatureUnits(KSchema* schema, int id) {
    schema->SetUnits(id, UNITCAT_TEMPERATURE, UNIT_F, OPT_UNIT_TEMPERATURE, 0);
}

void SetGravityUnits(KSchema* schema, int id) { schema->SetUnits(id, UNITCAT_GRAVITY, UNIT_SG, OPT_UNIT_GRAVITY, 0); }

void SetColorUnits(KSchema* schema, int id) { schema->SetUnits(id, UNITCAT_COLOR, UNIT_SRM, OPT_UNIT_COLOR, 0); }
