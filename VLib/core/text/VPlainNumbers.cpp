/*
 * Writes and reads doubles through std::to_chars and std::from_chars, with narrow buffers between
 * them and wxString. Writing is a single step by way of the stack. Reading takes two:
 * VPlainNumberLength finds by syntax alone how far a number reaches, then VReadPlainNumber
 * converts that stretch. VParsePlainNumber runs both over a text whose outer blanks are skipped.
 * The readers set their result only on success, so a caller's default survives a failure.
 */
#include "VLib/core/text/VPlainNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace {

bool IsDigitAt(const wxString& text, size_t at) { return at < text.length() && text[at] >= '0' && text[at] <= '9'; }

bool IsSignAt(const wxString& text, size_t at) { return at < text.length() && (text[at] == '+' || text[at] == '-'); }

size_t SkipDigits(const wxString& text, size_t at) {
    while (IsDigitAt(text, at))
        ++at;
    return at;
}

bool IsBlank(wxUniChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The largest double has 309 digits before the point.
constexpr int kMostDecimals = 16;
// A sign, 309 digits, the point and 16 decimals make 327 characters, so 336 always suffice and the
// result of to_chars needs no error check.
constexpr size_t kFixedBuffer = 320 + kMostDecimals;

}  // namespace

wxString VPlainFixed(double value, int decimals) {
    wxString text;
    VPlainFixed(text, value, decimals);
    return text;
}

void VPlainFixed(wxString& out, double value, int decimals) {
    char digits[kFixedBuffer];
    const int precision = std::clamp(decimals, 0, kMostDecimals);
    const std::to_chars_result written =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision);
    // Widened here: the toolkit's conversion of narrow text asks the C library for every character.
    wchar_t wide[kFixedBuffer];
    // to_chars writes no terminating zero; the length comes from its end pointer.
    const size_t length = static_cast<size_t>(written.ptr - digits);
    std::copy(digits, digits + length, wide);
    out.assign(wide, length);
}

size_t VPlainNumberLength(const wxString& text, size_t from) {
    size_t at = from;
    if (IsSignAt(text, at))
        ++at;
    const size_t integerStart = at;
    at = SkipDigits(text, at);
    // Digits on both sides of the point count together, so «.5» and «5.» are numbers while «.» and
    // «-» are not.
    size_t digits = at - integerStart;
    if (at < text.length() && text[at] == '.') {
        const size_t fractionStart = ++at;
        at = SkipDigits(text, at);
        digits += at - fractionStart;
    }
    if (digits == 0)
        return 0;
    if (at < text.length() && (text[at] == 'e' || text[at] == 'E')) {
        size_t exponent = at + 1;
        if (IsSignAt(text, exponent))
            ++exponent;
        // Without a digit the "e" belongs to what follows: «12eggs» measures 2, «1e-3» measures 4.
        if (IsDigitAt(text, exponent))
            at = SkipDigits(text, exponent);
    }
    return at - from;
}

bool VReadPlainNumber(const wxString& text, size_t from, size_t length, double& value) {
    std::string ascii;
    ascii.reserve(length);
    for (size_t at = from; at < from + length && at < text.length(); ++at)
        ascii += static_cast<char>(text[at].GetValue());
    // from_chars takes no "+" of its own.
    const size_t start = !ascii.empty() && ascii[0] == '+' ? 1 : 0;
    const char* end = ascii.data() + ascii.size();
    double read = 0;
    const std::from_chars_result result = std::from_chars(ascii.data() + start, end, read);
    // «1e999» fails here with an out of range error.
    if (result.ec != std::errc() || result.ptr != end)
        return false;
    value = read;
    return true;
}

bool VParsePlainNumber(const wxString& text, double& value) {
    size_t start = 0;
    size_t end = text.length();
    while (start < end && IsBlank(text[start]))
        ++start;
    while (end > start && IsBlank(text[end - 1]))
        --end;
    const size_t length = VPlainNumberLength(text, start);
    double read = 0;
    // The number must reach the last non-blank character: «12 kg» measures 2 of 5 and is refused.
    if (length == 0 || start + length != end || !VReadPlainNumber(text, start, length, read) || !std::isfinite(read))
        return false;
    value = read;
    return true;
}
