/*
 * Turns the text of one cell into the value of a record's field, and names the column that stands
 * for a field. SetFieldFromSource picks a parser by the field's type and flags; the parser either
 * yields a value or puts the reason into the error text. The record is touched only after the
 * parser has succeeded, which is how a failed cell leaves the field as it was.
 */
#include "buildtools/tablegen/SourceValue.h"

#include <climits>

#include <wx/datetime.h>
#include <wx/regex.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/text/VPlainNumbers.h"
#include "VLib/core/text/VUnits.h"

namespace {

constexpr int kUnitCategories = 0xFF;

// The range is checked on the long, which on some platforms is wider than int, before the value is
// narrowed.
bool ParseWholeNumber(const wxString& text, int& value) {
    long number = 0;
    if (!text.ToLong(&number) || number < INT_MIN || number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}

// Upper and lower case are alike here, so "true" is taken too; ParseChoice is strict about case.
bool ParseBool(const wxString& text, int& value, wxString& error) {
    if (text.IsSameAs("TRUE", false) || text.IsSameAs("FALSE", false)) {
        value = text.IsSameAs("TRUE", false) ? 1 : 0;
        return true;
    }
    error = "\"" + text + "\" is neither TRUE nor FALSE";
    return false;
}

// By the shown text or the exchange (BeerXML) word, exactly.
bool ParseChoice(const KField& field, const wxString& text, int& value, wxString& error) {
    // Both arrays are indexed by the same choice number, so the position of a match is the value
    // to store, whichever array it came from.
    for (const wxArrayString* texts : {&field.choiceTexts, &field.displayChoiceTexts}) {
        const int index = texts->Index(text, true);
        if (index != wxNOT_FOUND) {
            value = index;
            return true;
        }
    }
    wxArrayString allowed = field.choiceTexts;
    for (const wxString& word : field.displayChoiceTexts)
        if (allowed.Index(word, true) == wxNOT_FOUND)
            allowed.Add(word);
    // The null character as the last argument turns escaping off, so the texts appear in the
    // message unchanged.
    error = "\"" + text + "\" is not one of: " + wxJoin(allowed, '|', '\0');
    return false;
}

namespace {

// A price per amount ("1.80 per lb"), turned into the price per the field's
// stored unit, so that a table lists prices as they are quoted.
bool ParsePricePer(const KField& field, const wxString& text, const wxString& unitName, double& value,
                   wxString& error) {
    const int stored = field.storedUnit;
    const int unit = VParseUnitName(unitName);
    // Categories are bit masks: without a common bit the two units measure different things, and
    // no conversion exists.
    if (stored == UNIT_NONE || unit == UNIT_NONE || (VUnitCategory(unit) & VUnitCategory(stored)) == 0) {
        error = "\"" + text + "\": no price per an amount this field is kept in";
        return false;
    }
    // Divided, not multiplied, because the unit is below the price: with a field kept per
    // kilogram, 1.80 per lb is 1.80 / 0.4536, about 3.97 per kg.
    value /= VConvertUnit(unit, stored, 1.0);
    return true;
}

}  // namespace

// A number, optionally followed by a blank and the name of a unit of the
// field's kind, converted into the field's stored unit. A price takes a plain
// number, in what the field is kept per, or "per" and an amount's unit.
bool ParseQuantity(const KField& field, const wxString& text, double& value, wxString& error) {
    // Without a blank the whole text is the number and the unit name is empty; the number is then
    // taken to be in the stored unit already.
    const wxString number = text.BeforeFirst(' ');
    const wxString unitName = text.AfterFirst(' ').Strip(wxString::both);
    if (!VParsePlainNumber(number, value)) {
        error = "\"" + text + "\" is not a number";
        return false;
    }
    if (unitName.empty())
        return true;
    wxString perUnit;
    // Only the word "per" leads to the price conversion; a price followed by a bare unit goes on
    // to the checks below.
    if (field.unitKind == UNITKIND_PRICE_PER && unitName.StartsWith("per ", &perUnit))
        return ParsePricePer(field, text, perUnit.Strip(wxString::both), value, error);
    const int stored = field.storedUnit;
    const int kind = field.unitKind & kUnitCategories;
    // A kind with bits outside the low eight is more than a plain unit category, so such a field
    // takes no unit name, nor does one without a stored unit.
    if (stored == UNIT_NONE || kind != field.unitKind) {
        error = "\"" + text + "\": this field takes a plain number";
        return false;
    }
    const int unit = VParseUnitName(unitName);
    if (unit == UNIT_NONE || (VUnitCategory(unit) & kind) == 0) {
        error = "\"" + unitName + "\" is no unit of this field's kind (such as " + VUnitName(stored) + ")";
        return false;
    }
    value = VConvertUnit(unit, stored, value);
    return true;
}

bool ParseDate(const wxString& text, wxDateTime& date, wxString& error) {
    // The pattern fixes the number of digits, and ParseISODate then refuses what only looks like a
    // date, such as 2024-13-01.
    static const wxRegEx isoDate("^[0-9]{4}-[0-9]{2}-[0-9]{2}$");
    if (isoDate.Matches(text) && date.ParseISODate(text))
        return true;
    error = "\"" + text + "\" is no date of the form YYYY-MM-DD";
    return false;
}

// A fixed text holds one character less than its size, for the terminator.
bool FitsText(const KField& field, const wxString& text, wxString& error) {
    // Each character takes four of the units that size counts: a size of 80 leaves 80 / 4 - 1 = 19
    // characters.
    const size_t capacity = static_cast<size_t>(field.size / 4 - 1);
    if (text.length() <= capacity)
        return true;
    error = wxString::Format("longer than the %zu characters this field holds", capacity);
    return false;
}

}  // namespace

wxString SourceColumnName(const KField& field) {
    // The letters between the underscores cannot include an underscore, so only the first part is
    // cut: F_H_ALPHA_ACID would give "alpha_acid".
    static const wxRegEx prefixed("^F_[A-Z]+_(.+)$");
    wxString name = field.name;
    if (prefixed.Matches(name))
        name = prefixed.GetMatch(name, 1);
    return name.Lower();
}

bool SetFieldFromSource(KData& record, const KField& field, const wxString& text, wxString& error) {
    switch (field.type) {
    case KT_INT: {
        int value = 0;
        // Tested before the choice flag, so a field with both takes TRUE or FALSE. All three
        // branches end in the same integer store.
        if (field.Has(KF_BOOL)) {
            if (!ParseBool(text, value, error))
                return false;
        } else if (field.Has(KF_CHOICE)) {
            if (!ParseChoice(field, text, value, error))
                return false;
        } else if (!ParseWholeNumber(text, value)) {
            error = "\"" + text + "\" is not a whole number";
            return false;
        }
        record.SetInt(field.id, value);
        return true;
    }
    case KT_DOUBLE: {
        double value = 0;
        if (!ParseQuantity(field, text, value, error))
            return false;
        record.SetDouble(field.id, value);
        return true;
    }
    case KT_TEXT:
        if (!FitsText(field, text, error))
            return false;
        record.SetText(field.id, text);
        return true;
    // A memo has no fixed size to check against, unlike KT_TEXT above.
    case KT_MEMO:
        record.SetText(field.id, text);
        return true;
    case KT_DATE: {
        wxDateTime date;
        if (!ParseDate(text, date, error))
            return false;
        record.SetDate(field.id, date);
        return true;
    }
    // Other types, lists among them, have no form as a single cell.
    default:
        error = "this field cannot be given in a cell";
        return false;
    }
}
