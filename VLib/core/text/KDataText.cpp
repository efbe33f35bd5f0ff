// Field values as text: display and exchange forms, parsing, units and dates.
#include <cwctype>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VClock.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/text/KBlankZero.h"
#include "VLib/core/text/KFieldUnits.h"
#include "VLib/core/text/VDateText.h"
#include "VLib/core/text/VNumberConventions.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/core/text/VUnits.h"
#include "VLib/core/text/VValueUnits.h"
#include "VLib/core/xml/VBase64.h"

namespace {

constexpr int kExchangeDecimals = 7;

// Plain whole number: optional sign and digits only.
bool ParsePlainInt(const wxString& text, long& value) {
    if (text.empty())
        return false;
    size_t start = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (start == text.length())
        return false;
    for (size_t i = start; i < text.length(); ++i)
        if (!std::iswdigit(static_cast<wint_t>(text[i].GetValue())))
            return false;
    return text.ToLong(&value);
}

// Looser than ParsePlainInt: the empty text and a misplaced minus such as "1-2" pass, so
// ParseField asks typed text for a digit as well.
bool IsDigitsOrMinus(const wxString& text) {
    for (const wxUniChar c : text)
        if (!std::iswdigit(static_cast<wint_t>(c.GetValue())) && c != '-')
            return false;
    return true;
}

wxString IsoDate(const wxDateTime& date) { return date.Format("%Y-%m-%d"); }

wxString IsoDateTime(const wxDateTime& date) { return date.Format("%Y-%m-%d %H:%M:%S"); }

}  // namespace

// --- units ---------------------------------------------------------------------

int KData::GetDisplayUnit(int fieldId) const {
    const KField* field = FieldOf(fieldId);
    if (!field || field->type != KT_DOUBLE) {
        VASSERT(false);
        return 0;
    }
    return KFieldDisplayUnit(*field);
}

int KData::GetStoredUnit(int fieldId) const {
    const KField* field = FieldOf(fieldId);
    if (!field || field->type != KT_DOUBLE) {
        VASSERT(false);
        return 0;
    }
    return field->storedUnit;
}

// The first source that applies wins, from the field's own decimals option down to its fixed
// count. Money is tested before the display-unit option because a price-per-unit field uses that
// option to name the unit it prices, whose decimals would not suit an amount.
int KData::GetDecimals(int fieldId) const {
    const KField* field = FieldOf(fieldId);
    if (!field || field->type != KT_DOUBLE) {
        VASSERT(false);
        return 0;
    }
    if (field->decimalsOptionId != 0)
        return VOptionInt(field->decimalsOptionId);
    if (field->unitKind == UNITKIND_PRICE_PER || field->unitKind == UNITKIND_CURRENCY)
        return VGetCurrencyDecimals();
    if (field->displayUnitOptionId != 0)
        return VGetUnitOptionDecimals(field->displayUnitOptionId);
    if (const int unit = GetDisplayUnit(fieldId))
        return VUnitDecimals(unit);
    return field->decimals;
}

bool KData::IsPricePerUnit(int fieldId) const {
    const KField* field = FieldOf(fieldId);
    return field && field->unitKind == UNITKIND_PRICE_PER;
}

bool KData::IsCurrency(int fieldId) const {
    const KField* field = FieldOf(fieldId);
    return field && field->unitKind == UNITKIND_CURRENCY;
}

double KData::GetDisplayDouble(int fieldId) const {
    const double stored = GetDouble(fieldId);
    const int display = GetDisplayUnit(fieldId);
    if (display == 0)
        return stored;
    // Quantities go from stored to display unit, prices the other way. Stored in pounds and shown
    // in kilograms, a weight of 2 becomes about 0.91, while a price of 2 per pound is converted as
    // if 2 kilograms into pounds and becomes about 4.41 per kilogram.
    const int storedUnit = GetStoredUnit(fieldId);
    // Money per kilogram is money per pound times the pounds in a kilogram.
    return IsPricePerUnit(fieldId) ? VConvertUnit(display, storedUnit, stored)
                                   : VConvertUnit(storedUnit, display, stored);
}

namespace {

// The unit a price-per-unit field prices, as its label names it.
wxString PricedUnitName(const KData& record, const KField& field) {
    // Tries the definition, then the units label of the field it points to, then that field's
    // value as text. KFieldPricedUnit gives false only with a unitsFromFieldId of 1 or more, so
    // the later steps have a field to ask.
    wxString name;
    if (KFieldPricedUnit(field, name))
        return name;
    record.GetUnitsLabel(field.unitsFromFieldId, name);
    if (name.empty())
        record.FormatField(field.unitsFromFieldId, name, 0);
    return name;
}

}  // namespace

