#pragma once

// The result of every field validator (a status-icon callback, KIconFn); the
// same numbers are the resource ids of the status icons.
enum ValidationStatus : int {
    VALIDATION_ERROR = 7382,
    VALIDATION_OK = 7383,
    VALIDATION_WARNING = 7384,
};

// Message resources a validator sets beside its status.
enum ValidationMessage : int {
    MSG_VALID = 6514,  // no message
    MSG_NEGATIVE_VOLUME = 6515,
    MSG_NEGATIVE_WEIGHT = 6516,
    MSG_TEMPERATURE_NOT_ABOVE_ZERO = 6519,
    MSG_TEMPERATURE_TOO_HIGH = 6520,
    MSG_TEMPERATURE_BELOW_FREEZING = 6521,
    MSG_TEMPERATURE_ABOVE_BOILING = 6522,
    MSG_DATES_REVERSED = 6557,
    MSG_COLOR_NOT_POSITIVE = 6582,
    MSG_NEAR_STYLE_RANGE = 6710,
    MSG_ABOVE_STYLE_RANGE = 6711,
    MSG_BELOW_STYLE_RANGE = 6712,
};
