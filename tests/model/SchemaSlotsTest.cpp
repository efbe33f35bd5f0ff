#include <gtest/gtest.h>

#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYSchemas.h"
#include "support/RecordUnitFixture.h"

using SchemaSlots = RecordUnitFixture;

// The default definers are the record units built so far.
TEST_F(SchemaSlots, FilledSlotsDefineTheirTablesOnAFreshDatabase) {
    DefineSchemas(&db, SchemaDefiners{});
    for (int table : {TABLE_WATER, TABLE_YEAST, TABLE_STYLE})
        EXPECT_TRUE(db.HasSchema(table)) << table;
}
