#pragma once

// The MashStep table (7432): one rest of a mash profile. Besides what the
// brewer enters, a step keeps a copy of the profile values its calculation
// needs (the ctx_ fields), so that its form can recalculate it on its own
// (ZYMashCalc.h). Steps live in the step list of a Mash record (ZYMash.h).

#include <wx/string.h>

class KData;
class KDb;

enum MashStepField : int {
    MASHSTEP_NAME = 7123,
    MASHSTEP_TYPE = 7124,           // MashStepType
    MASHSTEP_INFUSE_AMOUNT = 7125,  // water to add (fl oz)
    MASHSTEP_WATER_GRAIN = 7126,    // formatter: water-to-grain ratio after the step
    MASHSTEP_DESCRIPTION = 7127,    // computed text: what the brewer does
    MASHSTEP_STEP_TEMP = 7128,      // F
    MASHSTEP_STEP_TIME = 7129,      // minutes
    MASHSTEP_RAMP_TIME = 7130,      // minutes
    MASHSTEP_INFUSE_TEMP = 7131,    // temperature of the water to add (strike for the first step)
    MASHSTEP_DECOCTION_AMT = 7132,  // volume of mash to pull and boil (fl oz)
    MASHSTEP_CTX_GRAIN_WEIGHT = 7141,
    MASHSTEP_CTX_TUN_VOL = 7142,          // water already in the mash before the step (fl oz)
    MASHSTEP_CTX_DEADSPACE = 8432,        // deadspace water added to the first infusion
    MASHSTEP_INFUSE_AMOUNT_TOTAL = 8434,  // computed: infuse_amount + ctx_deadspace
    MASHSTEP_ERROR = 8582,                // computed text: the step's error line
    MASHSTEP_CTX_TUN_WEIGHT = 8583,       // 0 when the profile ignores the equipment
    MASHSTEP_CTX_TUN_SPECIFIC_HEAT = 8584,
    MASHSTEP_CTX_TUN_CAPACITY = 8585,
    MASHSTEP_PREV_STEP_TEMP = 8588,  // 0 for the first step
    MASHSTEP_CTX_TUN_TEMP = 8589,
    MASHSTEP_CTX_GRAIN_TEMP = 8590,

    // BeerXML export aliases, in BeerXML's units.
    MASHSTEP_XML_INFUSE_AMOUNT = 7133,  // litres
    MASHSTEP_XML_STEP_TEMP = 7134,      // C
    MASHSTEP_XML_END_TEMP = 7135,       // C
    // Display aliases: the user's unit with its units label.
    MASHSTEP_SHOWN_WATER_GRAIN = 7136,
    MASHSTEP_SHOWN_DECOCTION_AMT = 7137,
    MASHSTEP_SHOWN_INFUSE_AMOUNT = 7138,
    MASHSTEP_SHOWN_INFUSE_TEMP = 7139,
    MASHSTEP_SHOWN_STEP_TEMP = 7140,
};

enum MashStepType : int {
    MASHSTEP_INFUSION = 0,     // hot water is added
    MASHSTEP_DECOCTION = 1,    // part of the mash is pulled, boiled and returned
    MASHSTEP_TEMPERATURE = 2,  // direct heat
};

// The step editor.
constexpr int FORM_MASH_STEP = 7432;

// Declares the table; the document calls it once, before DefineMashTable.
void DefineMashStepTable(KDb* db);

// BeerXML MASH_STEP elements: litres, C and the type words are converted;
// END_TEMP is dropped.
bool ImportMashStepXmlField(KData& step, wxString& tag, const wxString& text);

// Icon resource of a step by its type: decoction, temperature, or the mash
// profile's icon for an infusion or an unknown type.
int MashStepIcon(KData& step);
