#pragma once

// The Misc table (7421) of miscellaneous items: spices, finings, herbs,
// flavourings, water agents and other additions. An item's amount is a plain
// number in the unit its amount_unit names; inventory, stock and price follow
// that unit. BeerXML element "MISC".

#include <wx/string.h>

class KData;
class KDb;

enum MiscFieldId : int {
    MISC_NAME = 6977,
    MISC_TYPE = 6978,  // MiscType
    MISC_USE_FOR = 6979,
    MISC_RECIPE_BATCH_SIZE = 7254,  // fl oz: the batch of the recipe picking the item
    MISC_AMOUNT_UNIT = 6981,        // index into the unit list below
    MISC_AMOUNT = 6980,
    MISC_BATCH_SIZE = 6982,  // fl oz: the batch the amount is meant for
    MISC_INVENTORY = 6983,
    MISC_INV_AMT = 8546,  // the inventory under its own label (add-to-inventory form)
    MISC_PRICE = 6984,    // per amount unit
    MISC_USE = 6985,      // MiscUse
    MISC_TIME_UNIT = 6987,
    MISC_TIME = 6986,
    MISC_NOTES = 6988,
    // Markers of a BeerXML import, settled and reset by the after-load hook.
    MISC_IMPORT_AMOUNT_IS_WEIGHT = 8611,  // MiscImportedAmount
    MISC_IMPORT_DISPLAY_UNIT = 8612,      // unit code of DISPLAY_AMOUNT, 0 for none, or MISC_IMPORTED_ITEMS
    // BeerXML export
    MISC_AMOUNT_IS_WEIGHT = 7633,
    MISC_EXPORT_DISPLAY_AMOUNT = 7038,
    MISC_EXPORT_DISPLAY_TIME = 7039,
    MISC_EXPORT_INVENTORY = 7040,
    MISC_EXPORT_BATCH_SIZE = 7634,
    MISC_EXPORT_AMOUNT = 7637,  // kg or litres
    MISC_EXPORT_TIME = 7638,    // minutes
};

enum MiscType : int {
    MISCTYPE_SPICE,
    MISCTYPE_FINING,
    MISCTYPE_HERB,
    MISCTYPE_FLAVOR,
    MISCTYPE_OTHER,
    MISCTYPE_WATER_AGENT,
};
enum MiscUse : int { MISCUSE_BOIL, MISCUSE_MASH, MISCUSE_PRIMARY, MISCUSE_SECONDARY, MISCUSE_BOTTLING };

// The import_amount_is_weight marker. Its stored default says the amount needs
// no conversion; while a BeerXML MISC is read it tells how its AMOUNT is to be
// taken: in litres, BeerXML's default, unless AMOUNT_IS_WEIGHT says TRUE
// before or after it.
enum MiscImportedAmount : int {
    MISC_IMPORTED_LITRES = 0,
    MISC_AMOUNT_AS_STORED = 1,
    MISC_IMPORTED_KILOGRAMS = 2,
};
// The import_display_unit marker of a DISPLAY_AMOUNT counted in "Items", which
// has no unit code: the AMOUNT is then the count as it stands.
constexpr int MISC_IMPORTED_ITEMS = -1;

// Entries of the amount_unit choice (the last, "Items", has no unit) and of
// the time_unit choice.
enum MiscAmountUnit : int {
    MISCUNIT_MG,
    MISCUNIT_G,
    MISCUNIT_OZ,
    MISCUNIT_LB,
    MISCUNIT_KG,
    MISCUNIT_ML,
    MISCUNIT_TSP,
    MISCUNIT_TBSP,
    MISCUNIT_CUP,
    MISCUNIT_PT,
    MISCUNIT_QT,
    MISCUNIT_L,
    MISCUNIT_GAL,
    MISCUNIT_ITEMS,
};
enum MiscTimeUnit : int { MISCTIME_MINS, MISCTIME_HOURS, MISCTIME_DAYS, MISCTIME_WEEKS };

enum MiscTemplateId : int {
    FORM_MISC_EDITOR = 7421,
    FORM_MISC_PICK = 7452,
    FORM_MISC_ADD_INVENTORY = 7493,
    FORM_MISC_INVENTORY = 7497,
};

void DefineMiscTable(KDb* db);

// Picking the stored item `stored` into a recipe of `recipeBatchSize` fl oz:
// `item` (the picker's working record) becomes a copy of it whose amount is
// scaled from the item's batch_size to the recipe's batch, and whose
// recipe_batch_size holds that batch. A batch_size of 0 or less (the amount
// is meant for no batch) or a recipe batch of 0 or less (none to scale to)
// leaves the amount as stored.
void PickMiscIntoRecipe(KData& item, const KData& stored, double recipeBatchSize);

// BeerXML import hook (the schema's tagHandler) and the after-load hook that
// settles what the import could only note.
bool ImportMiscXmlField(KData& record, wxString& tag, const wxString& text);
void MiscAfterLoad(KData& record);

// The unit code of the record's amount_unit and time_unit; 0 for "Items".
int MiscAmountUnitCode(const KData& record);
int MiscTimeUnitCode(const KData& record);

int MiscPhase(KData& record);
// 1 when the amount unit is a weight only (so not oz, which is also a volume).
int MiscAmountIsWeight(KData& record);
// BeerXML AMOUNT (kg for a weight, else litres) and TIME (minutes); mode 1
// writes the text, mode 0 reads it into the record.
void FormatMiscExchangeAmount(KData& record, wxString& text, int mode);
void FormatMiscExchangeTime(KData& record, wxString& text, int mode);
// «Irish Moss (Boil 15.0 mins)»
void MiscLongName(KData& record, wxString& text);
void MiscTipText(KData& record, wxString& text);
