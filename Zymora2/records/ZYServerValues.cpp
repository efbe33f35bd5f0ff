/*
 * Screens values that arrive as text before they enter a record, and checks the numbers already
 * held by a whole tree of records. StoreServerField handles one field at a time and chooses the
 * parser by the field's type, while HasSoundNumbers follows links and list items down from one
 * record. Both judge doubles by IsSoundServerNumber, so a value refused on one path is refused on
 * the other.
 */
#include "Zymora2/records/ZYServerValues.h"

#include <cmath>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KRecordWalk.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/KFormatFlags.h"
#include "VLib/core/text/VPlainNumbers.h"
#include "VLib/core/text/VServerText.h"
#include "VLib/core/text/VUnits.h"

namespace {

const KField* FieldOf(const KData& record, int fieldId) {
    return record.GetSchema() ? record.GetSchema()->FindFieldOrNull(fieldId) : nullptr;
}

constexpr double kLargestServerNumber = 1e6;
// Deeper than any recipe nests its records.
constexpr int kMaxDepth = 16;

bool SoundNumbers(const KData& record, KRecordWalk& walk, int depth) {
    if (!record.IsValid() || depth > kMaxDepth || !walk.Enter(record.GetId()))
        return true;
    const int count = record.GetFieldCount();
    for (int position = record.GetFirstFieldPos(); position < count; ++position) {
        const int fieldId = record.FieldIdAt(position);
        const KField* field = FieldOf(record, fieldId);
        // Only what the record itself stores is judged; a computed, alias or formatter field holds
        // no number of its own.
        if (!field || field->Has(KF_COMPUTED) || field->Has(KF_ALIAS) || field->Has(KF_FORMATTER))
            continue;
        if (field->type == KT_DOUBLE && !IsSoundServerNumber(record, fieldId, record.GetDouble(fieldId)))
            return false;
        // A link of 0 points to no record, so it is not followed.
        if (field->type == KT_LINK && record.GetInt(fieldId) != 0 &&
            !SoundNumbers(KData(record.GetDb(), record.GetInt(fieldId)), walk, depth + 1))
            return false;
    }
    if (record.IsList())
        for (int id : record.GetItemIds())
            if (!SoundNumbers(KData(record.GetDb(), id), walk, depth + 1))
                return false;
    return true;
}

}  // namespace

bool IsSoundServerNumber(const KData& record, int fieldId, double value) {
    // NaN fails every comparison: without the isfinite test it would pass the size limit and be
    // accepted in a temperature field.
    if (!std::isfinite(value) || std::fabs(value) > kLargestServerNumber)
        return false;
    return value >= 0 || (VUnitCategory(record.GetStoredUnit(fieldId)) & UNITCAT_TEMPERATURE) != 0;
}

bool StoreServerField(KData& record, int fieldId, const wxString& text) {
    const KField* field = FieldOf(record, fieldId);
    // A field that the table does not have is passed over and does not fail the reply.
    if (!field)
        return true;
    switch (field->type) {
    case KT_INT: {
        int value = 0;
        if (text.empty())
            return true;
        // A yes/no field takes no number above 1, so "2" is refused there but accepted in a plain
        // integer field.
        if (!VParseServerInt(text, value) || (field->Has(KF_BOOL) && value > 1))
            return false;
        return record.ParseField(fieldId, text, KFMT_XML);
    }
    case KT_DOUBLE: {
        double value = 0;
        // Empty text counts as success and leaves the field's present value.
        if (text.empty())
            return true;
        if (!VParsePlainNumber(text, value) || !IsSoundServerNumber(record, fieldId, value))
            return false;
        record.SetDouble(fieldId, value);
        return true;
    }
    case KT_TEXT:
    case KT_MEMO:
        record.SetText(fieldId, VServerLine(text));
        return true;
    default:
        return record.ParseField(fieldId, VServerLine(text), KFMT_XML);
    }
}

bool HasSoundNumbers(const KData& record) {
    KRecordWalk walk;
    return SoundNumbers(record, walk, 0);
}
