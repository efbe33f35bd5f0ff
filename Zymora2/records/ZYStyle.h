#pragma once

#include <wx/string.h>

class KData;
class KDb;

// The Style table (TABLE_STYLE, BeerXML element "STYLE"): beer styles as a
// style guide publishes them, with the ranges a recipe is checked against.
enum StyleField : int {
    // Stored, in record order.
    STYLE_NAME = 7051,
    STYLE_CATEGORY = 7052,
    STYLE_GUIDE = 7053,
    STYLE_LETTER = 7055,           // 0 a blank, 1 to 26 "A" to "Z", 27 to 36 "0" to "9"
    STYLE_CATEGORY_NUMBER = 7054,  // at most 7 characters; its units label is the letter
    STYLE_TYPE = 7056,             // StyleType
    STYLE_OG_MIN = 7057,           // SG
    STYLE_OG_MAX = 7058,
    STYLE_FG_MIN = 7059,
    STYLE_FG_MAX = 7060,
    STYLE_IBU_MIN = 7061,
    STYLE_IBU_MAX = 7062,
    STYLE_CARB_MIN = 7063,  // volumes of CO2
    STYLE_CARB_MAX = 7064,
    STYLE_COLOR_MIN = 7065,  // SRM
    STYLE_COLOR_MAX = 7066,
    STYLE_ABV_MIN = 7067,  // percent
    STYLE_ABV_MAX = 7068,
    STYLE_NOTES = 7069,
    STYLE_PROFILE = 7070,
    STYLE_INGREDIENTS = 7071,
    STYLE_EXAMPLES = 7072,
    STYLE_EXTRA_TEXT = 7073,  // a fifth free text, shown under the examples

    // Computed texts.
    STYLE_OG_RANGE = 7074,  // "min-max units"
    STYLE_FG_RANGE = 7075,
    STYLE_IBU_RANGE = 7076,
    STYLE_CARB_RANGE = 7077,
    STYLE_COLOR_RANGE = 7078,
    STYLE_ABV_RANGE = 7079,
    STYLE_DISPLAY_CAT_NUM = 7242,  // category number and letter, " 1A" or "10C"
    STYLE_LETTER_ELEMENT = 9453,   // BeerXML's STYLE_LETTER element, none for a blank letter

    // Aliases shown with their units label.
    STYLE_DISPLAY_OG_MIN = 7080,
    STYLE_DISPLAY_OG_MAX = 7081,
    STYLE_DISPLAY_FG_MIN = 7082,
    STYLE_DISPLAY_FG_MAX = 7083,
    STYLE_DISPLAY_COLOR_MIN = 7084,
    STYLE_DISPLAY_COLOR_MAX = 7085,
};

enum StyleType : int { STYLE_ALE, STYLE_LAGER, STYLE_MIXED, STYLE_MEAD, STYLE_CIDER, STYLE_WHEAT };

// Forms: the style page and the page on which a recipe picks its style.
enum StyleForms : int {
    FORM_STYLE = 7428,
    FORM_STYLE_PICK = 7457,
};

void DefineStyleTable(KDb* db);

// BeerXML import hook (the schema's tagHandler).
bool ImportStyleXmlField(KData& style, wxString& tag, const wxString& text);

// After-load hook: the three older BJCP guides number their sub-styles with
// letters only, so a digit letter read under them stands for the letter 26
// places earlier.
void FixStyleLetter(KData& style);
