/*
 * Checks how numbers, currency amounts and weights are written and read under changeable
 * conventions, and how those conventions are taken from a locale description. The conventions are
 * state shared by the formatting and parsing calls, so tests that change them first create a
 * ScopedNumberState. The text form depends on these conventions and the flags passed, not on the C
 * runtime locale; several tests switch that locale to prove it. Plain numbers and fixed-size text
 * buffers, which take no conventions here, are checked at the end.
 */
#include <gtest/gtest.h>

#include <locale.h>
#include <climits>
#include <cmath>

#include "VLib/core/text/VFixedText.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/core/text/VPlainNumbers.h"
#include "VLib/core/text/VUnits.h"
#include "support/ProcessLocale.h"
#include "support/ScopedNumberState.h"

namespace {

// Runs the calling thread in a named C runtime locale while it lives.
class ThreadLocale {
public:
    // The members are initialised in the order of their declaration, so locale_ must stay above
    // previous_: the second initialiser already uses the first. uselocale switches this thread
    // only and returns the locale it replaced.
    explicit ThreadLocale(const char* name)
        : locale_(newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr))), previous_(uselocale(locale_)) {}
    // Switches back before freeing, because a locale must not be freed while a thread still uses
    // it.
    ~ThreadLocale() {
        uselocale(previous_);
        freelocale(locale_);
    }
    // A copy would restore and free the same locale a second time.
    ThreadLocale(const ThreadLocale&) = delete;
    ThreadLocale& operator=(const ThreadLocale&) = delete;

private:
    locale_t locale_;
    locale_t previous_;
};

// The C locale's description, which gives next to nothing.
lconv CLocaleDescription() {
    ThreadLocale c("C");
    // The structure is copied before c restores the old locale. A copy is needed because later
    // localeconv calls may overwrite the one it points to, and it lets the tests change single
    // fields.
    return *localeconv();
}

wxString Formatted(int decimals, int flags, double value) {
    wxString out;
    VFormatNumber(out, decimals, flags, value);
    return out;
}

wxString Currency(double value) {
    wxString out;
    VFormatCurrency(out, value);
    return out;
}

wxString PoundsOunces(double pounds) {
    wxString out;
    VFormatPoundsOunces(out, pounds);
    return out;
}

wxString Grouped(const wxString& digits) {
    wxString out;
    VGroupDigits(out, digits);
    return out;
}

}  // namespace

TEST(VNumberConventions, LocaleThatGivesNothingMeansTheDefaults) {
    const VNumberConventions c = VConventionsFromLocale(CLocaleDescription());
    EXPECT_EQ(c.decimalPoint, '.');
    EXPECT_EQ(c.groupingChar, ',');
    EXPECT_EQ(c.groupSize, 3);
    EXPECT_EQ(c.currencySymbol, "$");
    EXPECT_EQ(c.negativeSign, '-');
    // 0 stands for no sign at all, so positive amounts get none.
    EXPECT_EQ(c.positiveSign, 0);
    EXPECT_EQ(c.currencyDecimals, 2) << "CHAR_MAX means not available";
    EXPECT_TRUE(c.symbolBeforePositive);
    EXPECT_TRUE(c.symbolBeforeNegative);
    EXPECT_FALSE(c.blankBetweenSymbolAndPositive);
    EXPECT_FALSE(c.blankBetweenSymbolAndNegative);
    EXPECT_EQ(c.signPositionPositive, 1);
    EXPECT_EQ(c.signPositionNegative, 1);
}

