#include <gtest/gtest.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/KResource.h"
#include "VLib/core/store/KOpts.h"
#include "Zymora2/document/ZYSchemas.h"
#include "Zymora2/document/options/ZYOptionsTables.h"

namespace {

wxString Describe(const KResourceMisses& misses) {
    wxString text;
    for (const auto& miss : misses)
        text << wxString::Format("resource %d has no column %d\n", miss.first, miss.second);
    return text;
}

}  // namespace

// A headless start as the program makes it: the library loads the build's
// resources, then the document defines every schema of the application and
// the options database gets the Options dialog's tables.
TEST(ResourceStart, DefiningEverySchemaFindsEveryResourceItAsksFor) {
    VLib::Init("Zymora2");
    KResource* resources = VLib::GetResource();
    ASSERT_NE(resources, nullptr);
    resources->SetRecordMisses(true);
    KDb db;
    DefineSchemas(&db, ApplicationSchemaDefiners());
    DefineOptionsTables(VLib::GetOptionsStore());
    resources->SetRecordMisses(false);
    EXPECT_TRUE(resources->GetMisses().empty()) << Describe(resources->GetMisses());

    // A stored field's name is its tag in every data file: no other field,
    // alias or extra name of its schema may answer to it.
    for (const KSchema* schema : db.GetSchemas())
        for (int pos = 0; pos < schema->FieldCount(); ++pos) {
            const KField& field = schema->FieldAt(pos);
            if (field.IsSystemOrDerived())
                continue;
            EXPECT_EQ(schema->FindFieldByName(field.name), &field)
                << schema->GetName() << ": the name \"" << field.name << "\" of field " << field.id
                << " answers to another field";
        }
}
