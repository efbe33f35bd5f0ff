/*
 * Keeps the process-wide conventions for numbers and money and fills them from the user's locale.
 * VInitLocale replaces the whole set on its first call, so it has to run before the setters, or
 * their changes would be lost. The translation from a C locale description works apart from the
 * shared state and keeps a default where the locale gives no usable value.
 */
#include "VLib/core/text/VNumberConventions.h"

#include <locale.h>
#include <climits>
#include <cwctype>

namespace {

VNumberConventions conventions;
// Kept outside the conventions, so replacing those as a whole leaves this choice alone.
bool poundsOunces = false;

// The C runtime marks a value the locale does not give with CHAR_MAX.
constexpr int kNotAvailable = CHAR_MAX;

// Locale strings are multibyte in the encoding of the calling thread's locale.
wxString LocaleText(const char* text) { return text && *text ? wxString(text, wxConvLibc) : wxString(); }

wxChar FirstChar(const char* text, wxChar fallback) {
    const wxString wide = LocaleText(text);
    return wide.empty() ? fallback : static_cast<wxChar>(wide[0].GetValue());
}

// Through unsigned char the value is never negative, and CHAR_MAX compares equal to kNotAvailable
// whether plain char is signed or not.
int LocaleValue(char value) { return static_cast<unsigned char>(value); }

bool BlankFlag(char value) {
    const int flag = LocaleValue(value);
    return flag != 0 && flag != kNotAvailable;
}

int SignPosition(char value) {
    const int position = LocaleValue(value);
    return position == kNotAvailable ? 1 : position;
}

}  // namespace

VNumberConventions VConventionsFromLocale(const lconv& locale) {
    // Starts from the struct's defaults; the group size is not taken from the locale and stays 3.
    VNumberConventions result;
    result.decimalPoint = FirstChar(locale.decimal_point, '.');
    result.groupingChar = FirstChar(locale.thousands_sep, ',');
    // A blank is not kept as grouping character. The substitute has to differ from the decimal
    // point: a locale with "," for decimals gets ".", one with "." gets ",".
    if (std::iswblank(static_cast<wint_t>(result.groupingChar))) {
        const bool decimalGiven = !LocaleText(locale.decimal_point).empty();
        result.groupingChar = decimalGiven && result.decimalPoint != '.' ? '.' : ',';
    }
    const wxString symbol = LocaleText(locale.currency_symbol);
    if (!symbol.empty())
        result.currencySymbol = symbol;
    result.negativeSign = FirstChar(locale.negative_sign, '-');
    result.positiveSign = FirstChar(locale.positive_sign, 0);
    // The "not available" value is above this bound too, so the default of 2 decimals stays.
    if (LocaleValue(locale.frac_digits) < 26)
        result.currencyDecimals = LocaleValue(locale.frac_digits);
    // A value the locale does not give is not 0 either, so it counts as "before", like the
    // default.
    result.symbolBeforePositive = locale.p_cs_precedes != 0;
    result.symbolBeforeNegative = locale.n_cs_precedes != 0;
    result.blankBetweenSymbolAndPositive = BlankFlag(locale.p_sep_by_space);
    result.blankBetweenSymbolAndNegative = BlankFlag(locale.n_sep_by_space);
    result.signPositionPositive = SignPosition(locale.p_sign_posn);
    result.signPositionNegative = SignPosition(locale.n_sign_posn);
    return result;
}

void VInitLocale() {
    static bool done = false;
    if (done)
        return;
    // Set before the work, so a failed attempt is not repeated either.
    done = true;
    // Read the user's locale on this thread only, so that the process locale
    // (and with it the C runtime's own number reading) stays as it is.
    const locale_t system = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    if (!system) {
        // Without the user's locale, the one currently in effect has to do.
        conventions = VConventionsFromLocale(*localeconv());
        return;
    }
    const locale_t previous = uselocale(system);
    // The texts must be converted while this locale is in effect, as their encoding depends on it.
    conventions = VConventionsFromLocale(*localeconv());
    // The thread has to leave the new locale before it is freed.
    uselocale(previous);
    freelocale(system);
}

// Refers to the shared object itself, so later setters show through; copy it to keep the present
// values.
const VNumberConventions& VGetNumberConventions() { return conventions; }

void VSetNumberConventions(const VNumberConventions& newConventions) { conventions = newConventions; }

wxChar VGetDecimalPoint() { return conventions.decimalPoint; }

int VGetCurrencyDecimals() { return conventions.currencyDecimals; }

wxString VGetCurrencySymbol() { return conventions.currencySymbol; }

void VSetDecimalPoint(wxChar decimalPoint) { conventions.decimalPoint = decimalPoint; }

void VSetCurrencySymbol(const wxString& symbol) { conventions.currencySymbol = symbol; }

void VSetCurrencySymbolBefore(bool before) {
    conventions.symbolBeforePositive = before;
    conventions.symbolBeforeNegative = before;
}

void VSetPoundsOunces(bool on) { poundsOunces = on; }

bool VGetPoundsOunces() { return poundsOunces; }