TEST(VNumberConventions, ReadsWhatTheLocaleGives) {
    ThreadLocale utf8("C.UTF-8");  // the symbol below is UTF-8
    // The helper enters the C locale and leaves it again, which puts the thread back in C.UTF-8
    // before the conversion below needs it.
    lconv german = CLocaleDescription();
    // The fields are plain char pointers, hence the casts; the literals behind them must never be
    // written to.
    german.decimal_point = const_cast<char*>(",");
    german.thousands_sep = const_cast<char*>(".");
    german.currency_symbol = const_cast<char*>("\xe2\x82\xac");
    german.positive_sign = const_cast<char*>("+");
    german.frac_digits = 3;
    german.p_cs_precedes = 0;
    german.n_cs_precedes = 0;
    german.p_sep_by_space = 1;
    // 1 and 2 both have to come out as a blank between symbol and amount.
    german.n_sep_by_space = 2;
    german.p_sign_posn = 0;
    german.n_sign_posn = 4;

    const VNumberConventions c = VConventionsFromLocale(german);
    EXPECT_EQ(c.decimalPoint, ',');
    EXPECT_EQ(c.groupingChar, '.');
    EXPECT_EQ(c.currencySymbol, wxString(wxUniChar(0x20AC)));
    EXPECT_EQ(c.positiveSign, '+');
    EXPECT_EQ(c.currencyDecimals, 3);
    EXPECT_FALSE(c.symbolBeforePositive);
    EXPECT_FALSE(c.symbolBeforeNegative);
    EXPECT_TRUE(c.blankBetweenSymbolAndPositive);
    EXPECT_TRUE(c.blankBetweenSymbolAndNegative);
    EXPECT_EQ(c.signPositionPositive, 0);
    EXPECT_EQ(c.signPositionNegative, 4);
}

TEST(VNumberConventions, BlankGroupingBecomesAPointOrAComma) {
    // The replacement is whichever of the two is not the decimal point, so the two stay distinct.
    // An empty decimal point first becomes '.', which leaves the comma for grouping.
    lconv locale = CLocaleDescription();
    locale.thousands_sep = const_cast<char*>(" ");
    locale.decimal_point = const_cast<char*>(",");
    EXPECT_EQ(VConventionsFromLocale(locale).groupingChar, '.');
    locale.decimal_point = const_cast<char*>(".");
    EXPECT_EQ(VConventionsFromLocale(locale).groupingChar, ',');
    locale.decimal_point = const_cast<char*>("");
    EXPECT_EQ(VConventionsFromLocale(locale).groupingChar, ',');
    EXPECT_EQ(VConventionsFromLocale(locale).decimalPoint, '.');
}

TEST(VNumberConventions, InitReadsTheLocaleOnlyOnce) {
    ScopedNumberState state;
    // The tests run under C.UTF-8, which gives the defaults.
    EXPECT_EQ(VGetDecimalPoint(), '.');
    EXPECT_EQ(VGetCurrencySymbol(), "$");
    EXPECT_EQ(VGetCurrencyDecimals(), 2);

    VSetDecimalPoint(',');
    VSetCurrencySymbol("kr");
    VSetCurrencySymbolBefore(false);
    // A repeated call must keep what was set above; reading the locale again would bring back the
    // point and the dollar sign.
    VInitLocale();
    EXPECT_EQ(VGetDecimalPoint(), ',');
    EXPECT_EQ(VGetCurrencySymbol(), "kr");
    EXPECT_FALSE(VGetNumberConventions().symbolBeforePositive);
    EXPECT_FALSE(VGetNumberConventions().symbolBeforeNegative);
}

TEST(VFormatNumber, DecimalsFlagsAndDecimalPoint) {
    ScopedNumberState state;
    EXPECT_EQ(Formatted(2, 0, 1.5), "1.50");
    EXPECT_EQ(Formatted(3, 0, -1.23456), "-1.235");
    EXPECT_EQ(Formatted(0, 0, 1234567.8), "1234568") << "no grouping";
    // Decimals are held to the range 0 to 16, so -1 acts as 0 and 2.7 rounds to 3.
    EXPECT_EQ(Formatted(-1, 0, 2.7), "3") << "held to 0 decimals";
    EXPECT_EQ(Formatted(17, 0, 0.5), "0.5000000000000000") << "held to 16 decimals";

    UseDecimalComma();
    EXPECT_EQ(Formatted(2, 0, 1.5), "1,50");
    EXPECT_EQ(Formatted(2, KFMT_UNITS, 1.5), "1,50");
    // KFMT_XML forces the point whatever the convention says, and so does KFMT_ALT_CHOICE below.
    // KFMT_UNITS leaves the comma in place.
    EXPECT_EQ(Formatted(2, KFMT_XML, 1.5), "1.50");
    EXPECT_EQ(Formatted(7, KFMT_ALT_CHOICE, 88), "88.0000000");
}

// What the toolkit's Format writes in the C locale, whatever the process runs under.
template <typename... Args>
wxString CLocaleFormat(const char* format, Args... args) {
    // Has to stay alive during the Format call, which takes its decimal point from the thread's
    // locale.
    ThreadLocale c("C");
    return wxString::Format(format, args...);
}

