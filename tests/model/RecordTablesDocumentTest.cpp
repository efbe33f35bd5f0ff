/*
 * Checks the record tables that the application's schema definers create on the fixture's
 * database. The constructor runs the definers before each test body, so the tests only read
 * schemas back. One test checks that the listed tables exist and compares field counts for four of
 * them; the other walks the fields and compares them with the resource texts looked up by field
 * id.
 */
#include <gtest/gtest.h>

#include "VLib/core/KSchema.h"
#include "VLib/core/VResourceLookup.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYSchemas.h"
#include "Zymora2/records/ZYStep.h"
#include "model/RecordTableTest.h"

namespace {

// Every table of the record units, in the order the document defines them.
const int kRecordTables[] = {TABLE_HOPS,      TABLE_NOTES,     TABLE_WATER,     TABLE_GRAIN, TABLE_MISC,
                             TABLE_YEAST,     TABLE_STYLE,     TABLE_CARBONATION, TABLE_EQUIPMENT,
                             TABLE_MASH_STEP, TABLE_MASH,      TABLE_AGE,       TABLE_SHOP};

class RecordTablesDocumentTest : public RecordUnitFixture {
protected:
    // Any assertion while defining fails the test.
    RecordTablesDocumentTest() { DefineSchemas(&db, ApplicationSchemaDefiners()); }
};

} // namespace

TEST_F(RecordTablesDocumentTest, DefinesEveryRecordTableWithTheFieldsItsPartLists) {
    for (int table : kRecordTables)
        EXPECT_TRUE(db.HasSchema(table)) << table;
    const struct {
        int table;
        FieldCounts counts;
    } cases[] = {
        {TABLE_NOTES, {7, 1, 0}},
        {TABLE_CARBONATION, {6, 1, 2}},
        {TABLE_AGE, {16, 1, 8}},
        {TABLE_SHOP, {9, 4, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountFields(*db.FindSchema(c.table)), c.counts) << c.table;
}

TEST_F(RecordTablesDocumentTest, EveryFieldHasItsResourceRow) {
    // The step table is not in kRecordTables, so it is defined here and appended to a copy of the
    // list before the walk.
    DefineStepTable(&db);
    std::vector<int> tables(std::begin(kRecordTables), std::end(kRecordTables));
    tables.push_back(TABLE_STEP);
    for (int table : tables) {
        const KSchema& schema = *db.FindSchema(table);
        for (int pos = K_FIRST_FIELD_POS; pos < schema.FieldCount(); ++pos) {
            const KField& field = schema.FieldAt(pos);
            EXPECT_FALSE(VResourceText(field.id, K_RES_LABEL).empty())
                << schema.GetName() << " " << field.id << " " << field.name << " has no label";
            // A system or derived field needs only a label; the name comparison below is for
            // stored fields.
            if (field.IsSystemOrDerived())
                continue;
            EXPECT_EQ(VResourceText(field.id, K_RES_NAME), field.name)
                << schema.GetName() << " " << field.id << " is not named from its resource row";
        }
    }
}
