/*
 * Defines five calculators that turn brewing measurements into gravities, alcohol, volumes and
 * amounts to add. Each Define function builds a schema whose computed fields point at the small
 * functions above it; these read the tool's entries and hand them to the Zymora or VLib formulas.
 * The refractometer is the most entangled: its method choice changes what the entered gravity
 * means, and its alcohol results read another computed field.
 */
#include "Zymora2/tools/ZYMeasurementTools.h"

#include "VLib/core/brewing/VAlcohol.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/brewing/ZymoraMeasurement.h"
#include "Zymora2/brewing/ZymoraValidators.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/tools/ZYToolKit.h"

namespace {

// The order in which these ids are passed to AddResChoice must match the RefractometerMethod
// values, since the switches below test the stored number.
constexpr int kTextRefractWort = 6604;
constexpr int kTextRefractFinal = 6605;
constexpr int kTextRefractOriginal = 6606;
constexpr int kTextExtractDry = 8873;
constexpr int kTextExtractLiquid = 8874;
constexpr int kTextDiluteWater = 6593;
constexpr int kTextDiluteBlend = 6594;

constexpr int kPercentDecimals = 2;
// Volumes are in US fluid ounces (5 * 128 = 640) and weights in ounces (7 * 16 = 112).
constexpr double kFiveGallons = 640;
constexpr double kTwoGallons = 256;
constexpr double kSevenPounds = 112;

// --- hydrometer ----------------------------------------------------------------

double CorrectedGravity(KData& tool) {
    return Zymora::HydrometerCorrection(tool.GetDouble(HYDRO_READING), tool.GetDouble(HYDRO_SAMPLE_TEMP),
                                        tool.GetDouble(HYDRO_CALIBRATION_TEMP));
}

// --- refractometer ---------------------------------------------------------------

double RefractometerResult(KData& tool) {
    // The reading of pure water is the refractometer's zero.
    const double brix = tool.GetDouble(REFRACT_READING) - VOptionDouble(OPT_REFRACT_OFFSET);
    // The offset is already removed, so every method works from the corrected reading: 10 Brix
    // with an offset of 0.2 becomes 9.8.
    switch (tool.GetInt(REFRACT_METHOD)) {
    case REFRACT_FINAL_GRAVITY:
        // The entered gravity is the original one here and comes first, while the original gravity
        // function below takes the Brix first. Both are doubles, so a swap would compile.
        return Zymora::RefractometerFinalGravity(tool.GetDouble(REFRACT_GRAVITY), brix);
    case REFRACT_ORIGINAL_GRAVITY:
        return Zymora::RefractometerOriginalGravity(brix, tool.GetDouble(REFRACT_GRAVITY));
    default:
        // The wort correction factor applies to unfermented wort only. Any method value outside
        // the enum also ends here.
        return Zymora::RefractometerWortGravity(brix, VOptionDouble(OPT_REFRACT_FACTOR));
    }
}

// The alcohol of the fermented beer the method measures; none for unfermented wort.
double RefractometerAlcohol(KData& tool, double (*alcohol)(double og, double fg)) {
    // The entered gravity and the computed result trade places between the methods, but the
    // formula always needs the original gravity first. REFRACT_RESULT comes from
    // RefractometerResult, so that function must never read the alcohol fields, or the
    // computations would depend on each other in a circle.
    switch (tool.GetInt(REFRACT_METHOD)) {
    case REFRACT_FINAL_GRAVITY:
        return alcohol(tool.GetDouble(REFRACT_GRAVITY), tool.GetDouble(REFRACT_RESULT));
    case REFRACT_ORIGINAL_GRAVITY:
        return alcohol(tool.GetDouble(REFRACT_RESULT), tool.GetDouble(REFRACT_GRAVITY));
    default:
        return 0;
    }
}

// Both results share the choice of gravities and differ only in the formula passed in.
double RefractometerAbv(KData& tool) { return RefractometerAlcohol(tool, VAlcoholByVolume); }
double RefractometerAbw(KData& tool) { return RefractometerAlcohol(tool, VAlcoholByWeight); }

// --- gravity adjustment -----------------------------------------------------------

double ExtractToAdd(KData& tool) {
    // The extract type is passed as the stored choice number, so the dry and liquid texts must
    // keep the order of Zymora::ExtractType. The qualified name selects the brewing formula
    // instead of this function.
    return Zymora::ExtractToAdd(tool.GetDouble(GRAVADJ_CURRENT_GRAVITY), tool.GetDouble(GRAVADJ_TARGET_GRAVITY),
                                tool.GetDouble(GRAVADJ_VOLUME), tool.GetInt(GRAVADJ_EXTRACT_TYPE));
}

// Works from the same three entries as ExtractToAdd. Nothing here chooses between the two, so both
// fields are computed whether the target lies above or below the current gravity.
double WaterToAdd(KData& tool) {
    return Zymora::WaterToAdd(tool.GetDouble(GRAVADJ_CURRENT_GRAVITY), tool.GetDouble(GRAVADJ_TARGET_GRAVITY),
                              tool.GetDouble(GRAVADJ_VOLUME));
}

// --- dilution ------------------------------------------------------------------------

double TotalVolume(KData& tool) { return tool.GetDouble(DILUTE_FIRST_VOLUME) + tool.GetDouble(DILUTE_SECOND_VOLUME); }

double MixedGravity(KData& tool) {
    // The second gravity is passed in either mode; the first argument tells the formula whether it
    // is blending or diluting with water.
    return Zymora::MixedGravity(tool.GetInt(DILUTE_BLEND) == 1, tool.GetDouble(DILUTE_FIRST_VOLUME),
                                tool.GetDouble(DILUTE_FIRST_GRAVITY), tool.GetDouble(DILUTE_SECOND_VOLUME),
                                tool.GetDouble(DILUTE_SECOND_GRAVITY));
}

// --- weight to volume ------------------------------------------------------------------

double LiquidVolume(KData& tool) {
    // Full weight comes before empty weight, and the gravity is needed because a denser liquid
    // fills less volume for the same weight.
    return Zymora::VolumeFromWeight(tool.GetDouble(WEIGHTVOL_FULL), tool.GetDouble(WEIGHTVOL_EMPTY),
                                    tool.GetDouble(WEIGHTVOL_GRAVITY));
}

}  // namespace