TEST(VFormatNumber, WritesWhatTheToolkitsFormatWritesInTheCLocale) {
    ScopedNumberState state;
    // Covers negative zero, infinities and NaN as well as sheer length: -1e308 with 16 decimals
    // takes 327 characters, namely a sign, 309 digits, the point and the decimals.
    for (const double value :
         {0.0, -0.0, 1.0 / 3, -2.5e-9, 123456789.123, 1e300, -1e308, HUGE_VAL, -HUGE_VAL, double(NAN)})
        for (const int decimals : {0, 7, 16}) {
            for (const int flags : {0, KFMT_XML}) {
                wxString out;
                VFormatNumber(out, decimals, flags, value);
                EXPECT_EQ(out, CLocaleFormat("%.*f", decimals, value)) << value << " with " << decimals;
            }
        }
    // INT_MIN is the edge case, since its magnitude does not fit in an int and simply negating it
    // would overflow.
    for (const int value : {0, 7, -1, 1234567, INT_MAX, INT_MIN}) {
        wxString out;
        VFormatInteger(out, value);
        EXPECT_EQ(out, CLocaleFormat("%d", value));
    }
}

TEST(VFormatCurrency, DefaultConventions) {
    ScopedNumberState state;
    EXPECT_EQ(Currency(12.5), "$12.50");
    EXPECT_EQ(Currency(-12.5), "-$12.50");
    EXPECT_EQ(Currency(0), "$0.00");
    EXPECT_EQ(Currency(-0.0004), "$0.00") << "counts as zero, so no sign";
    // Currency amounts are not grouped, even though a grouping character is set.
    EXPECT_EQ(Currency(1234.5), "$1234.50");
}

TEST(VFormatCurrency, SymbolAndSignPlacement) {
    ScopedNumberState state;
    VNumberConventions c = VGetNumberConventions();
    // The sign position decides where the minus goes: 0 uses parentheses instead, 1 puts it before
    // everything, 2 after everything, 3 right before the symbol and 4 right after it. With the
    // symbol behind the amount, 3 therefore gives "12.50 -$". The last case is positive and shows
    // no sign, as none is set.
    const struct {
        bool before;
        bool blank;
        int signPosition;
        double value;
        const char* expected;
    } cases[] = {
        {true, false, 0, -12.5, "($12.50)"}, {true, false, 2, -12.5, "$12.50-"},  {true, false, 3, -12.5, "-$12.50"},
        {true, false, 4, -12.5, "$-12.50"},  {true, true, 1, -12.5, "-$ 12.50"},  {false, true, 1, -12.5, "-12.50 $"},
        {false, true, 3, -12.5, "12.50 -$"}, {false, false, 4, -12.5, "12.50$-"}, {false, true, 1, 12.5, "12.50 $"},
    };
    for (const auto& testCase : cases) {
        c.symbolBeforePositive = c.symbolBeforeNegative = testCase.before;
        c.blankBetweenSymbolAndPositive = c.blankBetweenSymbolAndNegative = testCase.blank;
        c.signPositionPositive = c.signPositionNegative = testCase.signPosition;
        VSetNumberConventions(c);
        EXPECT_EQ(Currency(testCase.value), testCase.expected);
    }

    // This starts from the conventions of the last case above, so whatever matters for a positive
    // amount is set again. 12.6 rounds to 13 with no decimals, and position 2 puts the plus behind
    // the symbol.
    c = VGetNumberConventions();
    c.positiveSign = '+';
    c.signPositionPositive = 2;
    c.currencyDecimals = 0;
    c.currencySymbol = "kr";
    c.symbolBeforePositive = false;
    c.blankBetweenSymbolAndPositive = true;
    VSetNumberConventions(c);
    EXPECT_EQ(Currency(12.6), "13 kr+");
}

