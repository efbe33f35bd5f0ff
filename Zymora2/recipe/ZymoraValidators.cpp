// Field validators: the status shown beside a field, with its message.
#include "Zymora2/recipe/Zymora.h"

#include "VLib/core/KData.h"
#include "VLib/core/KTypes.h"
#include "VLib/core/VError.h"
#include "VLib/core/VNumbers.h"
#include "Zymora2/common/ZYValidation.h"

namespace {

// Notes fields read by the date check.
constexpr int kNoteType = 6854;
constexpr int kNotePeriod = 1;
constexpr int kNoteStartDate = 6856;
constexpr int kNoteEndDate = 6857;

// Recipe fields read by the style checks.
constexpr int kRecipeStyleLink = 7185;
constexpr int kRecipeCarbonation = 7194;
constexpr double kCarbonationWarningLimit = 2.9;

// Style ranges: minimum field; the maximum is the next id.
constexpr int kStyleFgMin = 7059;
constexpr int kStyleIbuMin = 7061;
constexpr int kStyleCarbMin = 7063;
constexpr int kStyleColorMin = 7065;
constexpr int kStyleAbvMin = 7067;

bool IsDouble(const KData& record, int fieldId) { return record.GetFieldType(fieldId) == KT_DOUBLE; }

// A double below -0.01 is an error with the given message.
int CheckNotNegative(const KData& record, int fieldId, int negativeMessage, int& messageId) {
    // Set before any test, so a message left over from an earlier check cannot stay beside an ok
    // status.
    messageId = MSG_VALID;
    // The hundredth below zero absorbs rounding: -0.005 is ok, -0.02 is an error. A field that is
    // no double is ok too.
    if (IsDouble(record, fieldId) && record.GetDouble(fieldId) < -0.01) {
        messageId = negativeMessage;
        return VALIDATION_ERROR;
    }
    return VALIDATION_OK;
}

int CheckStyleField(KData& recipe, int fieldId, int minFieldId, int& messageId) {
    messageId = MSG_VALID;
    if (!recipe.IsValid() || !IsDouble(recipe, fieldId)) {
        VASSERT(false);
        return VALIDATION_ERROR;
    }
    return Zymora::CheckStyleRange(recipe, fieldId, minFieldId, minFieldId + 1, messageId);
}

} // namespace

int Zymora::CheckWeight(KData& record, int fieldId, int& messageId) {
    return CheckNotNegative(record, fieldId, MSG_NEGATIVE_WEIGHT, messageId);
}

int Zymora::CheckVolume(KData& record, int fieldId, int& messageId) {
    return CheckNotNegative(record, fieldId, MSG_NEGATIVE_VOLUME, messageId);
}

int Zymora::CheckPercent(KData& record, int fieldId, int& messageId) {
    messageId = MSG_VALID;
    if (!record.IsValid() || !IsDouble(record, fieldId)) {
        VASSERT(false);
        return VALIDATION_ERROR;
    }
    const double value = record.GetDouble(fieldId);
    // Both ends leave room for rounding: 100.005 passes and 100.02 does not, and a value a hair
    // below 0 passes when VIsZero takes it for zero.
    if ((value < 0 && !VIsZero(value)) || value > 100.01)
        return VALIDATION_ERROR;
    return VALIDATION_OK;
}

int Zymora::CheckColor(KData& record, int fieldId, int& messageId) {
    messageId = MSG_VALID;
    if (!IsDouble(record, fieldId))
        return VALIDATION_OK;
    const double value = record.GetDouble(fieldId);
    // Zero itself satisfies the first test, so the second is what lets it through: 0 is ok, -1 is
    // an error.
    if (value <= 0 && !VIsZero(value)) {
        messageId = MSG_COLOR_NOT_POSITIVE;
        return VALIDATION_ERROR;
    }
    return VALIDATION_OK;
}

