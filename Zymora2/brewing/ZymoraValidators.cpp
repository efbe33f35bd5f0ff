/*
 * Judges one number of a record against a short list of limits and answers a status with a message
 * id. Each public validator only states its limits; CheckField or CheckDoubleField fetches the
 * value, and CheckValue walks the list and stops at the first limit broken. The order of a list
 * therefore decides the result: an error limit has to stand before a warning limit that the same
 * value would break. The two fetching helpers differ in how they treat a field that is no double.
 */
#include "Zymora2/brewing/ZymoraValidators.h"

#include <initializer_list>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/text/VNumbers.h"
#include "Zymora2/common/ZYValidation.h"

namespace {

// Negative and NotPositive compare with 0 itself and do not read the limit's bound; the 0 in their
// entries only fills the place.
enum class Breach {
    Below,        // x < bound
    AtMost,       // x <= bound
    Above,        // x > bound
    Negative,     // below 0 and not about zero
    NotPositive,  // 0 or below and not about zero
};

// One row of a validator's list: when the breach applies, its status is returned and its message
// handed out.
struct Limit {
    Breach breach;
    double bound;
    int status;
    int message;
};

using Limits = std::initializer_list<Limit>;

bool Breaks(const Limit& limit, double x) {
    switch (limit.breach) {
    case Breach::Below:
        return x < limit.bound;
    case Breach::AtMost:
        return x <= limit.bound;
    case Breach::Above:
        return x > limit.bound;
    case Breach::Negative:
        // VIsZero lets a tiny negative remainder of a calculation pass as 0.
        return x < 0 && !VIsZero(x);
    case Breach::NotPositive:
        return x <= 0 && !VIsZero(x);
    }
    // Reached only by a value outside the enumerators, which then counts as not broken.
    return false;
}

// Leaves messageId alone when no limit is broken, so the caller has to set it to MSG_VALID
// beforehand.
int CheckValue(double value, Limits limits, int& messageId) {
    for (const Limit& limit : limits)
        if (Breaks(limit, value)) {
            messageId = limit.message;
            return limit.status;
        }
    return VALIDATION_OK;
}

bool IsDouble(const KData& record, int fieldId) { return record.GetFieldType(fieldId) == KT_DOUBLE; }

// A field that is no double is ok.
int CheckField(const KData& record, int fieldId, Limits limits, int& messageId) {
    // Set before the type test, so that the early return leaves a valid id as well.
    messageId = MSG_VALID;
    if (!IsDouble(record, fieldId))
        return VALIDATION_OK;
    return CheckValue(record.GetDouble(fieldId), limits, messageId);
}

// A field that is no double, or no record, is a caller's mistake.
int CheckDoubleField(const KData& record, int fieldId, Limits limits, int& messageId) {
    messageId = MSG_VALID;
    // The record is tested first, so that no field type is asked of a missing record.
    if (!record.IsValid() || !IsDouble(record, fieldId)) {
        // Where the assertion does not stop the program, the caller still gets an error status,
        // with the message left at MSG_VALID.
        VASSERT(false);
        return VALIDATION_ERROR;
    }
    return CheckValue(record.GetDouble(fieldId), limits, messageId);
}

// Short names keep each limit of the lists below on one line.
constexpr int E = VALIDATION_ERROR;
constexpr int W = VALIDATION_WARNING;

}  // namespace

