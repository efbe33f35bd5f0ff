#pragma once

// What every record unit (one ingredient or profile table) shares: the shape
// of its definer, resource texts, the brew-day order, the shared computed
// columns and the callbacks behind them. The BeerXML import rules are in
// ZYBeerXmlImport.h; the shared ids in Zymora2/common/.
//
// A definer `DefineXTable(KDb*)` declares its table in this order, leaving out
// the steps it does not need:
//   1. new KSchema(db, TABLE_X, "X") - the schema belongs to the database;
//   2. db->AddSchemaName(schema, "X") for the BeerXML element of the record;
//   3. hooks: tagHandler, afterLoad, beforeSave, iconCallback;
//   4. SetMatchKey (field and weight pairs, threshold) and SetColumns;
//   5. tipField (AddTipTextField below sets it);
//   6. stored fields in record order, each with default, units and validator;
//   7. computed fields: Phase, cost, inventory value, stock amount, TipText;
//   8. the unit's form field lists (KSchema::AddDialogTemplate);
//   9. the shared column ids: AddFieldId onto own fields, AddDashField and
//      AddPhaseStringField for those the table does not map;
//  10. BeerXML export aliases (AddAlias) and import extra names (AddFieldName).

#include <initializer_list>

#include <wx/string.h>

#include "VLib/core/data/KTypes.h"

class KDb;
class KSchema;

// Declares one table in the database; the document calls each once, in the
// order of DefineSchemas (Zymora2/document/ZYSchemas.h).
using TableDefiner = void (*)(KDb* db);

// The "Value" text of a string resource; empty for an unknown id.
wxString GetResText(int resId);
// The "Name" text of a field resource: the name, and so the XML tag, of a
// field declared from resources.
wxString GetResName(int fieldId);
// The text of a text or memo field as the record gives it (a computed or
// formatted one included); empty for a field that yields no text.
wxString GetFieldText(const KData& record, int fieldId);

// --- brew-day order (shared column Phase) ---------------------------------

// The order in which a brewer adds the items of a recipe.
enum BrewPhase : int {
    PHASE_WATER = 2000,       // water profiles, water agents used in the mash
    PHASE_MASH = 3000,        // mashed ingredients
    PHASE_FIRST_WORT = 4000,  // first-wort hops
    PHASE_BOIL = 5000,        // whole-boil extracts and sugars; 5001-5999 timed boil additions
    PHASE_PRIMARY = 7000,     // yeast pitched; 7001-7999 timed primary additions
    PHASE_SECONDARY = 8000,   // after the boil; 8001-8999 dry hops and secondary additions
    PHASE_BOTTLING = 10000,
};

// A timed addition within a phase: base + 999 - t for t up to 998, base + 1
// from 999 on, with t the time truncated toward zero (0 when negative or not
// a number). Longer times sort earlier.
int TimedPhase(int base, double time);

// The string resource naming the phase of a Phase value.
int PhaseStringId(int phase);

// --- callbacks of the shared columns --------------------------------------

// Computed text "-", for shared columns that mean nothing for the table.
void DisplayDash(KData& record, wxString& text);
// Computed text PhaseString: the name of the record's Phase.
void DisplayPhaseString(KData& record, wxString& text);
// Price x Amount and Price x Inventory Amount, through the shared ids, in stored units.
double IngredientCost(KData& record);
double IngredientInventoryValue(KData& record);
// The stock of the stored item that best matches the record (InventoryAmount),
// so that a recipe's ingredient shows how much of it is at hand.
double IngredientStockAmount(KData& record);

// The notes of a tooltip: the record's notes wrapped at `width` columns and
// cut after `maxLines` lines (50 and 4 for most tables).
wxString TipNotes(const KData& record, int notesFieldId, int width = 50, int maxLines = 4);

// The tooltip of an ingredient: its name and one characteristic value with
// its units label as "name (value)\n", then its TipNotes.
void BuildTipText(const KData& record, int valueFieldId, int notesFieldId, wxString& text, int width = 50,
                  int maxLines = 4);

// --- declaring the shared computed columns ----------------------------------

