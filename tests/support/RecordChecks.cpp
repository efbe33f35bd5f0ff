/*
 * Walks a record's schema to count, fill, compare and check the fields it declares and stores. The
 * loops take field positions from the schema and reach the values by field id. The tree checks
 * begin with one record and recurse through its link fields, whose integer is the id of a record
 * or a list in the same database. Nothing is thrown: mismatches become GoogleTest failures of the
 * running test.
 */
#include "support/RecordChecks.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KForm.h"
#include "VLib/core/data/KSchema.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Another choice than the default, or another truth value.
int OtherThanDefault(const KField& field) {
    // Booleans are settled before the choice texts are counted, so their other value never depends
    // on those texts.
    if (field.Has(KF_BOOL))
        return field.intDefault == 0 ? 1 : 0;
    const int count = static_cast<int>(field.choiceTexts.size());
    // The modulo wraps past the last choice: with 4 choices a default of 3 gives (3 + 1) % 4 = 0,
    // and a default of 1 gives 2. With fewer than two texts there is nothing to step through, and
    // the answer is 1.
    return count > 1 ? (field.intDefault + 1) % count : 1;
}

}  // namespace

bool operator==(const FieldCounts& a, const FieldCounts& b) {
    return a.stored == b.stored && a.computed == b.computed && a.aliases == b.aliases;
}

std::ostream& operator<<(std::ostream& out, const FieldCounts& counts) {
    return out << counts.stored << " stored, " << counts.computed << " computed, " << counts.aliases << " aliases";
}

FieldCounts CountFields(const KSchema& schema) {
    FieldCounts counts;
    for (int pos = K_FIRST_FIELD_POS; pos < schema.FieldCount(); ++pos) {
        const KField& field = schema.FieldAt(pos);
        // The alias test comes first, so a field that is also derived counts as an alias only.
        // Each position adds to exactly one count.
        if (field.Has(KF_ALIAS))
            ++counts.aliases;
        else if (field.IsSystemOrDerived())
            ++counts.computed;
        else
            ++counts.stored;
    }
    return counts;
}

std::vector<int> FormFields(const KSchema& schema, int templateId) {
    std::vector<int> ids;
    const KForm* form = schema.FindDialogTemplate(templateId);
    if (!form) {
        // ADD_FAILURE does not leave the function; the return keeps the null form from being read,
        // and the caller goes on with an empty list.
        ADD_FAILURE() << "no form " << templateId;
        return ids;
    }
    // The form's field array carries no length: an id of 0 ends it.
    for (const int* id = form->GetFields(); *id != 0; ++id)
        ids.push_back(*id);
    return ids;
}

std::vector<int> DefaultColumns(const KSchema& schema) {
    std::vector<int> columns;
    schema.GetDefaultColumns(columns);
    return columns;
}

void FillEveryStoredField(KData& record, int64_t midnight) {
    const KSchema& schema = *record.GetSchema();
    for (int pos = K_FIRST_FIELD_POS; pos < schema.FieldCount(); ++pos) {
        const KField& field = schema.FieldAt(pos);
        if (field.IsSystemOrDerived())
            continue;
        switch (field.type) {
        case KT_INT:
            // Plain numbers carry their position, 107 at position 7, so a value that ends up in a
            // neighbouring field shows as a difference.
            record.SetInt(field.id, field.Has(KF_CHOICE) || field.Has(KF_BOOL) ? OtherThanDefault(field) : 100 + pos);
            break;
        case KT_DOUBLE:
            // A quarter is exact in binary, so position 7 stores exactly 7.25.
            record.SetDouble(field.id, pos + 0.25);
            break;
        case KT_TEXT:
            // The text is cut to size / 4 - 1 characters: a size of 40 keeps all nine, a size of
            // 32 keeps seven and loses the "ä" and the closing quote.
            record.SetText(field.id, wxString::FromUTF8("A<B & \"ä\"").Left(field.size / 4 - 1));
            break;
        case KT_MEMO:
            record.SetText(field.id, wxString::FromUTF8("Line one\nline two: ü & <b>"));
            break;
        case KT_DATE:
            record.SetDateSeconds(field.id, midnight + pos * kSecondsPerDay);
            break;
        case KT_BLOB: {
            // The zero comes first, so code that took the bytes for a C string would see an empty
            // one. The position in the last byte tells the blobs of one record apart.
            const unsigned char bytes[] = {0, 1, 0xfe, static_cast<unsigned char>(pos)};
            record.SetBlob(field.id, bytes, sizeof bytes);
            break;
        }
        case KT_LINK:
            break;
        default:
            // A field type without a case fails the test instead of quietly keeping its default.
            ADD_FAILURE() << "no test value for field " << field.id;
            break;
        }
    }
}