void DefineHydrometerTool(KDb* db) {
    KSchema* schema = NewToolSchema(db, TOOL_HYDROMETER, "Hydrometer");
    AddToolGravity(schema, HYDRO_READING, 1.04);
    AddToolTemperature(schema, HYDRO_SAMPLE_TEMP, 150, Zymora::CheckTemperature);
    AddComputedGravity(schema, HYDRO_CORRECTED, CorrectedGravity);
    // The calibration temperature has its own check, separate from the sample's.
    AddToolTemperature(schema, HYDRO_CALIBRATION_TEMP, 60, Zymora::CheckCalibrationTemp);
    SetToolForm(schema, {HYDRO_READING, HYDRO_SAMPLE_TEMP, HYDRO_CORRECTED, HYDRO_CALIBRATION_TEMP});
}

void DefineRefractometerTool(KDb* db) {
    KSchema* schema = NewToolSchema(db, TOOL_REFRACTOMETER, "Refractometer");
    AddResChoice(schema, REFRACT_METHOD, {kTextRefractWort, kTextRefractFinal, kTextRefractOriginal}, {});
    schema->AddDoubleRes(REFRACT_READING, 10);
    // Readings are stored in Brix, which RefractometerResult relies on, while the option selects
    // the unit for display.
    schema->SetUnits(REFRACT_READING, UNITCAT_REFRACTION, UNIT_BRIX, OPT_UNIT_REFRACTOMETER, 0);
    schema->SetIconCallback(REFRACT_READING, Zymora::CheckBrix);
    AddToolGravity(schema, REFRACT_GRAVITY, 1.02);
    AddComputedGravity(schema, REFRACT_RESULT, RefractometerResult);
    AddComputedPercent(schema, REFRACT_ABV, RefractometerAbv, kPercentDecimals);
    AddComputedPercent(schema, REFRACT_ABW, RefractometerAbw, kPercentDecimals);
    SetToolForm(schema, {REFRACT_METHOD, REFRACT_READING, REFRACT_GRAVITY, REFRACT_RESULT, REFRACT_ABV, REFRACT_ABW});
}