// The duplicate-match key (KSchema::SetMatchFields) as field and weight pairs:
// SetMatchKey(schema, {{NAME, 256000}, {TYPE, 128000}}, 384000).
struct MatchKeyField {
    int fieldId;
    int weight;
};
void SetMatchKey(KSchema* schema, std::initializer_list<MatchKeyField> key, int threshold);

void AddPhaseField(KSchema* schema, KComputedIntFn phase);
void AddPhaseStringField(KSchema* schema);
// A "-" column under its shared name: COL_AMOUNT, COL_PERCENT, COL_IBU,
// COL_ALPHA, COL_ORIGIN, COL_COLOR or COL_PRICE.
void AddDashField(KSchema* schema, int columnId);
// Also makes TipText the schema's tip field.
void AddTipTextField(KSchema* schema, KComputedTextFn tipText);
// Money fields (currency).
void AddCostField(KSchema* schema, KComputedDoubleFn cost = IngredientCost);
void AddInventoryValueField(KSchema* schema, KComputedDoubleFn value = IngredientInventoryValue);
// The price a BeerXML file carries beside the standard elements: per kilogram
// for a price per ounce, else per unit as stored (read back by ImportAs::Price).
void AddExchangePriceField(KSchema* schema);
// What a stored price is multiplied by to be the price a BeerXML file carries.
double ExchangePriceFactor(const KSchema& schema);
// Shown in the units of the inventory field (unit binding, units text and
// decimals) and checked by its validator.
void AddStockAmountField(KSchema* schema, int inventoryFieldId, KComputedDoubleFn stock = IngredientStockAmount);

// --- declaring fields and forms ----------------------------------------------

// A stored choice named from resources: its display texts are the string
// resources `textIds`, its alternate (exchange) texts, which BeerXML import
// and export read, are `alternates` in the same order (none for a table
// without BeerXML). A new record holds `defaultIndex`.
void AddResChoice(KSchema* schema, int id, std::initializer_list<int> textIds,
                  std::initializer_list<const char*> alternates, int defaultIndex = 0);
// A stored double with a fixed units label ("min", "%", ...).
void AddLabelledDoubleRes(KSchema* schema, int id, double defaultValue, const wxString& units, int decimals);
// Unit bindings of stored and computed fields: volumes stored in fl oz,
// weights in oz, temperatures in F, each shown in the unit that its display
// option holds (temperatures in OPT_UNIT_TEMPERATURE).
void SetVolumeUnits(KSchema* schema, int id, int displayUnitOption);
void SetWeightUnits(KSchema* schema, int id, int displayUnitOption);
void SetTemperatureUnits(KSchema* schema, int id);
// Gravities stored as SG shown per OPT_UNIT_GRAVITY; colours stored in SRM
// shown per OPT_UNIT_COLOR.
void SetGravityUnits(KSchema* schema, int id);
void SetColorUnits(KSchema* schema, int id);
// Stored doubles with one of those bindings and their validator: a weight or
// a volume below -0.01 is an error (Zymora::CheckWeight, CheckVolume), a
// temperature is checked by Zymora::CheckTemperature.
void AddWeightRes(KSchema* schema, int id, double defaultValue, int displayUnitOption);
void AddVolumeRes(KSchema* schema, int id, double defaultValue, int displayUnitOption);
void AddTemperatureRes(KSchema* schema, int id, double defaultValue);
// A stored percentage labelled "%"; below 0 or above 100 is an error
// (Zymora::CheckPercent).
void AddPercentRes(KSchema* schema, int id, double defaultValue, int decimals);
// The one-line description of an ingredient (shared column Long Name).
void AddLongNameField(KSchema* schema, KComputedTextFn longName);
// Extra names by which BeerXML import and the export templates find fields.
struct ExtraFieldName {
    const char* name;
    int fieldId;
};
void AddFieldNames(KSchema* schema, std::initializer_list<ExtraFieldName> names);
// Forms of the table that all work with the same fields, in order.
void AddForms(KSchema* schema, std::initializer_list<int> templateIds, std::initializer_list<int> fieldIds);
