#include "VLib/core/text/VNumbers.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <cwctype>

namespace {

// The C runtime writes and reads numbers with the decimal point of the
// process locale, which need not be that of the conventions. Found once.
wxChar RuntimeDecimalPoint() {
    static const wxChar found = wxString::Format("%.*f", 3, 3.14).Find('.') != wxNOT_FOUND ? wxChar('.') : wxChar(',');
    return found;
}

void ReplaceFirst(wxString& text, wxChar from, wxChar to) {
    const size_t at = text.find(from);
    if (at != wxString::npos)
        text[at] = to;
}

bool IsDigitAt(const wxString& text, size_t at) {
    return at < text.length() && std::iswdigit(static_cast<wint_t>(text[at].GetValue()));
}

size_t SkipDigits(const wxString& text, size_t at) {
    while (IsDigitAt(text, at))
        ++at;
    return at;
}

bool IsSignAt(const wxString& text, size_t at) { return at < text.length() && (text[at] == '+' || text[at] == '-'); }

// Length of the number at the start of the text: white space, sign, digits
// with at most one decimal point, then an exponent when digits follow it.
// Nothing else the runtime would read (hexadecimal, "inf", "nan") counts.
size_t NumberLength(const wxString& text, wxChar decimalPoint) {
    size_t at = 0;
    while (at < text.length() && std::iswspace(static_cast<wint_t>(text[at].GetValue())))
        ++at;
    if (IsSignAt(text, at))
        ++at;
    const size_t integerStart = at;
    at = SkipDigits(text, at);
    size_t digits = at - integerStart;
    if (at < text.length() && text[at] == decimalPoint) {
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
        if (IsDigitAt(text, exponent))
            at = SkipDigits(text, exponent);
    }
    return at;
}

// "%.*f" as the toolkit's Format writes it, without its wide-character
// formatting: the runtime's digits, widened. A decimal point of more than one
// byte, or a number too long for the buffer, takes the toolkit's way.
void FormatFixed(wxString& out, int decimals, double value) {
    char digits[128];
    const int length = std::snprintf(digits, sizeof digits, "%.*f", decimals, value);
    bool ascii = length > 0 && length < static_cast<int>(sizeof digits);
    for (int i = 0; ascii && i < length; ++i)
        ascii = static_cast<unsigned char>(digits[i]) < 0x80;
    if (!ascii) {
        out = wxString::Format("%.*f", decimals, value);
        return;
    }
    wchar_t wide[sizeof digits];
    for (int i = 0; i < length; ++i)
        wide[i] = static_cast<unsigned char>(digits[i]);
    out.assign(wide, static_cast<size_t>(length));
}

}  // namespace

void VFormatInteger(wxString& out, int value) {
    wchar_t digits[16];
    size_t at = sizeof digits / sizeof digits[0];
    // Unsigned, so that the lowest int has a magnitude.
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits[--at] = static_cast<wchar_t>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        digits[--at] = '-';
    out.assign(digits + at, sizeof digits / sizeof digits[0] - at);
}

void VFormatNumber(wxString& out, int decimals, int flags, double value) {
    FormatFixed(out, std::clamp(decimals, 0, 16), value);
    const wxChar runtime = RuntimeDecimalPoint();
    const wxChar wanted = VGetDecimalPoint();
    if (flags & (KFMT_XML | KFMT_ALT_CHOICE))
        ReplaceFirst(out, ',', '.');
    else if (runtime != wanted)
        ReplaceFirst(out, runtime, wanted);
}

void VFormatCurrency(wxString& out, double value) {
    const VNumberConventions& c = VGetNumberConventions();
    wxString amount;
    VFormatNumber(amount, c.currencyDecimals, 0, std::fabs(value));

    const bool positive = value >= 0 || VIsZero(value);
    const bool symbolBefore = positive ? c.symbolBeforePositive : c.symbolBeforeNegative;
    const bool blank = positive ? c.blankBetweenSymbolAndPositive : c.blankBetweenSymbolAndNegative;
    const int signPosition = positive ? c.signPositionPositive : c.signPositionNegative;
    const wxChar signChar = positive ? c.positiveSign : c.negativeSign;
    const wxString sign = signChar ? wxString(signChar) : wxString();

    wxString symbol = c.currencySymbol;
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
    const size_t size = static_cast<size_t>(c.groupSize);
    const size_t length = digits.length();
    wxString grouped;
    for (size_t i = 0; i < length; ++i) {
        if (i > 0 && (length - i) % size == 0)
            grouped += c.groupingChar;
        grouped += digits[i];
    }
    out = grouped;
}

bool VIsZero(double value) { return std::fabs(value) < 0.001; }

void VFormatPoundsOunces(wxString& out, double pounds) {
    if (pounds < 0) {
        VFormatPoundsOunces(out, -pounds);
        out = "-" + out;
        return;
    }
    const double wholePounds = std::trunc(pounds);
    const double ounces = (pounds - wholePounds) * 16;
    wxString poundText, ounceText;
    VFormatNumber(poundText, 0, 0, wholePounds);
    VFormatNumber(ounceText, 1, 0, ounces);
    if (wholePounds > 0 && ounces > 0.05)
        out = wxString::Format("%s lbs %s oz", poundText, ounceText);
    else if (wholePounds <= 0)
        out = wxString::Format("%s oz", ounceText);
    else
        out = wxString::Format("%s lbs", poundText);
}

double VParseNumber(const wxString& text) {
    const wxChar runtime = RuntimeDecimalPoint();
    // A text that is one number in the runtime's form is read where it stands.
    if (VGetDecimalPoint() == runtime) {
        const size_t length = NumberLength(text, runtime);
        if (length == 0)
            return 0;
        if (length == text.length()) {
            errno = 0;
            const double value = std::wcstod(text.wc_str(), nullptr);
            return errno == ERANGE ? 0 : value;
        }
    }
    wxString number = text;
    if (VGetDecimalPoint() != runtime)
        ReplaceFirst(number, VGetDecimalPoint(), runtime);
    const size_t length = NumberLength(number, runtime);
    if (length == 0)
        return 0;
    number.Truncate(length);
    errno = 0;
    const double value = std::wcstod(number.wc_str(), nullptr);
    return errno == ERANGE ? 0 : value;
}

double VParseNumberEx(const wxString& text, int flags) {
    if (!(flags & KFMT_XML) || VGetDecimalPoint() == '.')
        return VParseNumber(text);
    wxString local = text;
    ReplaceFirst(local, '.', VGetDecimalPoint());
    return VParseNumber(local);
}

int VParseLeadingInt(const wxString& text) {
    size_t i = 0;
    while (i < text.length() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.length() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int64_t magnitude = 0;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i)
        magnitude = std::min<int64_t>(magnitude * 10 + (text[i].GetValue() - '0'), int64_t(INT_MAX) + 1);
    const int64_t value = negative ? -magnitude : std::min<int64_t>(magnitude, INT_MAX);
    return static_cast<int>(value);
}
