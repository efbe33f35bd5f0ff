#pragma once

// The Carbonation table (7478): how a finished beer is carbonated. The
// carbonation type, the beer's temperature at carbonation and, for the types
// that prime, the primer and its strength against the reference priming
// sugar. A recipe links one profile and computes a keg pressure or an amount
// of primer from it.

class KDb;

enum CarbonationField : int {
    CARB_NAME = 7295,
    CARB_TEMPERATURE = 7296,  // F
    CARB_TYPE = 7297,         // CarbonationType
    CARB_RATE = 7298,         // the primer's strength in % of the reference sugar; 0 leaves it unscaled
    CARB_NOTES = 7299,
    CARB_PRIMER_NAME = 7300,

    // For report templates: the user's unit with its label.
    CARB_SHOWN_TEMPERATURE = 8364,
    CARB_SHOWN_RATE = 8365,
};

enum CarbonationType : int {
    CARBTYPE_PRIMING = 0,      // the full amount of primer
    CARBTYPE_FORCED = 1,       // a keg pressure; the primer fields do not apply
    CARBTYPE_KEG_PRIMING = 2,  // half the amount of primer
};

// The carbonation profile page and the page a recipe picks its profile on.
constexpr int FORM_CARBONATION_PROFILE = 7478;
constexpr int FORM_CARBONATION_PICK = 7479;

void DefineCarbonationTable(KDb* db);
