#pragma once

// The tools of the hot side of a brew day: the brewing water volumes, the
// mash infusion, the mash temperature adjustment, the decoction and the
// boil-off. Mash water is shown in the mash volume unit, the other volumes in
// the volume unit.

class KDb;

enum WaterNeededField : int {
    WN_MASH_WATER = 7744,
    WN_TUN_LOSS = 7747,
    WN_KETTLE_ADDED = 7748,
    WN_BOIL_OFF = 7751,
    WN_KETTLE_LOSS = 7752,
    WN_FERMENTER_ADDED = 7755,
    WN_BATCH = 7756,
    WN_FERMENTER_LOSS = 7757,
    WN_GRAIN_WEIGHT = 7745,
    WN_BREW_TYPE = 7743,  // 0 extract, 1 partial mash, 2 all grain
    WN_SHRINKAGE_PERCENT = 7754,
    WN_ABSORBED = 7746,          // computed
    WN_SPARGE = 7749,            // computed
    WN_PRE_BOIL = 7750,          // computed
    WN_SHRINKAGE = 7753,         // computed
    WN_FINAL = 7758,             // computed
    WN_TOTAL = 7759,             // computed
    WN_BOIL_OFF_PERCENT = 7761,  // computed
};

enum InfusionField : int {
    INFUSION_MODE = 6834,  // 0 the strike water, 1 into an existing mash
    INFUSION_TARGET_TEMP = 6835,
    INFUSION_WATER = 6836,
    INFUSION_MASH_WATER = 6838,  // mode 1
    INFUSION_GRAIN_WEIGHT = 6839,
    INFUSION_GRAIN_TEMP = 6840,  // the mash's in mode 1
    INFUSION_TUN_WEIGHT = 6841,
    INFUSION_TUN_SPECIFIC_HEAT = 6842,
    INFUSION_MASH_VOLUME = 6837,  // computed
    INFUSION_WATER_TEMP = 6843,   // computed
    INFUSION_RATIO = 6844,        // computed
};

enum InfusionMode : int {
    INFUSION_STRIKE = 0,
    INFUSION_INTO_MASH = 1,
};

enum MashAdjustField : int {
    MASHADJ_WATER = 6930,
    MASHADJ_GRAIN_WEIGHT = 6931,
    MASHADJ_MASH_TEMP = 6932,
    MASHADJ_TUN_WEIGHT = 6933,
    MASHADJ_TUN_SPECIFIC_HEAT = 6934,
    MASHADJ_TARGET_TEMP = 6935,
    MASHADJ_HOT_WATER_TEMP = 6936,
    MASHADJ_HOT_WATER = 6937,  // computed
    MASHADJ_RATIO = 6938,      // computed
};

enum DecoctionField : int {
    DECOCT_TARGET_TEMP = 6921,
    DECOCT_WATER = 6922,
    DECOCT_GRAIN_WEIGHT = 6923,
    DECOCT_MASH_TEMP = 6924,
    DECOCT_TUN_WEIGHT = 6925,
    DECOCT_TUN_SPECIFIC_HEAT = 6929,
    DECOCT_BOIL_TEMP = 6926,
    DECOCT_VOLUME = 6927,  // computed
    DECOCT_RATIO = 6928,   // computed
};

enum BoilOffField : int {
    BOIL_VOLUME = 6939,
    BOIL_GRAVITY = 6940,
    BOIL_PERCENT_PER_HOUR = 6941,
    BOIL_MINUTES = 6942,
    BOIL_SHRINKAGE_PERCENT = 6945,
    BOIL_PER_HOUR = 6943,       // computed
    BOIL_EVAPORATED = 6944,     // computed
    BOIL_SHRINKAGE = 6946,      // computed
    BOIL_FINAL_VOLUME = 6947,   // computed
    BOIL_FINAL_GRAVITY = 6948,  // computed
};

void DefineWaterNeededTool(KDb* db);
void DefineInfusionTool(KDb* db);
void DefineMashAdjustTool(KDb* db);
void DefineDecoctionTool(KDb* db);
void DefineBoilOffTool(KDb* db);
