#pragma once

// Values between a legacy block and a record: the numbering of "+ 1"
// fields, numbers a damaged file may hold, text fields and dates.

#include <cstddef>
#include <cstdint>

#include <wx/string.h>

class KData;

// The file holds value + 1; both directions stay within int32.
int LegacyIntMinusOne(int32_t stored);
int32_t LegacyIntPlusOne(int value);
// A double of a file as a field takes it: not a number or infinite gives 0,
// and magnitudes beyond 1e9 (no brewing quantity comes near) are clamped,
// so that nothing computed from it leaves the range of an int.
double LegacySaneDouble(double value);
// A double as an int32 of the file: truncated, within range, 0 for not a number.
int32_t LegacyTruncate(double value);
// A fixed text field: as DecodeLegacyText, and a field starting 0x01 0x00 is empty.
wxString DecodeLegacyField(const uint8_t* bytes, size_t count);
// A date of a file into a date field: -1, a negative date and one past the
// year 9999 store the current time.
void SetLegacyDate(KData& record, int fieldId, int64_t seconds);
// A date field as the file holds it: its seconds, -1 for a date not set.
int64_t LegacyDateToFile(const KData& record, int fieldId);
