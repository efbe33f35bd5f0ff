#pragma once

// The Grain table (7406) of fermentables: grains, extracts, sugars, adjuncts
// and dry extracts, stored in the database or as items of recipes. BeerXML
// element "FERMENTABLE".

#include <wx/string.h>

class KData;
class KDb;

enum GrainFieldId : int {
    GRAIN_NAME = 6873,
    GRAIN_ORIGIN = 6874,
    GRAIN_SUPPLIER = 6880,
    GRAIN_TYPE = 6875,  // GrainType
    GRAIN_IN_RECIPE = 6976,
    GRAIN_INVENTORY = 6889,
    GRAIN_AMOUNT = 6876,
    GRAIN_COLOR = 6878,              // SRM
    GRAIN_YIELD = 6877,              // percent of the potential of sucrose
    GRAIN_EXTRACT_BOIL_TIME = 7173,  // minutes of a late addition
    GRAIN_PERCENT = 7241,            // share of the grain bill, written by the recipe
    GRAIN_NOT_FERMENTABLE = 8987,
    GRAIN_POTENTIAL = 6891,  // the yield as a gravity
    GRAIN_COARSE_FINE_DIFF = 6882,
    GRAIN_MOISTURE = 6883,
    GRAIN_DIASTATIC_POWER = 6884,
    GRAIN_PROTEIN = 6885,
    GRAIN_IBU_GAL_PER_LB = 6888,
    GRAIN_ADD_AFTER_BOIL = 6879,
    GRAIN_RECOMMEND_MASH = 6887,
    GRAIN_MAX_IN_BATCH = 6886,
    GRAIN_NOTES = 6881,
    GRAIN_BOIL_TIME = 7671,  // written by the recipe
    GRAIN_PRICE = 6890,
    GRAIN_INV_AMT = 8544,  // the inventory under its own label (add-to-inventory form)
    GRAIN_EXTRACT_SUBSTITUTE = 6892,
    // BeerXML export
    GRAIN_EXPORT_AMOUNT = 7033,  // kg
    GRAIN_EXPORT_DISPLAY_AMOUNT = 7034,
    GRAIN_EXPORT_INVENTORY = 7037,
    GRAIN_EXPORT_DISPLAY_COLOR = 7035,
};

enum GrainType : int {
    GRAINTYPE_GRAIN,
    GRAINTYPE_EXTRACT,
    GRAINTYPE_SUGAR,
    GRAINTYPE_ADJUNCT,
    GRAINTYPE_DRY_EXTRACT,
};

enum GrainTemplateId : int {
    FORM_GRAIN_EDITOR = 7406,
    FORM_GRAIN_PICK = 7444,
    FORM_GRAIN_CONVERT_PICK = 7474,  // the fermentable of a recipe-type conversion
    FORM_GRAIN_ADD_INVENTORY = 7491,
    FORM_GRAIN_INVENTORY = 7495,
};

// Icons of the table by kind of fermentable.
enum GrainIconId : int {
    ICON_GRAIN = 7406,
    ICON_SUGAR = 7440,  // also adjuncts and dry extracts
    ICON_EXTRACT = 7441,
};

void DefineGrainTable(KDb* db);

// BeerXML import hook (the schema's tagHandler).
bool ImportGrainXmlField(KData& record, wxString& tag, const wxString& text);

// Grains and adjuncts are mashed (steeped in an extract brew) and give only
// part of their yield; extracts and sugars dissolve whole.
bool IsMashedGrainType(int type);
// Extracts and sugars, which are not mashed, may go into the boil late: they
// have a late-addition time of their own.
bool CanBoilLate(int type);

int GrainIcon(KData& record);
int GrainPhase(KData& record);
// «Pale Malt (3.5 SRM)»; a late extract addition has its time in brackets
// before the colour.
void GrainLongName(KData& record, wxString& text);
void GrainTipText(KData& record, wxString& text);
