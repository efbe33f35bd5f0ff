#include "Zymora2/brewing/ZymoraValidators.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/text/VNumbers.h"
#include "Zymora2/common/ZYValidation.h"

namespace {

bool IsDouble(const KData& record, int fieldId) { return record.GetFieldType(fieldId) == KT_DOUBLE; }

// A double below -0.01 is an error with the given message.
int CheckNotNegative(const KData& record, int fieldId, int negativeMessage, int& messageId) {
    messageId = MSG_VALID;
    if (IsDouble(record, fieldId) && record.GetDouble(fieldId) < -0.01) {
        messageId = negativeMessage;
        return VALIDATION_ERROR;
    }
    return VALIDATION_OK;
}

}  // namespace

namespace Zymora {

int CheckWeight(KData& record, int fieldId, int& messageId) {
    return CheckNotNegative(record, fieldId, MSG_NEGATIVE_WEIGHT, messageId);
}

int CheckVolume(KData& record, int fieldId, int& messageId) {
    return CheckNotNegative(record, fieldId, MSG_NEGATIVE_VOLUME, messageId);
}

int CheckPercent(KData& record, int fieldId, int& messageId) {
    messageId = MSG_VALID;
    if (!record.IsValid() || !IsDouble(record, fieldId)) {
        VASSERT(false);
        return VALIDATION_ERROR;
    }
    const double value = record.GetDouble(fieldId);
    if ((value < 0 && !VIsZero(value)) || value > 100.01)
        return VALIDATION_ERROR;
    return VALIDATION_OK;
}

int CheckColor(KData& record, int fieldId, int& messageId) {
    messageId = MSG_VALID;
    if (!IsDouble(record, fieldId))
        return VALIDATION_OK;
    const double value = record.GetDouble(fieldId);
    if (value <= 0 && !VIsZero(value)) {
        messageId = MSG_COLOR_NOT_POSITIVE;
        return VALIDATION_ERROR;
    }
    return VALIDATION_OK;
}

int CheckTemperature(KData& record, int fieldId, int& messageId) {
    messageId = MSG_VALID;
    if (!IsDouble(record, fieldId))
        return VALIDATION_OK;
    const double value = record.GetDouble(fieldId);
    int status = VALIDATION_OK;
    if (value <= 0) {
        messageId = MSG_TEMPERATURE_NOT_ABOVE_ZERO;
        status = VALIDATION_ERROR;
    } else if (value > 220) {
        messageId = MSG_TEMPERATURE_TOO_HIGH;
        status = VALIDATION_ERROR;
    } else if (value < 32) {
        messageId = MSG_TEMPERATURE_BELOW_FREEZING;
        status = VALIDATION_WARNING;
    } else if (value > 212.01) {
        messageId = MSG_TEMPERATURE_ABOVE_BOILING;
        status = VALIDATION_WARNING;
    }
    return status;
}

}  // namespace Zymora
