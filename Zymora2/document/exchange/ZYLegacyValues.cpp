/*
 * Converts single values between the file's conventions and the record's, bringing numbers that do
 * not fit into range and passing dates through LegacyDateFromFile on the way in.
 */
#include "Zymora2/document/exchange/ZYLegacyValues.h"

#include <cmath>
#include <limits>

#include <wx/datetime.h>

#include "VLib/core/data/KData.h"
#include "Zymora2/document/exchange/ZYLegacyBytes.h"

namespace {

constexpr double kLargestQuantity = 1e9;

}  // namespace

// The smallest integer stays as it is, because subtracting from it would overflow.
int LegacyIntMinusOne(int32_t stored) { return stored == std::numeric_limits<int32_t>::min() ? stored : stored - 1; }

int32_t LegacyIntPlusOne(int value) { return value == std::numeric_limits<int32_t>::max() ? value : value + 1; }

double LegacySaneDouble(double value) {
    // Infinity becomes 0 here, not the largest quantity.
    if (!std::isfinite(value))
        return 0;
    if (value > kLargestQuantity)
        return kLargestQuantity;
    if (value < -kLargestQuantity)
        return -kLargestQuantity;
    return value;
}

int32_t LegacyTruncate(double value) {
    // NaN fails both comparisons below and would reach the cast, so it is caught first. The cast
    // drops the fraction: -2.7 gives -2.
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

wxString DecodeLegacyField(const uint8_t* bytes, size_t count) {
    // The bytes 01 00 stand for an empty text; DecodeLegacyText would return one control
    // character.
    if (count >= 2 && bytes[0] == 0x01 && bytes[1] == 0)
        return wxString();
    return DecodeLegacyText(bytes, count);
}

void SetLegacyDate(KData& record, int fieldId, int64_t seconds) {
    // wxDateTime counts milliseconds, hence the factor 1000.
    record.SetDate(fieldId, wxDateTime(wxLongLong(LegacyDateFromFile(seconds)) * 1000));
}

int64_t LegacyDateToFile(const KData& record, int fieldId) {
    wxDateTime date;
    record.GetDate(fieldId, date);
    if (!date.IsValid())
        return -1;
    const int64_t seconds = date.GetValue().GetValue() / 1000;
    return seconds < 0 ? -1 : seconds;
}
