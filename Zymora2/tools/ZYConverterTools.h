#pragma once

// The unit converters: each keeps one quantity in one stored field and shows
// it in other units through aliases, so typing into any field converts the
// value back into the stored one and every field follows.

class KDb;

enum ConverterField : int {
    // temperature (TOOL_TEMPERATURE): stored in F
    CONV_TEMP_F = 6894,
    CONV_TEMP_C = 6893,
    CONV_TEMP_K = 6895,
    // gravity (TOOL_SPECIFIC_GRAVITY): stored in SG
    CONV_GRAVITY_SG = 6896,
    CONV_GRAVITY_PLATO = 6897,
    // pressure (TOOL_PRESSURE): stored in PSI
    CONV_PRESSURE_PSI = 6898,
    CONV_PRESSURE_KPA = 6899,
    CONV_PRESSURE_BAR = 6900,
    CONV_PRESSURE_ATM = 6901,
    // weight (TOOL_WEIGHT): stored in oz
    CONV_WEIGHT_OZ = 6902,
    CONV_WEIGHT_LB = 6903,
    CONV_WEIGHT_G = 6904,
    CONV_WEIGHT_KG = 6905,
    // volume (TOOL_VOLUME): stored in fl oz
    CONV_VOLUME_FL_OZ = 6906,
    CONV_VOLUME_CUP = 6907,
    CONV_VOLUME_BOTTLE_12OZ = 6908,
    CONV_VOLUME_PT = 6909,
    CONV_VOLUME_BOTTLE_22OZ = 6919,
    CONV_VOLUME_QT = 6910,
    CONV_VOLUME_GAL = 6911,
    CONV_VOLUME_BARREL = 6912,
    CONV_VOLUME_ML = 6913,
    CONV_VOLUME_L = 6914,
    CONV_VOLUME_IMP_OZ = 6915,
    CONV_VOLUME_IMP_PT = 6920,
    CONV_VOLUME_IMP_QT = 6916,
    CONV_VOLUME_IMP_GAL = 6917,
    CONV_VOLUME_IMP_BARREL = 6918,
};

void DefineTemperatureTool(KDb* db);
void DefineSpecificGravityTool(KDb* db);
void DefinePressureTool(KDb* db);
void DefineWeightTool(KDb* db);
void DefineVolumeTool(KDb* db);
