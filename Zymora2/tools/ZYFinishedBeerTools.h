#pragma once

// The tools for the finished beer: alcohol, attenuation, extract and
// calories from its gravities, and the keg pressure and priming sugar of a
// carbonation level.

class KDb;

enum AttenuationField : int {
    ATTEN_OG = 6949,
    ATTEN_FG = 6950,
    ATTEN_ABV = 6951,               // computed
    ATTEN_ABW = 6952,               // computed
    ATTEN_APPARENT = 6953,          // computed
    ATTEN_REAL = 6954,              // computed
    ATTEN_CALORIES = 6955,          // computed, in the unit of the volume option
    ATTEN_ALCOHOL_CALORIES = 6956,  // computed
    ATTEN_ORIGINAL_EXTRACT = 8225,  // computed, Plato
    ATTEN_REAL_EXTRACT = 8226,      // computed, Plato
    ATTEN_APPARENT_EXTRACT = 8227,  // computed, Plato
};

enum CarbonationToolField : int {
    CARBTOOL_VOLUMES = 6845,
    CARBTOOL_TEMP = 6846,
    CARBTOOL_BEER = 6847,
    CARBTOOL_PRESSURE = 6848,     // computed
    CARBTOOL_HALF_SUGAR = 6851,   // computed
    CARBTOOL_DRY_EXTRACT = 6850,  // computed
    CARBTOOL_CORN_SUGAR = 6849,   // computed
};

void DefineAttenuationTool(KDb* db);
void DefineCarbonationTool(KDb* db);