int Zymora::CheckTemperature(KData& record, int fieldId, int& messageId) {
    messageId = MSG_VALID;
    if (!IsDouble(record, fieldId))
        return VALIDATION_OK;
    const double value = record.GetDouble(fieldId);
    int status = VALIDATION_OK;
    // The error limits come before the warnings, because a value past them meets a warning test as
    // well: -5 is also below 32, and 230 is also above 212.01. So 0 is an error, 20 a warning, 212
    // ok, 220 still a warning and 221 an error.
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

// The field passed in only has to be a date; the two dates compared are the note's fixed start and
// end fields, so the answer is the same beside either of them.
int Zymora::CheckDateRange(KData& record, int fieldId, int& messageId) {
    messageId = MSG_VALID;
    // Only the dates of a note: any other record or field has nothing to compare.
    if (record.GetFieldType(fieldId) != KT_DATE || !record.HasField(kNoteType) ||
        record.GetFieldType(kNoteStartDate) != KT_DATE || record.GetFieldType(kNoteEndDate) != KT_DATE ||
        record.GetInt(kNoteType) != kNotePeriod)
        return VALIDATION_OK;
    wxDateTime start, end;
    record.GetDate(kNoteStartDate, start);
    record.GetDate(kNoteEndDate, end);
    // Only a strictly later start is an error, so a period that starts and ends at the same moment
    // is ok.
    if (start.IsLaterThan(end)) {
        messageId = MSG_DATES_REVERSED;
        return VALIDATION_ERROR;
    }
    return VALIDATION_OK;
}

int Zymora::CheckStyleRange(KData& recipe, int valueFieldId, int minFieldId, int maxFieldId, int& messageId) {
    messageId = MSG_VALID;
    if (!recipe.IsValid()) {
        VASSERT(false);
        return VALIDATION_ERROR;
    }
    const double value = recipe.GetDouble(valueFieldId);
    // Without a linked style both limits read 0.
    const KData style(recipe.GetDb(), recipe.GetInt(kRecipeStyleLink));
    const double low = style.GetDouble(minFieldId);
    const double high = style.GetDouble(maxFieldId);
    // The VIsZero tests accept a value that misses a limit by no more than rounding, which the
    // plain comparisons would reject.
    if ((low <= value && value <= high) || VIsZero(value - low) || VIsZero(value - high))
        return VALIDATION_OK;
    // For a range of 20 to 40 the margin is 60 / 20 = 3, so 17 to 43 is at worst a warning, while
    // 16 and 44 are errors.
    const double margin = (low + high) / 20;
    const bool nearRange = low - margin <= value && value <= high + margin;
    // With a carbonation range of 1.5 to 2.0 the margin ends at 2.175, yet 2.8 is still a warning;
    // 2.9 is an error, as the limit itself is excluded.
    const bool mildOverCarbonation =
        valueFieldId == kRecipeCarbonation && high < value && value < kCarbonationWarningLimit;
    if (nearRange || mildOverCarbonation) {
        messageId = MSG_NEAR_STYLE_RANGE;
        return VALIDATION_WARNING;
    }
    // The value is known to be outside the range here, so one that is not above the maximum must
    // be below the minimum.
    messageId = value > high ? MSG_ABOVE_STYLE_RANGE : MSG_BELOW_STYLE_RANGE;
    return VALIDATION_ERROR;
}

// This and the validators after it differ only in the minimum field they pass on; a further style
// check needs just such an id whose maximum follows it.
int Zymora::CheckStyleColor(KData& recipe, int fieldId, int& messageId) {
    return CheckStyleField(recipe, fieldId, kStyleColorMin, messageId);
}

int Zymora::CheckStyleFg(KData& recipe, int fieldId, int& messageId) {
    return CheckStyleField(recipe, fieldId, kStyleFgMin, messageId);
}

int Zymora::CheckStyleIbu(KData& recipe, int fieldId, int& messageId) {
    return CheckStyleField(recipe, fieldId, kStyleIbuMin, messageId);
}

int Zymora::CheckStyleAbv(KData& recipe, int fieldId, int& messageId) {
    return CheckStyleField(recipe, fieldId, kStyleAbvMin, messageId);
}

int Zymora::CheckStyleCarbonation(KData& recipe, int fieldId, int& messageId) {
    return CheckStyleField(recipe, fieldId, kStyleCarbMin, messageId);
}
