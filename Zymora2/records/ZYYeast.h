#pragma once

#include <wx/string.h>

class KData;
class KDb;

// The Yeast table (TABLE_YEAST, BeerXML element "YEAST"): stored yeasts, yeast
// items of recipes and the working copies of pickers. A recipe uses a yeast
// by the package; its viability falls with its age from the package date.
enum YeastField : int {
    // Stored, in record order.
    YEAST_NAME = 7007,
    YEAST_LABORATORY = 7008,
    YEAST_PRODUCT_ID = 7009,
    YEAST_TYPE = 7010,           // YeastType
    YEAST_FORM = 7011,           // YeastForm
    YEAST_FLOCCULATION = 7012,   // YeastFlocculation
    YEAST_AMOUNT_VOLUME = 7013,  // fl oz; on no page, exported as "amount"
    YEAST_PACKAGE_COUNT = 7021,  // the amount a recipe uses
    YEAST_INVENTORY_COUNT = 7014,
    YEAST_PRICE = 7015,  // per package
    YEAST_SORT_INDEX = 8410,
    YEAST_IN_RECIPE = 7028,
    YEAST_VIABILITY_DATE = 8144,  // the recipe's date while the yeast is in a recipe
    YEAST_PACKAGE_DATE = 8145,
    YEAST_VIABILITY_FACTOR = 8146,  // the package's size: what the form brings is one package of that form
    YEAST_MIN_ATTENUATION = 7016,
    YEAST_MAX_ATTENUATION = 7017,
    YEAST_MIN_TEMP = 7018,  // F
    YEAST_MAX_TEMP = 7019,
    YEAST_SPARE_FLAG = 7020,
    YEAST_ADD_TO_SECONDARY = 7022,
    YEAST_TIMES_CULTURED = 7023,
    YEAST_MAX_REUSE = 7024,
    YEAST_CULTURE_DATE = 7025,
    YEAST_BEST_FOR = 7026,
    YEAST_NOTES = 7027,
    YEAST_IMPORT_AMOUNT = 9451,            // a BeerXML AMOUNT until the record is read whole
    YEAST_IMPORT_AMOUNT_IS_WEIGHT = 9452,  // whether that amount was a weight

    // Computed.
    YEAST_VIABILITY = 8147,      // percent of the cells still alive, by age: the one viability shown
    YEAST_AGE_VIABILITY = 8148,  // the same, under the name older templates and files use
    YEAST_ATTENUATION = 7050,    // middle of the attenuation range
    YEAST_AMOUNT_IS_WEIGHT = 7632,

    // Aliases for the inventory page and the BeerXML export.
    YEAST_INVENTORY_AMOUNT_ALIAS = 8547,  // "F_Y_INV_AMT"
    YEAST_EXPORT_AMOUNT = 7043,           // litres
    YEAST_DISPLAY_AMOUNT = 7044,
    YEAST_DISPLAY_MIN_TEMP = 7045,
    YEAST_DISPLAY_MAX_TEMP = 7046,
    YEAST_DISPLAY_INVENTORY = 7047,
    YEAST_EXPORT_MIN_TEMP = 7048,  // C
    YEAST_EXPORT_MAX_TEMP = 7049,
};

enum YeastType : int { YEAST_ALE, YEAST_LAGER, YEAST_WINE, YEAST_CHAMPAGNE, YEAST_WHEAT };
enum YeastForm : int { YEAST_LIQUID, YEAST_DRY, YEAST_SLANT, YEAST_CULTURE };
enum YeastFlocculation : int { FLOCCULATION_LOW, FLOCCULATION_MEDIUM, FLOCCULATION_HIGH, FLOCCULATION_VERY_HIGH };

// Forms of the table: the record page, the recipe editor's picker, adding to
// the inventory and editing an inventory entry.
enum YeastForms : int {
    FORM_YEAST = 7426,
    FORM_YEAST_PICK = 7446,
    FORM_YEAST_ADD_INVENTORY = 7492,
    FORM_YEAST_INVENTORY = 7496,
};

void DefineYeastTable(KDb* db);

// BeerXML import hook (the schema's tagHandler).
bool ImportYeastXmlField(KData& yeast, wxString& tag, const wxString& text);

// What the yeast page does when the user picks another form: a fresh
// viability factor that suits the form (a slant holds a trace of the cells a
// package does, dry yeast twice as many); a form out of range keeps the factor.
void SetViabilityFactorForForm(KData& yeast);

// The viable cells of one package, in billions: the cells of a fresh package
// of the yeast's size at its viability. A fresh liquid, slant or culture
// package of factor F holds F billion cells (the yeast starter tool's 100
// for a liquid pack); dry yeast is weighed, an 11.5 g sachet (factor 200)
// holding the option's cells per gram.
double YeastPackageCells(const KData& yeast);
// After a BeerXML read: one package's volume from the amount of all the packages.
void YeastAfterLoad(KData& yeast);
