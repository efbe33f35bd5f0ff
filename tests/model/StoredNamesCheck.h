#pragma once

#include <initializer_list>

#include <gtest/gtest.h>

#include "VLib/core/KField.h"
#include "VLib/core/KSchema.h"

// A stored field and the lower-case name the data files of other programs,
// BeerXML and report templates know it by.
struct LowerCaseName {
    int fieldId;
    const char* name;
};

// Every stored field of the schema is listed, is written under the table's
// prefix and its lower-case name in capitals («F_AG_» and «primary_temp»
// give «F_AG_PRIMARY_TEMP»), and answers to the lower-case name too, as an
// extra name or through an alias of its own.
inline void ExpectStoredFieldsNamed(const KSchema& schema, const wxString& prefix,
                                    std::initializer_list<LowerCaseName> names) {
    int stored = 0;
    for (int pos = K_FIRST_FIELD_POS; pos < schema.FieldCount(); ++pos)
        if (!schema.FieldAt(pos).IsSystemOrDerived())
            ++stored;
    EXPECT_EQ(stored, static_cast<int>(names.size()));
    for (const LowerCaseName& name : names) {
        const KField* field = schema.FindFieldOrNull(name.fieldId);
        ASSERT_NE(field, nullptr) << name.fieldId;
        EXPECT_FALSE(field->IsSystemOrDerived()) << name.fieldId;
        EXPECT_EQ(field->name, prefix + wxString(name.name).Upper()) << name.fieldId;
        const KField* named = schema.FindFieldByName(name.name);
        ASSERT_NE(named, nullptr) << name.name;
        EXPECT_TRUE(named == field || named->aliasSourceId == name.fieldId) << name.name;
    }
}
