#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "VLib/core/KData.h"
#include "VLib/core/KField.h"
#include "VLib/core/KSchema.h"
#include "VLib/core/VResourceLookup.h"
#include "support/RecordUnitFixture.h"

// The ground of one record table's tests: the table defined on the fixture's
// database, and the checks every table's declaration must pass.
template <void (*DefineTable)(KDb*), int TableId>
class RecordTableTest : public RecordUnitFixture {
protected:
    RecordTableTest() {
        Define({DefineTable});
        schema = db.FindSchema(TableId);
    }

    KSchema* schema = nullptr;
};

inline wxString Formatted(const KData& record, int fieldId, int flags = 0) {
    wxString text;
    record.FormatField(fieldId, text, flags);
    return text;
}

struct FieldCounts {
    int stored = 0;
    int computed = 0;
    int aliases = 0;
};

inline bool operator==(const FieldCounts& a, const FieldCounts& b) {
    return a.stored == b.stored && a.computed == b.computed && a.aliases == b.aliases;
}

inline std::ostream& operator<<(std::ostream& out, const FieldCounts& counts) {
    return out << counts.stored << " stored, " << counts.computed << " computed, " << counts.aliases << " aliases";
}

// The user fields of a schema by kind; the three system fields are left out.
inline FieldCounts CountFields(const KSchema& schema) {
    FieldCounts counts;
    for (int pos = K_FIRST_FIELD_POS; pos < schema.FieldCount(); ++pos) {
        const KField& field = schema.FieldAt(pos);
        if (field.Has(KF_ALIAS))
            ++counts.aliases;
        else if (field.Has(KF_COMPUTED))
            ++counts.computed;
        else
            ++counts.stored;
    }
    return counts;
}

// "ProductId" -> "product_id"; lower-case names stay as they are.
inline wxString LowerSnakeCase(const wxString& name) {
    wxString snake;
    for (size_t i = 0; i < name.length(); ++i) {
        const wxUniChar c = name[i];
        if (i > 0 && c >= 'A' && c <= 'Z')
            snake << '_';
        snake << wxString(c).Lower();
    }
    return snake;
}

// Every stored field is written under its own name, a word that no alias or
// extra name of the schema shadows, and report templates, which look names up
// in lower case, reach it under the lower snake case form of that name (its
// own name or its extra name). Every field has a label for forms and lists.
inline void ExpectStoredNamesAreOwnTagsAndEveryFieldLabelled(const KSchema& schema) {
    for (int pos = K_FIRST_FIELD_POS; pos < schema.FieldCount(); ++pos) {
        const KField& field = schema.FieldAt(pos);
        EXPECT_FALSE(VResourceText(field.id, K_RES_LABEL).empty()) << field.id << " has no label";
        if (field.IsSystemOrDerived())
            continue;
        EXPECT_FALSE(field.name.empty()) << field.id;
        EXPECT_EQ(field.name.find_first_of("- "), wxString::npos) << field.name;
        EXPECT_EQ(schema.FindFieldByName(field.name), &field) << field.name << " is shadowed";
        EXPECT_EQ(schema.FindFieldByName(LowerSnakeCase(field.name)), &field) << field.name << " has no token";
    }
}

inline std::vector<int> FormFields(const KSchema& schema, int templateId) {
    std::vector<int> ids;
    const KForm* form = schema.FindDialogTemplate(templateId);
    if (!form) {
        ADD_FAILURE() << "no form " << templateId;
        return ids;
    }
    for (const int* id = form->GetFields(); *id != 0; ++id)
        ids.push_back(*id);
    return ids;
}

inline std::vector<int> DefaultColumns(const KSchema& schema) {
    std::vector<int> columns;
    schema.GetDefaultColumns(columns);
    return columns;
}
