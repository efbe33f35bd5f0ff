/*
 * Takes the text of a foreign element through checking, parsing and storing into a record field.
 * KStoreForeignValue passes blank text over and picks a path by field type; the number, flag and
 * choice paths parse into a local value first and touch the record only once that succeeds. The
 * KRead functions do the parsing and can also be called on their own, without a record. Trouble
 * goes to KImportReport as a note, so callers get just a bool, or an index with -1 for failure.
 */
#include "VLib/core/xml/KForeignValue.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/text/KFormatFlags.h"
#include "VLib/core/text/VUnits.h"
#include "VLib/core/text/VValueUnits.h"
#include "VLib/core/xml/KImportReport.h"

namespace {

void NoteNotRead(const wxString& element, const wxString& text, const wxString& why) {
    KImportReport::Note(wxString::Format(VTranslate("%s \"%s\" %s and was not read."), element.Upper(), text, why));
}

// Serves double fields as well as int fields that are neither flag nor choice. Parsing is done in
// double, in the field's stored unit, so an int field drops the fraction only after any
// conversion: a parsed 3.9 is stored as 3.
bool StoreNumber(KData& record, const KField& field, const wxString& element, const wxString& text) {
    double value = 0;
    if (!KReadForeignNumber(element, text, field.storedUnit, value))
        return false;
    if (field.type == KT_INT)
        record.SetInt(field.id, KClampToInt(value));
    else
        record.SetDouble(field.id, value);
    return true;
}

bool StoreInt(KData& record, const KField& field, const wxString& element, const wxString& text) {
    // -1 marks a failed reading, since indexes and flags start at 0. The flag reader returns 0 or
    // 1, so a flag field is stored whatever its text says; an unmatched choice leaves the field
    // alone.
    int value = -1;
    if (field.Has(KF_BOOL))
        value = KReadForeignFlag(element, text);
    else if (field.Has(KF_CHOICE))
        value = KReadForeignChoice(field, element, text);
    else
        return StoreNumber(record, field, element, text);
    if (value < 0)
        return false;
    record.SetInt(field.id, value);
    return true;
}

// The exchange form first, then the display forms; other programs write dates as they like.
bool StoreDate(KData& record, const KField& field, const wxString& element, const wxString& text) {
    // The second form is tried only when the first fails, and the note is made only when both have
    // failed.
    if (record.ParseField(field.id, text, KFMT_XML) || record.ParseField(field.id, text, 0))
        return true;
    NoteNotRead(element, text, VTranslate("is not a date"));
    return false;
}

// Gives the first match when texts differ only in case, and -1 when there is none or the array is
// empty.
int IndexIgnoringCase(const wxArrayString& texts, const wxString& text) {
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i].IsSameAs(text, false))
            return static_cast<int>(i);
    return -1;
}

}  // namespace

// An empty text counts as blank because the loop finds nothing against it.
bool KIsBlankText(const wxString& text) {
    for (const wxUniChar character : text)
        if (character != ' ' && character != '\t' && character != '\n' && character != '\r')
            return false;
    return true;
}

int KClampToInt(double value) {
    // NaN compares false with both limits below, so without this test it would reach the cast,
    // which is undefined for it.
    if (std::isnan(value))
        return 0;
    // The limits are tested before the cast because converting a double outside the int range is
    // undefined. 1e12 gives 2147483647.
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    // The cast cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(value);
}

bool KReadForeignNumber(const wxString& element, const wxString& text, int unit, double& value) {
    switch (VParseForeignNumber(text, unit, value)) {
    case VForeignNumber::Read:
        return true;
    case VForeignNumber::OtherUnit:
        KImportReport::Note(wxString::Format(VTranslate("%s \"%s\" has a unit this program does not know there; the "
                                                        "number was read in %s."),
                                             element.Upper(), text, VUnitName(unit)));
        return true;
    case VForeignNumber::NoNumber:
        break;
    }
    NoteNotRead(element, text, VTranslate("is not a number"));
    return false;
}

int KReadForeignChoice(const KField& field, const wxString& element, const wxString& text) {
    const wxString wanted = wxString(text).Trim(false).Trim(true);
    int index = IndexIgnoringCase(field.displayChoiceTexts, wanted);
    if (index < 0)
        index = IndexIgnoringCase(field.choiceTexts, wanted);
    // A number is tried only after both text lists have failed, so a choice whose text is "3" wins
    // over the choice at index 3. The longer list sets the limit: with three choice texts and two
    // display texts, "2" is taken and "3" is refused.
    long number = -1;
    const int count = static_cast<int>(std::max(field.choiceTexts.size(), field.displayChoiceTexts.size()));
    if (index < 0 && wanted.ToLong(&number) && number >= 0 && number < count)
        index = static_cast<int>(number);
    if (index < 0)
        NoteNotRead(element, text, VTranslate("is not a choice this program knows"));
    return index;
}

int KReadForeignFlag(const wxString& element, const wxString& text) {
    const wxString word = wxString(text).Trim(false).Trim(true);
    if (word.IsSameAs("true", false))
        return 1;
    if (!word.IsSameAs("false", false))
        KImportReport::Note(wxString::Format(VTranslate("%s \"%s\" is neither TRUE nor FALSE and was read as FALSE."),
                                             element.Upper(), text));
    return 0;
}

bool KStoreForeignValue(KData& record, const KField& field, const wxString& element, const wxString& text) {
    if (KIsBlankText(text))
        return true;
    switch (field.type) {
    case KT_DOUBLE:
        return StoreNumber(record, field, element, text);
    case KT_INT:
        return StoreInt(record, field, element, text);
    case KT_DATE:
        return StoreDate(record, field, element, text);
    default:
        // The remaining types get no note here; the caller has only ParseField's result to go by.
        return record.ParseField(field.id, text, KFMT_XML);
    }
}
