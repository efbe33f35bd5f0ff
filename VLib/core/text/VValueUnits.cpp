/*
 * Reads numbers typed with unit names, alone or in arithmetic, and numbers written by other
 * programs. VParseWithUnits cuts the text at its operators, has ReadValue bring each piece into
 * the wanted unit by way of VParseValueUnits, and passes the rebuilt expression to
 * VEvaluateExpression. VReadsAsNumber checks typed text without computing a value; it gathers
 * names with the same UnitNameReader, so both split them alike. Typed text follows the conventions
 * of VGetNumberConventions, whereas VParseForeignNumber goes through the plain-number functions.
 */
#include "VLib/core/text/VValueUnits.h"

#include <cmath>
#include <cwchar>
#include <cwctype>
#include <utility>

#include "VLib/core/text/VExpression.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/core/text/VPlainNumbers.h"
#include "VLib/core/text/VUnits.h"

namespace {

bool IsSpace(wxChar c) { return std::iswspace(static_cast<wint_t>(c)); }

bool IsSign(wxChar c) { return c == '-' || c == '+'; }

// The test for 0 is needed because wcschr also finds the terminator, which would make a null
// character a separator.
bool IsSeparator(wxChar c) { return c != 0 && std::wcschr(L"-+/(*)^", c) != nullptr; }

size_t SkipSpaces(const wxString& text, size_t at) {
    while (at < text.length() && IsSpace(text[at]))
        ++at;
    return at;
}

bool IsBlank(const wxString& text) { return SkipSpaces(text, 0) == text.length(); }

// Where the text starts once blanks and a leading sign are passed.
size_t AfterLeadingSign(const wxString& text) {
    const size_t at = SkipSpaces(text, 0);
    return at < text.length() && IsSign(text[at]) ? at + 1 : at;
}

// Parentheses alone do not count, so "(5 lb)" is still read as a single value.
bool HasOperator(const wxString& text, size_t from) {
    for (size_t at = from; at < text.length(); ++at) {
        if (IsSign(text[at]) || text[at] == '*' || text[at] == '/' || text[at] == '^')
            return true;
    }
    return false;
}

// True when a value, not another operator or the end, comes next.
bool ValueFollows(const wxString& text, size_t from) {
    const size_t at = SkipSpaces(text, from);
    return at < text.length() && !IsSeparator(text[at]);
}

// Gathers a unit name letter by letter as a brewer types it: words a blank
// apart make one name ("fl oz", "Imp gal").
class UnitNameReader {
public:
    void Letter(wxChar c) {
        // Both flags are needed: after a digit, blankAfterLetter_ may still be set from the
        // previous name, and the cleared afterLetter_ keeps that blank out of the next one.
        if (afterLetter_ && blankAfterLetter_)
            name_ += ' ';
        name_ += c;
        afterLetter_ = true;
        blankAfterLetter_ = false;
    }
    void Blank() { blankAfterLetter_ = afterLetter_; }
    // A digit or sign ends the name; true when a name was being read.
    bool EndsName() { return std::exchange(afterLetter_, false); }
    // The name read so far, which the reader forgets.
    wxString Take() { return std::exchange(name_, wxString()); }

private:
    wxString name_;
    bool afterLetter_ = false;  // the last digit or letter seen was a letter
    bool blankAfterLetter_ = false;
};

double ReadValue(const wxString& text, int wantedUnit) {
    int unit;
    const double value = VParseValueUnits(text, unit);
    // A value without a known unit is taken to be in the wanted unit already.
    return unit != UNIT_NONE && unit != wantedUnit ? VConvertUnit(unit, wantedUnit, value) : value;
}

}  // namespace

double VParseValueUnits(const wxString& text, int& unit) {
    const VNumberConventions& conventions = VGetNumberConventions();
    const size_t start = SkipSpaces(text, 0);
    // The loop passes over the sign, so it is noted here and applied to the finished sum: "-5 lb 8
    // oz" is -(5 + 0.5), not -5 + 0.5.
    const bool negative = start < text.length() && text[start] == '-';

    unit = UNIT_NONE;
    double sum = 0;
    wxString number;
    UnitNameReader names;
    for (const wxUniChar uc : text) {
        const wxChar c = static_cast<wxChar>(uc.GetValue());
        if (std::iswdigit(static_cast<wint_t>(c)) || c == conventions.decimalPoint || c == conventions.groupingChar) {
            // In "5 lb 8 oz" the digit 8 ends "lb": the unit becomes lb, the sum 5, and the number
            // starts afresh. The last number has no digit after its name, so it is dealt with
            // after the loop.
            if (names.EndsName()) {
                unit = VParseUnitName(names.Take());
                sum += VParseNumber(number);
                number.clear();
            }
            number += c;
        } else if (std::iswalpha(static_cast<wint_t>(c))) {
            names.Letter(c);
        } else if (IsSpace(c)) {
            names.Blank();
        }
    }

    double last = number.empty() ? 0 : VParseNumber(number);
    const wxString name = names.Take();
    if (!name.empty()) {
        const int named = VParseUnitName(name);
        // The first unit named is taken over and its number stays as typed. Otherwise the last
        // number is converted, 8 oz to 0.5 lb; an unknown name leaves it as it stands.
        if (unit == UNIT_NONE)
            unit = named;
        else if (named != UNIT_NONE)
            last = VConvertUnit(named, unit, last);
    }
    const double value = sum + last;
    return negative ? -value : value;
}

