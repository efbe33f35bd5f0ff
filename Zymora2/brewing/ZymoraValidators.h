#pragma once

class KData;

// Validators of quantities that every record table shares. They have the
// status-icon signature (KIconFn): they set `messageId` to a resource id
// (MSG_VALID when there is nothing to say) and answer a ValidationStatus
// (Zymora2/common/ZYValidation.h). They never change the record.
namespace Zymora {

// A double below -0.01 is an error; anything else is ok.
int CheckWeight(KData& record, int fieldId, int& messageId);
int CheckVolume(KData& record, int fieldId, int& messageId);
// A double below 0 (not about zero) or above 100.01 is an error. Not a double,
// or no record: a failed assertion and an error.
int CheckPercent(KData& record, int fieldId, int& messageId);
// A double of 0 or below that is not about zero is an error.
int CheckColor(KData& record, int fieldId, int& messageId);
// Errors at or below 0 F and above 220 F; warnings below 32 F and above 212.01 F.
int CheckTemperature(KData& record, int fieldId, int& messageId);

}  // namespace Zymora
