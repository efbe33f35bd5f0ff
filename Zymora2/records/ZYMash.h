#pragma once

// The Mash table (7434): a mash profile with its temperatures, the grain and
// tun it was set up for, the sparge method and an ordered list of MashStep
// records (ZYMashStep.h). Its steps are calculated in ZYMashCalc.h and its
// chart points built in ZYMashChart.h.

#include <wx/string.h>

class KData;
class KDb;
class KStream;

enum MashField : int {
    MASH_NAME = 7143,
    MASH_TUN_VOL = 7144,       // fl oz
    MASH_GRAIN_WEIGHT = 7145,  // oz
    MASH_GRAIN_TEMP = 7146,    // F
    MASH_BOIL_TEMP = 7147,
    MASH_TUN_TEMP = 7148,
    MASH_STEPS = 7149,  // list of MashStep records, in step order
    MASH_PH = 7150,
    MASH_SPARGE_TEMP = 7151,
    MASH_BATCH_SPARGE = 7152,
    MASH_BATCH_SPARGE_PCT = 7153,
    MASH_EVEN_BATCH_SPARGE = 7154,
    MASH_BATCH_DRAIN_FIRST = 7155,
    MASH_NOTES = 7156,
    MASH_EQUIP_ADJUST = 7157,    // the tun's heat enters the calculations
    MASH_TUN_VOL_NEEDED = 7158,  // computed
    MASH_TUN_WEIGHT = 7159,      // oz
    MASH_TUN_SPECIFIC_HEAT = 7160,
    MASH_NUM_STEPS = 7161,              // computed
    MASH_RECALC = 7170,                 // computed: reading it recalculates the steps
    MASH_TOTAL_INFUSION_VOLUME = 7271,  // computed
    MASH_BIAB = 8192,                   // brew in a bag: all water goes in with the first step
    MASH_BIAB_MASH_VOL = 8193,
    MASH_DEADSPACE_ADJUST = 8433,  // added to the first infusion
    MASH_BIAB_CONVERTED = 8581,    // marker: the after-load BIAB fix has been settled

    // BeerXML export aliases, in BeerXML's units.
    MASH_XML_GRAIN_TEMP = 7162,   // C
    MASH_XML_TUN_TEMP = 7163,     // C
    MASH_XML_SPARGE_TEMP = 7164,  // C
    MASH_XML_TUN_WEIGHT = 7165,   // kg
    MASH_XML_STEPS = 7641,        // the step list under its BeerXML name
    // Display aliases: the user's unit with its units label.
    MASH_SHOWN_GRAIN_TEMP = 7166,
    MASH_SHOWN_TUN_TEMP = 7167,
    MASH_SHOWN_SPARGE_TEMP = 7168,
    MASH_SHOWN_TUN_WEIGHT = 7169,
    MASH_SHOWN_GRAIN_WEIGHT = 7171,
};

// The mash profile page and the page a recipe picks its profile on.
constexpr int FORM_MASH_PROFILE = 7434;
constexpr int FORM_MASH_PICK = 7459;

// Declares the table; the document calls it once, after DefineMashStepTable.
void DefineMashTable(KDb* db);

// BeerXML MASH elements: C and kg are converted, EQUIP_ADJUST read as a flag;
// MASH_STEPS reaches the step list through its alias.
bool ImportMashXmlField(KData& mash, wxString& tag, const wxString& text);

// After a profile was read (native or BeerXML): a brew-in-a-bag profile
// written before the BIAB marker existed and named "BIAB,..." gets an
// infusion as its first step; then the steps are put in order of
// temperature, equal temperatures keeping their order.
void MashAfterLoad(KData& mash);
// Before a profile is written: it no longer needs the BIAB fix.
void MashBeforeSave(KData& mash);
// Report writer of "mash_steps": the step list through the document's list
// writer (steps of BeerXML into an XML stream, else a table of the steps in
// their order), captioned as the list; nothing without a document.
void WriteMashStepsReport(KStream& out, KData& mash, int fieldId);
