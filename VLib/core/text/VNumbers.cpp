/*
 * Writes numbers, money and weights in the user's conventions and reads numbers back. The digits
 * themselves come from the plain number routines, which work with ".", and the functions here swap
 * in or out the user's decimal point and add the sign, symbol and units. Grouping is a separate
 * step in both directions: callers group or ungroup a text themselves. The conventions are read
 * from shared state at each call.
 */
#include "VLib/core/text/VNumbers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cwctype>

#include "VLib/core/text/VPlainNumbers.h"

namespace {

void ReplaceFirst(wxString& text, wxChar from, wxChar to) {
    const size_t at = text.find(from);
    if (at != wxString::npos)
        text[at] = to;
}

// The plain number at the start of the text, after white space; 0 when there
// is none or it is out of range.
double LeadingPlainNumber(const wxString& text) {
    size_t at = 0;
    while (at < text.length() && std::iswspace(static_cast<wint_t>(text[at].GetValue())))
        ++at;
    const size_t length = VPlainNumberLength(text, at);
    double value = 0;
    // The reader can refuse a number that was found, for instance for its range; that gives 0 as
    // well.
    return length > 0 && VReadPlainNumber(text, at, length, value) ? value : 0;
}

bool IsDigit(const wxString& text, size_t at) {
    return at < text.length() && std::iswdigit(static_cast<wint_t>(text[at].GetValue()));
}

// Whether the grouping character at `at` stands between two groups: after
// one to `size` digits that open the number, or exactly `size` after
// another grouping character, and before exactly `size` digits.
bool GroupsDigits(const wxString& text, size_t at, const VNumberConventions& c) {
    // At least 1, so a digit is demanded on both sides even when the conventions set no group
    // size.
    const size_t size = static_cast<size_t>(std::max(1, c.groupSize));
    size_t before = 0;
    while (before < at && IsDigit(text, at - before - 1))
        ++before;
    // With groups of three, "1234,567" fails here, as four digits stand before the character.
    if (before == 0 || before > size)
        return false;
    if (before < at) {
        const wxChar lead = text[at - before - 1].GetValue();
        // A decimal point before the digits means they belong to the fraction, where nothing is
        // grouped. After another grouping character the group has to be full.
        if (lead == c.decimalPoint || (lead == c.groupingChar && before != size))
            return false;
    }
    for (size_t i = 1; i <= size; ++i)
        if (!IsDigit(text, at + i))
            return false;
    // One digit more would make the group too long, as in "1,2345".
    return !IsDigit(text, at + size + 1);
}

}  // namespace