void KData::GetUnitsLabel(int fieldId, wxString& label) const {
    label.clear();
    const KField* field = FieldOf(fieldId);
    if (!field || KFieldUnitsLabel(*field, label))
        return;
    // The units follow another field of this record.
    if (field->unitKind == UNITKIND_PRICE_PER) {
        // KFieldUnitsLabel has left the symbol and a slash with no unit behind them; the label is
        // built anew with the name found through the record.
        label.clear();
        label << VGetCurrencySymbol() << "/" << PricedUnitName(*this, *field);
        return;
    }
    FormatField(field->unitsFromFieldId, label, 0);
}

// --- formatting ------------------------------------------------------------------

bool KData::FormatField(int fieldId, wxString& text, int flags) const {
    // An unknown field gives true with an empty text; false means an invalid record or a type the
    // switch does not handle.
    text.clear();
    if (!IsValid())
        return false;
    const KField* field = FieldOf(fieldId);
    if (!field)
        return true;
    switch (field->type) {
    case KT_INT: {
        const int value = GetInt(fieldId, flags);
        // The exchange form passes over the texts of booleans and choices and writes the number,
        // so a file does not depend on their wording.
        if (field->Has(KF_BOOL) && !(flags & KFMT_XML)) {
            if (field->choiceTexts.size() == 2)
                text = field->choiceTexts[value == 0 ? 0 : 1];
            else
                text = value == 0 ? "FALSE" : "TRUE";
        } else if (field->Has(KF_CHOICE) && !(flags & KFMT_XML)) {
            if (flags & KFMT_ALT_CHOICE)
                GetChoiceDisplayText(fieldId, value, text);
            else
                GetChoiceText(fieldId, value, text);
        } else {
            VFormatInteger(text, value);
            if (flags & KFMT_UNITS) {
                wxString label;
                GetUnitsLabel(fieldId, label);
                if (!label.empty())
                    text << " " << label;
            }
        }
        return true;
    }
    case KT_DOUBLE: {
        double value = GetDouble(fieldId);
        // Leaves before any unit is looked at: the stored value goes out, and ParseField with the
        // same flag stores it back unconverted.
        if (flags & KFMT_XML) {
            VFormatNumber(text, kExchangeDecimals, flags, value);
            return true;
        }
        // An export writes what an import reads back: the stored value, or
        // the value in the fixed unit of an alias, never the user's unit.
        const bool exchange = (flags & KFMT_ALT_CHOICE) && !(flags & KFMT_UNITS);
        const int display = exchange ? field->fixedDisplayUnit : GetDisplayUnit(fieldId);
        if (display != 0)
            value = GetDisplayDouble(fieldId);
        if (exchange) {
            VFormatNumber(text, kExchangeDecimals, flags, value);
            return true;
        }
        // Tested on the stored value and after both exchange returns, so a file still carries the
        // zero that a form shows as an empty box.
        if (field->Has(KF_BLANK_ZERO) && GetDouble(fieldId) == 0)
            return true;  // nothing measured yet
        const int passOn = (flags & KFMT_UNITS) ? flags | KFMT_UNITS_DISPLAY : flags;
        VFormatNumber(text, GetDecimals(fieldId), passOn, value);
        if (flags & KFMT_UNITS) {
            if (IsCurrency(fieldId)) {
                VFormatCurrency(text, value);
            } else if (IsPricePerUnit(fieldId)) {
                // Money like every amount, so the symbol goes where the user put it.
                VFormatCurrency(text, value);
                text << "/" << PricedUnitName(*this, *field);
            } else if (display == UNIT_LB && !IsPricePerUnit(fieldId) && VGetPoundsOunces()) {
                VFormatPoundsOunces(text, value);
            } else {
                wxString label;
                GetUnitsLabel(fieldId, label);
                if (!label.empty())
                    text << " " << label;
            }
        }
        return true;
    }
    case KT_TEXT:
    case KT_MEMO:
        GetText(fieldId, text);
        return true;
    case KT_DATE: {
        wxDateTime date;
        GetDate(fieldId, date);
        // No date, or one before 1970, shows as now; there is no 2038 limit.
        if (!date.IsValid() || date.GetValue() < 0)
            date = VClock::Now();
        // The time of day takes precedence: a field with KF_DATETIME shows in ISO order even on
        // screen, not in the user's date format.
        if ((flags & KFMT_DATETIME) || field->Has(KF_DATETIME))
            text = IsoDateTime(date);
        else if (flags & KFMT_XML)
            text = IsoDate(date);
        else
            text = VFormatDateText(date, db_->dateFormat);
        return true;
    }
    case KT_BLOB:
        VBase64Encode(GetBlobBytes(fieldId), GetBlobSize(fieldId), text);
        return true;
    default:
        return false;
    }
}

// --- parsing -------------------------------------------------------------------------

