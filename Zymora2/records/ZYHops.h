#pragma once

// The Hops table (7403): stored hops of the hop database and the hop items of
// recipes. BeerXML element "HOP".

#include <wx/string.h>

class KData;
class KDb;

enum HopFieldId : int {
    HOP_NAME = 6859,
    HOP_ORIGIN = 6860,
    HOP_TYPE = 6861,  // HopType
    HOP_FORM = 6862,  // HopForm
    HOP_ALPHA = 6863,
    HOP_BETA = 6864,
    HOP_HOP_PERCENT = 7253,  // share of the recipe's hop weight, written by the recipe
    HOP_INVENTORY = 6865,
    HOP_INV_AMT = 8545,  // the inventory under its own label (add-to-inventory form)
    HOP_AMOUNT = 6869,
    HOP_HSI = 6867,
    HOP_BOIL_TIME = 6870,     // minutes
    HOP_DRY_HOP_TIME = 6872,  // days
    HOP_NOTES = 6868,
    HOP_IBU_CONTRIBUTION = 7172,  // written by the recipe
    HOP_USE = 6871,               // HopUse
    HOP_IN_RECIPE = 6975,
    HOP_PRICE = 6866,
    // BeerXML export
    HOP_EXPORT_AMOUNT = 7029,  // kg
    HOP_EXPORT_INVENTORY = 7030,
    HOP_EXPORT_DISPLAY_AMOUNT = 7031,
    HOP_EXPORT_TIME = 7032,  // minutes, for a dry hop too
    HOP_EXPORT_DISPLAY_TIME = 7036,
};

enum HopType : int { HOPTYPE_BITTERING, HOPTYPE_AROMA, HOPTYPE_BOTH };
enum HopForm : int { HOPFORM_PELLET, HOPFORM_PLUG, HOPFORM_LEAF };
enum HopUse : int { HOPUSE_BOIL, HOPUSE_DRY_HOP, HOPUSE_MASH, HOPUSE_FIRST_WORT, HOPUSE_AROMA };

enum HopTemplateId : int {
    FORM_HOP_EDITOR = 7403,
    FORM_HOP_PICK = 7445,
    FORM_HOP_ADD_INVENTORY = 7490,
    FORM_HOP_INVENTORY = 7494,
};

// Declares the table. Reads OPT_HOP_PRICE_ALT once: the unit prices are shown
// in stays as it was when the table was defined.
void DefineHopsTable(KDb* db);

// BeerXML import hook (the schema's tagHandler).
bool ImportHopXmlField(KData& record, wxString& tag, const wxString& text);

int HopPhase(KData& record);
// BeerXML TIME in minutes: the dry-hop days for a dry hop, else the boil
// time; never negative.
double HopTime(KData& record);
// «Cascade [5.50 %] - Boil 60.0 min»
void HopLongName(KData& record, wxString& text);
void HopIngType(KData& record, wxString& text);
void HopTipText(KData& record, wxString& text);