double VParseWithUnits(const wxString& text, int wantedUnit) {
    if (!HasOperator(text, AfterLeadingSign(text)))
        return ReadValue(text, wantedUnit);

    // Convert each value between the operators, then evaluate the whole.
    wxString expression, number;
    bool expectValue = true;
    size_t at = 0;
    while (at < text.length()) {
        const wxChar c = text[at];
        // A sign where a value is due belongs to that value and must be converted with it: -40 F
        // is -40 C, while 40 F converted and then negated would be about -4.4. Before a
        // parenthesis it stays an operator.
        const bool leadsValue = expectValue && IsSign(c) && ValueFollows(text, at + 1);
        if (IsSeparator(c) && !leadsValue) {
            expression += c;
            // After ")" an operator is due, so the minus of "(2)-3" subtracts instead of leading a
            // value.
            expectValue = c != ')';
            ++at;
            continue;
        }
        size_t end = at + 1;
        while (end < text.length() && !IsSeparator(text[end]))
            ++end;
        const wxString value = text.substr(at, end - at);
        // Blanks between separators must not be read as a value: "2 * (3)" would gain a 0 before
        // the parenthesis.
        if (!IsBlank(value)) {
            VFormatNumber(number, 8, 0, ReadValue(value, wantedUnit));
            expression += number;
            expectValue = false;
        }
        at = end;
    }
    return VEvaluateExpression(expression);
}

bool VReadsAsNumber(const wxString& typed) {
    const VNumberConventions& conventions = VGetNumberConventions();
    wxString text = typed;
    // The symbol goes before the scan, since its characters could otherwise be refused or taken
    // for a unit name.
    if (!conventions.currencySymbol.empty())
        text.Replace(conventions.currencySymbol, " ");
    bool digits = false;
    // Letters are read as VParseValueUnits reads them.
    UnitNameReader names;
    const auto nameIsUnit = [&names] {
        // Taking the name also clears it for the next one. An empty name passes, as a bare number
        // needs no unit.
        const wxString name = names.Take();
        return name.empty() || VParseUnitName(name) != UNIT_NONE;
    };
    for (const wxUniChar uc : text) {
        const wxChar c = static_cast<wxChar>(uc.GetValue());
        const bool arithmetic = IsSeparator(c) || c == '%' || c == wxChar(0xB0);
        if (arithmetic || std::iswdigit(static_cast<wint_t>(c)) || c == conventions.decimalPoint ||
            c == conventions.groupingChar) {
            if (names.EndsName() && !nameIsUnit())
                return false;
            digits = digits || std::iswdigit(static_cast<wint_t>(c));
        } else if (std::iswalpha(static_cast<wint_t>(c))) {
            names.Letter(c);
        } else if (IsSpace(c)) {
            names.Blank();
        } else {
            return false;
        }
    }
    // The name at the end of the text is still unchecked here. At least one digit is required, so
    // "lb" or "-" alone is no number.
    return nameIsUnit() && digits;
}

namespace {

// Both ends belong to the range: 1000 and 1200 are divided, 999 and 1201 are not.
constexpr double kWholeGravityLow = 1000;
constexpr double kWholeGravityHigh = 1200;

}  // namespace

VForeignNumber VParseForeignNumber(const wxString& text, int unit, double& value) {
    const wxString trimmed = wxString(text).Trim(false).Trim(true);
    const size_t length = VPlainNumberLength(trimmed);
    double number = 0;
    // `value` is assigned only at the end, so this return leaves the caller's number untouched.
    if (length == 0 || !VReadPlainNumber(trimmed, 0, length, number) || !std::isfinite(number))
        return VForeignNumber::NoNumber;
    wxString name = trimmed.Mid(length).Trim(false);
    if (name.StartsWith(wxString(wxUniChar(0xB0))))  // the degree sign of "20 °C"
        name.Remove(0, 1);
    const int named = name.empty() || name == "%" ? UNIT_NONE : VParseUnitName(name);
    VForeignNumber how = VForeignNumber::Read;
    // One shared category bit is enough, so ounces convert to a weight as well as to a volume.
    if (unit != UNIT_NONE && named != UNIT_NONE && (VUnitCategory(named) & VUnitCategory(unit)) != 0)
        number = VConvertUnit(named, unit, number);
    else if (unit != UNIT_NONE && !name.empty() && name != "%")
        how = VForeignNumber::OtherUnit;
    // This comes after the conversion, so a gravity already brought to 1.052 is below the range
    // and is not divided again. Numbers named in another known unit, such as Plato, are left out.
    if (unit == UNIT_SG && (named == UNIT_NONE || named == UNIT_SG) && number >= kWholeGravityLow &&
        number <= kWholeGravityHigh)
        number /= 1000;
    value = number;
    return how;
}
