#pragma once

class KData;

// Validators of quantities that every record table shares. They have the
// status-icon signature (KIconFn): they set `messageId` to a resource id
// (MSG_VALID when there is nothing to say) and answer a ValidationStatus
// (Zymora2/common/ZYValidation.h). They never change the record. Each tests
// its error limits before its warning limits; the first limit broken counts.
// A field that is no double is ok, except where a validator says otherwise.
// Values are in stored units.
namespace Zymora {

// A double below -0.01 is an error; anything else is ok.
int CheckWeight(KData& record, int fieldId, int& messageId);
int CheckVolume(KData& record, int fieldId, int& messageId);
// A double below 0 (not about zero) or above 100.01 is an error without a
// message of its own. Not a double, or no record: a failed assertion and an
// error.
int CheckPercent(KData& record, int fieldId, int& messageId);
// A double of 0 or below that is not about zero is an error.
int CheckColor(KData& record, int fieldId, int& messageId);
// Errors at or below 0 F and above 220 F; warnings below 32 F and above 212.01 F.
int CheckTemperature(KData& record, int fieldId, int& messageId);
// Specific gravity: errors below 0.9 and above 1.2; warnings below 1.0 and
// above 1.15.
int CheckGravity(KData& record, int fieldId, int& messageId);
// The temperature a hydrometer is calibrated at (F): errors at or below 40
// and above 90; warnings below 50 and above 80.
int CheckCalibrationTemp(KData& record, int fieldId, int& messageId);
// Specific heat of a tun: errors below -0.01 and above 1; a warning above 0.6.
int CheckSpecificHeat(KData& record, int fieldId, int& messageId);
// Volumes of CO2: errors at or below 1 and above 3.1; warnings at or below
// 1.6 and above 2.9.
int CheckCarbVolumes(KData& record, int fieldId, int& messageId);
// PSI: errors at or below 1 and above 40; warnings at or below 5 and above 20.
int CheckPressure(KData& record, int fieldId, int& messageId);
// Brix: an error below 0 (not about zero) or above 60, a warning above 33.
// Not a double, or no record: a failed assertion and an error.
int CheckBrix(KData& record, int fieldId, int& messageId);
// Calories and the bitterness ratio: 0 or below, not about zero, is an error.
int CheckCalories(KData& record, int fieldId, int& messageId);
int CheckBitternessRatio(KData& record, int fieldId, int& messageId);

}  // namespace Zymora
