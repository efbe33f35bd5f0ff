#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VLib/core/KData.h"
#include "VLib/core/KField.h"
#include "VLib/core/KSchema.h"
#include "VLib/core/KStream.h"
#include "VLib/core/VResourceLookup.h"
#include "support/PinnedClock.h"
#include "support/RecordUnitFixture.h"
#include "support/ZyTestEnv.h"

// Gives every stored field of the record a value of its type that no default
// has: choices and booleans 1, numbers and dates by position, texts with
// characters the XML writer must escape. Dates fall on midnight, as native
// files keep the day only.
inline void FillEveryStoredField(KData& record, int64_t midnight) {
    const KSchema& schema = *record.GetSchema();
    for (int pos = K_FIRST_FIELD_POS; pos < schema.FieldCount(); ++pos) {
        const KField& field = schema.FieldAt(pos);
        if (field.IsSystemOrDerived())
            continue;
        switch (field.type) {
        case KT_INT:
            record.SetInt(field.id, field.Has(KF_CHOICE) || field.Has(KF_BOOL) ? 1 : 100 + pos);
            break;
        case KT_DOUBLE: record.SetDouble(field.id, pos + 0.25); break;
        case KT_TEXT: record.SetText(field.id, wxString::FromUTF8("A<B & \"ä\"").Left(field.size / 4 - 1)); break;
        case KT_MEMO: record.SetText(field.id, wxString::FromUTF8("Line one\nline two: ü & <b>")); break;
        case KT_DATE: record.SetDateSeconds(field.id, midnight + pos * 86400); break;
        case KT_LINK: break;  // linked records and lists are the caller's to fill
        default: ADD_FAILURE() << "no test value for field " << field.id; break;
        }
    }
}

// Every stored field, _MOD_ included, reads the same in both records.
inline void ExpectSameStoredFields(const KData& expected, const KData& actual) {
    const KSchema& schema = *expected.GetSchema();
    ASSERT_EQ(actual.GetSchema(), &schema);
    for (int pos = 0; pos < schema.FieldCount(); ++pos) {
        const KField& field = schema.FieldAt(pos);
        if (field.IsSystemOrDerived())
            continue;
        wxString want, got;
        expected.FormatField(field.id, want, KFMT_XML);
        actual.FormatField(field.id, got, KFMT_XML);
        EXPECT_EQ(std::string(got.utf8_str()), std::string(want.utf8_str())) << field.name << " (" << field.id << ")";
    }
}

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

    // A new list of the table's records, outside the table.
    KData NewList() { return KData(&db, db.CreateTable(TableId, TableId, "Import", true, 16)); }
    KData Item(const KData& list, int index) { return KData(&db, list.GetItem(index)); }

    // Reads a BeerXML file of tests/fixtures/beerxml into a new list, as the
    // import does: the file's text (UTF-8 or Latin-1), the foreign mode, the
    // group element as root.
    KData ImportBeerXml(const wxString& fixture) {
        KData list = NewList();
        KStream file;
        wxString xml;
        EXPECT_TRUE(file.Open(SourcePath("tests/fixtures/beerxml/" + fixture), KS_READ, KS_XML) &&
                    file.ReadAll(xml))
            << fixture;
        KStream stream;
        stream.OpenString(KS_READ, KS_XML, xml);
        stream.SetForeignXml(true);
        wxString root, text;
        int attributeMode = 0;
        EXPECT_EQ(stream.ReadToken(root, text, attributeMode), KTOKEN_START_TAG);
        EXPECT_TRUE(list.ReadXML(stream, root));
        return list;
    }

    // A record with every stored field filled and a fresh one come back
    // unchanged from a native save and reload.
    void ExpectNativeRoundTripKeepsEveryStoredField() {
        constexpr int64_t kMidnight = 1699920000;  // native files keep the day of a date
        PinnedClock clock(kMidnight);
        KData list = TableList(TableId);
        KData filled = AddToTable(TableId);
        FillEveryStoredField(filled, kMidnight);
        KData fresh = AddToTable(TableId);
        KData reloaded = SaveAndReload(list);
        ASSERT_EQ(reloaded.GetItemCount(), 2);
        ExpectSameStoredFields(filled, Item(reloaded, 0));
        ExpectSameStoredFields(fresh, Item(reloaded, 1));
    }

    // Saves the list as a native file and loads it into a new list.
    KData SaveAndReload(KData& list) {
        const wxString path = TestSandboxDir() + schema->GetName() + ".zymx";
        EXPECT_TRUE(list.SaveFile(path, schema->GetName()));
        KData reloaded = NewList();
        EXPECT_TRUE(reloaded.LoadFile(path, schema->GetName()));
        return reloaded;
    }
};
