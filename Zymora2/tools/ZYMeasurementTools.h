#pragma once

// The tools that turn readings into gravities and volumes: the hydrometer's
// temperature correction, the refractometer, the gravity adjustment (extract
// or water to add), dilution and blending, and weight to volume.

class KDb;

enum HydrometerField : int {
    HYDRO_READING = 6826,
    HYDRO_SAMPLE_TEMP = 6827,
    HYDRO_CORRECTED = 6828,  // computed
    HYDRO_CALIBRATION_TEMP = 6829,
};

enum RefractometerField : int {
    REFRACT_METHOD = 6971,   // a RefractometerMethod
    REFRACT_READING = 6972,  // Brix
    REFRACT_GRAVITY = 6973,  // the original gravity (method 1) or the final hydrometer reading (method 2)
    REFRACT_RESULT = 6974,   // computed: the wort's, the final or the original gravity
    REFRACT_ABV = 7776,      // computed
    REFRACT_ABW = 7777,      // computed
};

enum RefractometerMethod : int {
    REFRACT_WORT_GRAVITY = 0,
    REFRACT_FINAL_GRAVITY = 1,
    REFRACT_ORIGINAL_GRAVITY = 2,
};

enum GravityAdjField : int {
    GRAVADJ_CURRENT_GRAVITY = 8867,
    GRAVADJ_VOLUME = 8868,
    GRAVADJ_TARGET_GRAVITY = 8869,
    GRAVADJ_EXTRACT_TYPE = 8870,  // a Zymora::ExtractType
    GRAVADJ_EXTRACT = 8871,       // computed
    GRAVADJ_WATER = 8872,         // computed
};

enum DilutionField : int {
    DILUTE_BLEND = 6959,  // 0 water, 1 a second wort
    DILUTE_FIRST_VOLUME = 6958,
    DILUTE_FIRST_GRAVITY = 6957,
    DILUTE_SECOND_VOLUME = 6960,
    DILUTE_SECOND_GRAVITY = 6961,
    DILUTE_TOTAL_VOLUME = 6962,  // computed
    DILUTE_GRAVITY = 6963,       // computed
};

enum WeightVolField : int {
    WEIGHTVOL_FULL = 6830,
    WEIGHTVOL_EMPTY = 6831,
    WEIGHTVOL_GRAVITY = 6832,
    WEIGHTVOL_VOLUME = 6833,  // computed
};

void DefineHydrometerTool(KDb* db);
void DefineRefractometerTool(KDb* db);
void DefineGravityAdjTool(KDb* db);
void DefineDilutionTool(KDb* db);
void DefineWeightVolTool(KDb* db);