void ExpectSameStoredFields(const KData& expected, const KData& actual) {
    const KSchema& schema = *expected.GetSchema();
    // Schemas are compared by address, because the ids and positions of the one are used on both
    // records below.
    ASSERT_EQ(actual.GetSchema(), &schema);
    // Starting at 0 instead of K_FIRST_FIELD_POS brings in the leading fields that the other loops
    // pass over; the test below still drops those reported as system or derived.
    for (int pos = 0; pos < schema.FieldCount(); ++pos) {
        const KField& field = schema.FieldAt(pos);
        if (field.IsSystemOrDerived())
            continue;
        wxString want, got;
        // Comparing the XML text of both values lets one check serve every field type; a
        // difference that this format does not write goes unnoticed.
        expected.FormatField(field.id, want, KFMT_XML);
        actual.FormatField(field.id, got, KFMT_XML);
        EXPECT_EQ(std::string(got.utf8_str()), std::string(want.utf8_str())) << field.name << " (" << field.id << ")";
    }
}

void ExpectSameRecordTree(const KData& expected, const KData& actual) {
    ExpectSameStoredFields(expected, actual);
    const KSchema& schema = *expected.GetSchema();
    for (int pos = K_FIRST_FIELD_POS; pos < schema.FieldCount(); ++pos) {
        const KField& field = schema.FieldAt(pos);
        if (field.IsSystemOrDerived() || field.type != KT_LINK)
            continue;
        // Each level of the recursion adds its field name, so a failure deep in the tree is
        // printed with the links that lead to it.
        SCOPED_TRACE(std::string(field.name.utf8_str()));
        const KData want(expected.GetDb(), expected.GetInt(field.id));
        const KData got(actual.GetDb(), actual.GetInt(field.id));
        // Validity has to agree before anything is read. Two empty links count as equal and end
        // this branch.
        ASSERT_EQ(got.IsValid(), want.IsValid());
        if (!want.IsList()) {
            if (want.IsValid())
                ExpectSameRecordTree(want, got);
            continue;
        }
        ASSERT_TRUE(got.IsList());
        // Items are paired by index, so the counts must match before the loop; equal items in
        // another order are a mismatch.
        ASSERT_EQ(got.GetItemCount(), want.GetItemCount());
        for (int i = 0; i < want.GetItemCount(); ++i)
            ExpectSameRecordTree(KData(want.GetDb(), want.GetItem(i)), KData(got.GetDb(), got.GetItem(i)));
    }
}

void ExpectFiniteRecordTree(const KData& record) {
    const KSchema& schema = *record.GetSchema();
    for (int pos = K_FIRST_FIELD_POS; pos < schema.FieldCount(); ++pos) {
        const KField& field = schema.FieldAt(pos);
        if (field.IsSystemOrDerived())
            continue;
        if (field.type == KT_DOUBLE) {
            EXPECT_TRUE(std::isfinite(record.GetDouble(field.id)))
                << schema.GetName() << " " << field.name << " (" << field.id << ")";
        }
        if (field.type != KT_LINK)
            continue;
        const KData linked(record.GetDb(), record.GetInt(field.id));
        if (!linked.IsValid())
            continue;
        if (!linked.IsList()) {
            // The recursion ends at records without valid links, so the links must not lead back
            // to a record already being visited.
            ExpectFiniteRecordTree(linked);
            continue;
        }
        for (int id : linked.GetItemIds())
            ExpectFiniteRecordTree(KData(record.GetDb(), id));
    }
}

std::vector<wxString> ItemTitles(const KData& list) {
    std::vector<wxString> titles;
    for (int id : list.GetItemIds()) {
        wxString title;
        KData(list.GetDb(), id).GetTitle(title);
        titles.push_back(title);
    }
    return titles;
}