TEST(VGroupDigits, GroupsFromTheRight) {
    ScopedNumberState state;
    EXPECT_EQ(Grouped("1234567"), "1,234,567");
    EXPECT_EQ(Grouped("123456"), "123,456");
    EXPECT_EQ(Grouped("1234"), "1,234");
    EXPECT_EQ(Grouped("123"), "123");
    EXPECT_EQ(Grouped(""), "");

    VNumberConventions c = VGetNumberConventions();
    c.groupingChar = '.';
    // Groups are counted from the right, so nine digits in fours leave a single digit in front.
    c.groupSize = 4;
    VSetNumberConventions(c);
    EXPECT_EQ(Grouped("123456789"), "1.2345.6789");
    c.groupSize = 0;
    VSetNumberConventions(c);
    EXPECT_EQ(Grouped("123456789"), "123456789");

    wxString inPlace = "1234";
    // The same string is both input and output, so the result must not be cleared before the
    // digits are read. The group size of 0 still applies here, which is why no separator appears.
    VGroupDigits(inPlace, inPlace);
    EXPECT_EQ(inPlace, "1234");
}

TEST(VIsZero, BelowOneThousandthEitherSide) {
    EXPECT_TRUE(VIsZero(0));
    EXPECT_TRUE(VIsZero(0.0009));
    EXPECT_TRUE(VIsZero(-0.0009));
    // The limit itself no longer counts as zero.
    EXPECT_FALSE(VIsZero(0.001));
    EXPECT_FALSE(VIsZero(-0.0011));
}