bool KData::ParseField(int fieldId, const wxString& text, int flags) {
    // False leaves the field as it was. True does not prove a change: an unknown field, or a
    // number re-entered as shown, gives true too.
    if (!IsValid())
        return false;
    const KField* field = FieldOf(fieldId);
    if (!field)
        return true;
    // Comes before the KF_COMPUTED test, so a field with both flags still reaches its formatter.
    // The answer is true whatever the formatter did.
    if (field->Has(KF_FORMATTER)) {
        if (field->formatter) {
            wxString copy = text;
            KData self(*this);
            field->formatter(self, copy, 0);
        }
        return true;
    }
    if (field->Has(KF_COMPUTED))
        return false;

    switch (field->type) {
    case KT_INT: {
        // Only the first letter counts, in either case, and an empty text is false. Anything else
        // goes on to the general rules, so without KF_CHOICE a "1" stores 1.
        if (field->Has(KF_BOOL)) {
            const wxString lower = text.Lower();
            if (lower.empty() || lower[0] == 'f') {
                SetInt(fieldId, 0);
                return true;
            }
            if (lower[0] == 't') {
                SetInt(fieldId, 1);
                return true;
            }
        }
        // A typed whole number has digits; blanks around it are no part of it.
        const bool typed = !(flags & KFMT_XML);
        wxString number = typed ? wxString(text).Trim(true).Trim(false) : text;
        // Exchange text has no grouping and skips this step. Typed text loses its grouping here:
        // with the comma as grouping sign, "1,200" becomes "1200", and a text that groups wrongly
        // is no whole number.
        const bool grouped = !typed || VUngroupDigits(number);
        const bool whole =
            grouped && IsDigitsOrMinus(number) && (!typed || number.find_first_of("0123456789") != wxString::npos);
        // A typed choice is looked up by its text even when it is all digits, since a choice may
        // itself read as a number. In the exchange form a whole number is stored directly, and
        // only other text is looked up.
        const bool byText = (field->Has(KF_CHOICE) && typed) || !whole;
        if (!byText) {
            SetInt(fieldId, VParseLeadingInt(number));
            return true;
        }
        if (!field->Has(KF_CHOICE))
            return false;  // not a whole number: the field keeps its value
        const int count = static_cast<int>(field->choiceTexts.size());
        // The exact text of a choice wins, letter case included. Failing that, a plain number in
        // range is the index, and the rest becomes 0: with three choices, none of them a number,
        // "2" gives the last, while "3" gives the first.
        int index = field->choiceTexts.Index(text, true);
        if (index == wxNOT_FOUND) {
            long number = 0;
            index = ParsePlainInt(text, number) && number >= 0 && number < count ? static_cast<int>(number) : 0;
        }
        SetInt(fieldId, index);
        return true;
    }
    case KT_DOUBLE: {
        if (flags & KFMT_XML) {
            SetDouble(fieldId, VParseNumberEx(text, flags));
            return true;
        }
        // With two decimals a stored 1.23456 shows as 1.23; without this comparison, leaving the
        // box untouched would cut the value to 1.23.
        wxString shown;
        FormatField(fieldId, shown, 0);
        if (text == shown)
            return true;  // re-entering what is shown keeps the full precision
        if (field->Has(KF_BLANK_ZERO) && wxString(text).Trim(true).Trim(false).empty()) {
            SetDouble(fieldId, 0);
            return true;
        }
        // Grouping only between groups of digits: "5,5" is no 55, nor 5.
        wxString ungrouped = text;
        if (!VUngroupDigits(ungrouped))
            return false;
        // The field's own units label ("min", "IBU") may follow the number.
        wxString label;
        GetUnitsLabel(fieldId, label);
        // This copy only serves the test; VParseWithUnits gets the text with its units, which it
        // needs to interpret them. A space takes the label's place, so digits on either side of it
        // do not join.
        wxString bare = ungrouped;
        if (!label.empty())
            bare.Replace(label, " ");
        if (!VReadsAsNumber(bare))
            return false;  // never a silent 0: the field keeps its value
        const int display = GetDisplayUnit(fieldId);
        double value = VParseWithUnits(ungrouped, display);
        if (display != 0) {
            // The mirror of GetDisplayDouble: with pounds stored and kilograms shown, a typed
            // price of 4.41 per kilogram is converted as 4.41 pounds into kilograms and stored as
            // about 2.00 per pound.
            const int stored = GetStoredUnit(fieldId);
            value =
                IsPricePerUnit(fieldId) ? VConvertUnit(stored, display, value) : VConvertUnit(display, stored, value);
        }
        SetDouble(fieldId, value);
        return true;
    }
    case KT_TEXT:
    case KT_MEMO:
        SetText(fieldId, text);
        return true;
    case KT_DATE: {
        wxDateTime date;
        if (!VParseDateText(text, db_->dateFormat, (flags & KFMT_XML) != 0, date))
            return false;  // no date: the field keeps its value, never becomes today
        SetDate(fieldId, date);
        return true;
    }
    case KT_BLOB: {
        int length = 0;
        // The pointer owns the decoded bytes and frees them at the end of this case, so SetBlob
        // must be done with them when it returns.
        const std::unique_ptr<uint8_t[]> bytes = VBase64Decode(text, length);
        SetBlob(fieldId, bytes.get(), length);
        return true;
    }
    default:
        return false;
    }
}