namespace Zymora {

int CheckWeight(KData& record, int fieldId, int& messageId) {
    // The margin lets rounding through: -0.005 is ok, -0.02 is an error.
    return CheckField(record, fieldId, {{Breach::Below, -0.01, E, MSG_NEGATIVE_WEIGHT}}, messageId);
}

int CheckVolume(KData& record, int fieldId, int& messageId) {
    return CheckField(record, fieldId, {{Breach::Below, -0.01, E, MSG_NEGATIVE_VOLUME}}, messageId);
}

int CheckPercent(KData& record, int fieldId, int& messageId) {
    // Both limits carry MSG_VALID, so only the returned status tells a bad percentage from a good
    // one.
    return CheckDoubleField(record, fieldId,
                            {{Breach::Negative, 0, E, MSG_VALID}, {Breach::Above, 100.01, E, MSG_VALID}}, messageId);
}

int CheckColor(KData& record, int fieldId, int& messageId) {
    return CheckField(record, fieldId, {{Breach::NotPositive, 0, E, MSG_COLOR_NOT_POSITIVE}}, messageId);
}

int CheckTemperature(KData& record, int fieldId, int& messageId) {
    // -5 breaks both the first and the third limit, and the order makes it an error; 20 breaks
    // only the third and is a warning. Exactly 32 is ok.
    return CheckField(record, fieldId,
                      {{Breach::AtMost, 0, E, MSG_TEMPERATURE_NOT_ABOVE_ZERO},
                       {Breach::Above, 220, E, MSG_TEMPERATURE_TOO_HIGH},
                       {Breach::Below, 32, W, MSG_TEMPERATURE_BELOW_FREEZING},
                       {Breach::Above, 212.01, W, MSG_TEMPERATURE_ABOVE_BOILING}},
                      messageId);
}

int CheckGravity(KData& record, int fieldId, int& messageId) {
    // 1.25 breaks both upper limits and has to meet the error first; 1.17 is a warning, and so is
    // 0.95.
    return CheckField(record, fieldId,
                      {{Breach::Below, 0.9, E, MSG_GRAVITY_TOO_LOW},
                       {Breach::Above, 1.2, E, MSG_GRAVITY_TOO_HIGH},
                       {Breach::Below, 1.0, W, MSG_GRAVITY_BELOW_WATER},
                       {Breach::Above, 1.15, W, MSG_GRAVITY_VERY_HIGH}},
                      messageId);
}

int CheckCalibrationTemp(KData& record, int fieldId, int& messageId) {
    // The lower error limit includes its bound and the upper one does not: 40 is an error, 90 only
    // a warning. 50 and 80 are both ok.
    return CheckField(record, fieldId,
                      {{Breach::AtMost, 40, E, MSG_CALIBRATION_TEMP_OUT_OF_RANGE},
                       {Breach::Above, 90, E, MSG_CALIBRATION_TEMP_OUT_OF_RANGE},
                       {Breach::Below, 50, W, MSG_CALIBRATION_TEMP_UNUSUAL},
                       {Breach::Above, 80, W, MSG_CALIBRATION_TEMP_UNUSUAL}},
                      messageId);
}

int CheckSpecificHeat(KData& record, int fieldId, int& messageId) {
    // 0.6 is still ok, 0.8 and exactly 1 are warnings, 1.2 is an error.
    return CheckField(record, fieldId,
                      {{Breach::Below, -0.01, E, MSG_NEGATIVE_SPECIFIC_HEAT},
                       {Breach::Above, 1, E, MSG_SPECIFIC_HEAT_TOO_HIGH},
                       {Breach::Above, 0.6, W, MSG_SPECIFIC_HEAT_HIGH}},
                      messageId);
}

int CheckCarbVolumes(KData& record, int fieldId, int& messageId) {
    // Low limits include their bound and high ones do not, so 1.6 is a warning while 2.9 is ok.
    return CheckField(record, fieldId,
                      {{Breach::AtMost, 1, E, MSG_CARBONATION_TOO_LOW},
                       {Breach::Above, 3.1, E, MSG_CARBONATION_TOO_HIGH},
                       {Breach::AtMost, 1.6, W, MSG_CARBONATION_LOW},
                       {Breach::Above, 2.9, W, MSG_CARBONATION_HIGH}},
                      messageId);
}

int CheckPressure(KData& record, int fieldId, int& messageId) {
    // As with the carbonation limits, the bounds differ by side: 5 is a warning, 20 is ok, and 40
    // is a warning rather than an error.
    return CheckField(record, fieldId,
                      {{Breach::AtMost, 1, E, MSG_PRESSURE_TOO_LOW},
                       {Breach::Above, 40, E, MSG_PRESSURE_TOO_HIGH},
                       {Breach::AtMost, 5, W, MSG_PRESSURE_LOW},
                       {Breach::Above, 20, W, MSG_PRESSURE_HIGH}},
                      messageId);
}

int CheckBrix(KData& record, int fieldId, int& messageId) {
    // Both high limits share a message, so only the status tells 40 (a warning) from 65 (an
    // error).
    return CheckDoubleField(record, fieldId,
                            {{Breach::Negative, 0, E, MSG_NEGATIVE_BRIX},
                             {Breach::Above, 60, E, MSG_BRIX_HIGH},
                             {Breach::Above, 33, W, MSG_BRIX_HIGH}},
                            messageId);
}

int CheckCalories(KData& record, int fieldId, int& messageId) {
    // Unlike CheckBrix this goes through CheckField, so a field of another type passes without an
    // assertion.
    return CheckField(record, fieldId, {{Breach::NotPositive, 0, E, MSG_CALORIES_NOT_POSITIVE}}, messageId);
}

int CheckBitternessRatio(KData& record, int fieldId, int& messageId) {
    return CheckField(record, fieldId, {{Breach::NotPositive, 0, E, MSG_BITTERNESS_RATIO_NOT_POSITIVE}}, messageId);
}

}  // namespace Zymora