TEST(VFormatPoundsOunces, PoundsOuncesOrBoth) {
    ScopedNumberState state;
    // Ounces are rounded to one decimal before the parts are chosen. For 2.003 the rest is 0.048
    // oz, which rounds to nothing and is left out; for 2.999 it is 15.984 oz, which rounds to 16.0
    // and carries into a third pound. A negative weight has one sign in front of the whole text,
    // and only a single pound is written "lb".
    const struct {
        double pounds;
        const char* expected;
    } cases[] = {
        {5.5, "5 lbs 8.0 oz"}, {0.5, "8.0 oz"},
        {2.003, "2 lbs"},      {2.999, "3 lbs"},
        {0, "0 lbs"},          {1, "1 lb"},
        {1.5, "1 lb 8.0 oz"},  {-5.5, "-5 lbs 8.0 oz"},
        {-0.25, "-4.0 oz"},    {15.0 / 16, "15.0 oz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PoundsOunces(c.pounds), c.expected) << c.pounds;

    UseDecimalComma();
    EXPECT_EQ(PoundsOunces(5.5), "5 lbs 8,0 oz");
}

TEST(VFormatPoundsOunces, StoredOuncesShownInPounds) {
    // What the field layer does for a weight stored in oz and shown in lb
    // while the pounds-and-ounces flag is on.
    ScopedNumberState state;
    VSetPoundsOunces(true);
    ASSERT_TRUE(VGetPoundsOunces());
    // 88 / 16 = 5.5 lb, and the half pound is written as 8 ounces.
    EXPECT_EQ(PoundsOunces(VConvertUnit(UNIT_OZ, UNIT_LB, 88)), "5 lbs 8.0 oz");
}

TEST(VParseNumber, LongestNumberAtTheStart) {
    ScopedNumberState state;
    // Reading stops at the first character that cannot continue the number. An exponent without
    // digits is given back, so "1e+" is 1, and "0x10" ends after its 0. Values too large for a
    // double give 0 rather than infinity.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"12abc", 12}, {"abc", 0},  {"", 0},      {"  -3.25e2x", -325}, {"+7", 7},  {".5", 0.5},  {"-.5", -0.5},
        {"5.", 5},     {"1e", 1},   {"1e+", 1},   {"2E-1", 0.2},        {"1,5", 1}, {"1 000", 1}, {"0x10", 0},
        {"inf", 0},    {"-nan", 0}, {"1e999", 0}, {"-1e999", 0},        {"--5", 0}, {".", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(VParseNumber(c.text), c.expected) << '"' << c.text << '"';
}

TEST(VParseNumber, DecimalCommaConvention) {
    ScopedNumberState state;
    UseDecimalComma();
    EXPECT_DOUBLE_EQ(VParseNumber("2,5"), 2.5);
    EXPECT_DOUBLE_EQ(VParseNumber("1,5"), 1.5);
    EXPECT_DOUBLE_EQ(VParseNumber("-0,25kg"), -0.25);
    // The flag switches parsing to the point even while the comma convention is set.
    EXPECT_DOUBLE_EQ(VParseNumberEx("1.5", KFMT_XML), 1.5);
    EXPECT_DOUBLE_EQ(VParseNumberEx("1234.5678", KFMT_XML), 1234.5678);

    wxString text;
    VFormatNumber(text, 7, 0, -1234.5678901);
    // Seven decimals are written, so the value comes back only to about that precision.
    EXPECT_NEAR(VParseNumber(text), -1234.5678901, 1e-7) << text;
}

TEST(VNumbers, TheProcessLocaleChangesNothing) {
    ScopedNumberState state;
    // A first call before the switch, as the program makes before the toolkit starts.
    EXPECT_EQ(Formatted(2, 0, 1.5), "1.50");
    for (const char* locale : {"C.UTF-8", kCommaLocale}) {
        SCOPED_TRACE(locale);
        ScopedProcessLocale process(locale);
        // If the switch failed, the checks below would run in the previous locale and pass without
        // testing anything.
        ASSERT_TRUE(process.Ok());
        VSetDecimalPoint('.');
        EXPECT_EQ(Formatted(2, 0, 1.5), "1.50");
        EXPECT_EQ(Formatted(7, KFMT_XML, 66.5), "66.5000000");
        EXPECT_DOUBLE_EQ(VParseNumber("66.5"), 66.5);
        EXPECT_DOUBLE_EQ(VParseNumberEx("1.013722", KFMT_XML), 1.013722);
        // The same locale is tried with both decimal points, so a conversion that followed the
        // process locale would fail for one of them.
        VSetDecimalPoint(',');
        EXPECT_EQ(Formatted(3, 0, 1.052), "1,052");
        EXPECT_EQ(Formatted(7, KFMT_XML, 66.5), "66.5000000");
        EXPECT_DOUBLE_EQ(VParseNumber("66,5"), 66.5);
        EXPECT_DOUBLE_EQ(VParseNumberEx("66.5", KFMT_XML), 66.5);
    }
}

TEST(VPlainNumbers, TheWholeTextIsOneFiniteNumber) {
    // Blanks around the number are accepted, but trailing text, a comma or an overflow makes the
    // read fail, where VParseNumber would return the part it could use or 0.
    const struct {
        const char* text;
        bool read;
        double value;
    } cases[] = {
        {"1.5", true, 1.5}, {" -2e3\t", true, -2000}, {"+7", true, 7},     {".5", true, 0.5}, {"5.", true, 5},
        {"1,5", false, 0},  {"1.5kg", false, 0},      {"", false, 0},      {"-", false, 0},   {"0x10", false, 0},
        {"inf", false, 0},  {"nan", false, 0},        {"1e999", false, 0}, {"1 5", false, 0}, {"+-1", false, 0},
    };
    for (const auto& c : cases) {
        // A starting value that no case expects shows whether a failed read wrote to it.
        double value = -1;
        EXPECT_EQ(VParsePlainNumber(c.text, value), c.read) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(value, c.read ? c.value : -1) << '"' << c.text << "\" (-1: left alone)";
    }
    // 0.125 is exact in binary, so this is a true tie and goes to the even digit 2.
    EXPECT_EQ(VPlainFixed(0.125, 2), "0.12") << "rounds half to even as printf does";
    EXPECT_EQ(VPlainFixed(-0.0, 1), "-0.0");
}

TEST(VFixedText, CountsAndCopiesWithinTheBuffer) {
    // There is no terminator, so the count has to stop at the given size and not read past the
    // array.
    const wchar_t unterminated[4] = {L'a', L'b', L'c', L'd'};
    EXPECT_EQ(VTextLength(unterminated, 4), 4u);
    EXPECT_EQ(VTextLength(L"ab", 10), 2u);

    wchar_t field[10];
    // The size includes the terminator, so ten places hold nine characters, and the returned count
    // leaves the terminator out.
    EXPECT_EQ(VTextCopy(field, 10, L"twenty-five characters!!!"), 9u);
    EXPECT_EQ(std::wstring(field), L"twenty-fi");
    EXPECT_EQ(VTextCopy(field, 10, L"hop"), 3u);
    EXPECT_EQ(std::wstring(field), L"hop");

    wchar_t untouched = L'x';
    // With no room at all, not even a terminator may be written.
    EXPECT_EQ(VTextCopy(&untouched, 0, L"abc"), 0u);
    EXPECT_EQ(untouched, L'x');
}