void DefineGravityAdjTool(KDb* db) {
    KSchema* schema = NewToolSchema(db, TOOL_GRAVITY_ADJ, "GravityAdj");
    AddToolGravity(schema, GRAVADJ_CURRENT_GRAVITY, 1.04);
    AddVolumeRes(schema, GRAVADJ_VOLUME, kFiveGallons, OPT_UNIT_VOLUME);
    AddToolGravity(schema, GRAVADJ_TARGET_GRAVITY, 1.05);
    AddResChoice(schema, GRAVADJ_EXTRACT_TYPE, {kTextExtractDry, kTextExtractLiquid}, {});
    AddComputedWeight(schema, GRAVADJ_EXTRACT, ExtractToAdd);
    AddComputedVolume(schema, GRAVADJ_WATER, WaterToAdd);
    SetToolForm(schema, {GRAVADJ_CURRENT_GRAVITY, GRAVADJ_VOLUME, GRAVADJ_TARGET_GRAVITY, GRAVADJ_EXTRACT_TYPE,
                         GRAVADJ_EXTRACT, GRAVADJ_WATER});
}

void DefineDilutionTool(KDb* db) {
    KSchema* schema = NewToolSchema(db, TOOL_DILUTION, "Dilution");
    AddResChoice(schema, DILUTE_BLEND, {kTextDiluteWater, kTextDiluteBlend}, {});
    AddVolumeRes(schema, DILUTE_FIRST_VOLUME, kFiveGallons, OPT_UNIT_VOLUME);
    AddToolGravity(schema, DILUTE_FIRST_GRAVITY, 1.012);
    AddVolumeRes(schema, DILUTE_SECOND_VOLUME, kTwoGallons, OPT_UNIT_VOLUME);
    AddToolGravity(schema, DILUTE_SECOND_GRAVITY, 1.008);
    AddComputedVolume(schema, DILUTE_TOTAL_VOLUME, TotalVolume);
    AddComputedGravity(schema, DILUTE_GRAVITY, MixedGravity);
    SetToolForm(schema, {DILUTE_BLEND, DILUTE_FIRST_VOLUME, DILUTE_FIRST_GRAVITY, DILUTE_SECOND_VOLUME,
                         DILUTE_SECOND_GRAVITY, DILUTE_TOTAL_VOLUME, DILUTE_GRAVITY});
}

void DefineWeightVolTool(KDb* db) {
    KSchema* schema = NewToolSchema(db, TOOL_WEIGHT_VOL, "WeightVol");
    AddWeightRes(schema, WEIGHTVOL_FULL, kSevenPounds, OPT_UNIT_WEIGHT);
    // Both weights start equal, so the difference is zero until one is changed.
    AddWeightRes(schema, WEIGHTVOL_EMPTY, kSevenPounds, OPT_UNIT_WEIGHT);
    AddToolGravity(schema, WEIGHTVOL_GRAVITY, 1);
    AddComputedVolume(schema, WEIGHTVOL_VOLUME, LiquidVolume);
    SetToolForm(schema, {WEIGHTVOL_FULL, WEIGHTVOL_EMPTY, WEIGHTVOL_GRAVITY, WEIGHTVOL_VOLUME});
}
