/*
 * Compares a record's fields with a list of expected texts and numbers, and labels each mismatch
 * with the schema, field number and field name. The field's declared type decides which getter
 * reads a number. A bad entry is reported and the next one still checked; only an invalid record
 * ends the check early.
 */
#include "support/ExpectFields.h"

#include <gtest/gtest.h>

#include <cmath>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/KTypes.h"

namespace {

wxString FieldLabel(const KData& record, int fieldId) {
    // Copes with a missing schema or field, since the label is needed most when a field is
    // undeclared.
    const KSchema* schema = record.GetSchema();
    const KField* field = schema ? schema->FindFieldOrNull(fieldId) : nullptr;
    return wxString::Format("%s field %d (%s)", schema ? schema->GetName() : wxString("?"), fieldId,
                            field ? field->name : wxString("undeclared"));
}

}  // namespace

void ExpectFields(const KData& record, std::initializer_list<ExpectedField> expected, double tolerance) {
    ASSERT_TRUE(record.IsValid()) << "no record to check";
    for (const ExpectedField& entry : expected) {
        const wxString label = FieldLabel(record, entry.fieldId);
        const int type = record.GetFieldType(entry.fieldId);
        if (entry.isText) {
            EXPECT_TRUE(type == KT_TEXT || type == KT_MEMO) << label << " holds no text";
            EXPECT_EQ(record.GetText(entry.fieldId), entry.text) << label;
            continue;
        }
        double actual = 0;
        if (type == KT_DOUBLE) {
            actual = record.GetDouble(entry.fieldId);
        } else if (type == KT_INT || type == KT_LINK) {
            actual = record.GetInt(entry.fieldId);
        } else {
            ADD_FAILURE() << label << " holds no number";
            continue;
        }
        // Zero asks for an exact match; with 0.01, an expected 5 accepts 5.005.
        if (tolerance == 0)
            EXPECT_EQ(actual, entry.number) << label;
        else
            EXPECT_NEAR(actual, entry.number, tolerance) << label;
    }
}