void VFormatInteger(wxString& out, int value) {
    wchar_t digits[16];
    // Starts past the end and fills the buffer backwards, since the lowest digit is found first.
    size_t at = sizeof digits / sizeof digits[0];
    // Unsigned, so that the lowest int has a magnitude.
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    // Runs at least once, so that 0 gives "0" and not an empty text.
    do {
        digits[--at] = static_cast<wchar_t>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        digits[--at] = '-';
    out.assign(digits + at, sizeof digits / sizeof digits[0] - at);
}

void VFormatNumber(wxString& out, int decimals, int flags, double value) {
    VPlainFixed(out, value, std::max(decimals, 0));
    // Either flag keeps the "." whatever the user's decimal point is.
    if (!(flags & (KFMT_XML | KFMT_ALT_CHOICE)) && VGetDecimalPoint() != '.')
        ReplaceFirst(out, '.', VGetDecimalPoint());
}

void VFormatCurrency(wxString& out, double value) {
    const VNumberConventions& c = VGetNumberConventions();
    wxString amount;
    // The magnitude alone is formatted; the conventions decide below how a negative amount is
    // shown. With the default ones, -5 becomes "-$5.00".
    VFormatNumber(amount, c.currencyDecimals, 0, std::fabs(value));

    // An amount just below zero counts as positive, so it gets no negative sign in front of what
    // reads as zero.
    const bool positive = value >= 0 || VIsZero(value);
    const bool symbolBefore = positive ? c.symbolBeforePositive : c.symbolBeforeNegative;
    const bool blank = positive ? c.blankBetweenSymbolAndPositive : c.blankBetweenSymbolAndNegative;
    const int signPosition = positive ? c.signPositionPositive : c.signPositionNegative;
    const wxChar signChar = positive ? c.positiveSign : c.negativeSign;
    const wxString sign = signChar ? wxString(signChar) : wxString();

    wxString symbol = c.currencySymbol;
    // In positions 3 and 4 the sign is made part of the symbol and goes with it, before or after
    // the amount.
    if (signPosition == 3)
        symbol = sign + symbol;
    else if (signPosition == 4)
        symbol += sign;
    const wxString separator = blank ? " " : "";
    const wxString body = symbolBefore ? symbol + separator + amount : amount + separator + symbol;

    switch (signPosition) {
    case 0:
        out = "(" + body + ")";
        break;
    case 1:
        out = sign + body;
        break;
    case 2:
        out = body + sign;
        break;
    default:
        // The sign is already in the symbol, or the position is unknown and no sign is shown.
        out = body;
        break;
    }
}

void VGroupDigits(wxString& out, const wxString& digits) {
    const VNumberConventions& c = VGetNumberConventions();
    if (c.groupSize <= 0) {
        out = digits;
        return;
    }
    // Expects bare digits, as a sign or decimal point would be counted like one of them.
    const size_t size = static_cast<size_t>(c.groupSize);
    const size_t length = digits.length();
    wxString grouped;
    for (size_t i = 0; i < length; ++i) {
        // Counts from the end: in "1234567" the character goes before the second and the fifth
        // digit, giving "1,234,567" with the default conventions.
        if (i > 0 && (length - i) % size == 0)
            grouped += c.groupingChar;
        grouped += digits[i];
    }
    // Assigned last, so out may be the same string as digits.
    out = grouped;
}

bool VUngroupDigits(wxString& text) {
    const VNumberConventions& c = VGetNumberConventions();
    // Either there is nothing to take out, or taking it out would remove the decimal point.
    if (c.groupingChar == 0 || c.groupingChar == c.decimalPoint)
        return true;
    const bool blank = std::iswspace(static_cast<wint_t>(c.groupingChar)) != 0;
    wxString ungrouped;
    for (size_t at = 0; at < text.length(); ++at) {
        if (text[at] != c.groupingChar) {
            ungrouped += text[at];
            continue;
        }
        if (blank && !(at > 0 && IsDigit(text, at - 1) && IsDigit(text, at + 1))) {
            ungrouped += text[at];  // a blank beside a unit or an operator
            continue;
        }
        // Judged on the original text, whose other grouping characters are still in place. A
        // misplaced one refuses the whole text and leaves it unchanged.
        if (!GroupsDigits(text, at, c))
            return false;
    }
    text = ungrouped;
    return true;
}

// The bound itself is not zero: 0.001 gives false.
bool VIsZero(double value) { return std::fabs(value) < 0.001; }

void VFormatPoundsOunces(wxString& out, double pounds) {
    if (pounds < 0) {
        VFormatPoundsOunces(out, -pounds);
        out = "-" + out;
        return;
    }
    // Rounded to the tenth of an ounce shown first, so that 2.999 lb reads
    // "3 lbs", never "2 lbs 16.0 oz".
    const double tenths = std::round(pounds * 160);
    // 160 tenths of an ounce make a pound. For 2.5 lb there are 400 tenths, so 2 whole pounds and
    // 80 tenths remain: "2 lbs 8.0 oz".
    const double wholePounds = std::floor(tenths / 160);
    const double ounces = (tenths - wholePounds * 160) / 10;
    wxString poundText, ounceText;
    VFormatNumber(poundText, 0, 0, wholePounds);
    VFormatNumber(ounceText, 1, 0, ounces);
    const char* poundUnit = wholePounds == 1 ? "lb" : "lbs";
    // Tested before the case without pounds, so that zero reads "0 lbs".
    if (ounces <= 0)
        out = wxString::Format("%s %s", poundText, poundUnit);
    else if (wholePounds <= 0)
        out = wxString::Format("%s oz", ounceText);
    else
        out = wxString::Format("%s %s %s oz", poundText, poundUnit, ounceText);
}

double VParseNumber(const wxString& text) {
    if (VGetDecimalPoint() == '.')
        return LeadingPlainNumber(text);
    wxString plain = text;
    // With "," as the decimal point, "3,5" is read as 3.5. Grouping characters are not removed
    // here; that is the work of VUngroupDigits.
    ReplaceFirst(plain, VGetDecimalPoint(), '.');
    return LeadingPlainNumber(plain);
}

double VParseNumberEx(const wxString& text, int flags) {
    // The exchange form is plain whatever the conventions say.
    return flags & KFMT_XML ? LeadingPlainNumber(text) : VParseNumber(text);
}

int VParseLeadingInt(const wxString& text) {
    size_t i = 0;
    while (i < text.length() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    // At most one sign is taken; a text with no digit right after it gives 0.
    if (i < text.length() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // Held at INT_MAX + 1, the magnitude of the lowest int, after each digit, so a long row of
    // digits cannot overflow the 64 bits.
    int64_t magnitude = 0;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i)
        magnitude = std::min<int64_t>(magnitude * 10 + (text[i].GetValue() - '0'), int64_t(INT_MAX) + 1);
    // The positive side has one value less: "99999999999" gives 2147483647 and "-99999999999"
    // gives -2147483648.
    const int64_t value = negative ? -magnitude : std::min<int64_t>(magnitude, INT_MAX);
    return static_cast<int>(value);
}
