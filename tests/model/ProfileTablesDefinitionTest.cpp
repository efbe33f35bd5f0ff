/*
 * Checks how the mash step, mash and equipment tables are declared, by comparing each schema with
 * a row of hand-kept names, counts and forms. The first test defines all the application's schemas
 * on the fixture's database and walks every field behind the system ones. The second defines
 * equipment in two databases and shows that they stay apart.
 */
#include <gtest/gtest.h>

#include "VLib/core/KSchema.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYSchemas.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMashStep.h"
#include "support/RecordUnitFixture.h"

namespace {

using ProfileTablesDefinition = RecordUnitFixture;

struct TableCase {
    int tableId;
    const char* name;
    const char* beerXmlName;
    int userFields;  // stored, computed and alias fields the table lists
    int storedFields;
    std::vector<int> forms;
};

// The first count less the second gives the computed and alias fields: 29 - 17 = 12 for a mash
// step, 20 for a mash, 28 for equipment. A new stored field raises both counts, a new computed one
// just the first.
const TableCase kTables[] = {
    {TABLE_MASH_STEP, "MashStep", "MASH_STEP", 29, 17, {FORM_MASH_STEP}},
    {TABLE_MASH, "Mash", "MASH", 41, 21, {FORM_MASH_PROFILE, FORM_MASH_PICK}},
    {TABLE_EQUIPMENT, "Equipment", "EQUIPMENT", 50, 22,
     {FORM_EQUIPMENT, FORM_EQUIPMENT_SETUP_BATCH, FORM_EQUIPMENT_SETUP_BOIL, FORM_EQUIPMENT_SETUP_TUN,
      FORM_EQUIPMENT_PICK}},
};

} // namespace

TEST_F(ProfileTablesDefinition, DefinedInDocumentOrderWithTheFieldsTheTablesList) {
    // Any assertion while defining fails the test.
    DefineSchemas(&db, ApplicationSchemaDefiners());
    for (const TableCase& table : kTables) {
        SCOPED_TRACE(table.name);
        const KSchema* schema = db.FindSchema(table.tableId);
        ASSERT_NE(schema, nullptr);
        EXPECT_EQ(schema->GetName(), table.name);
        EXPECT_EQ(db.FindSchemaByName(table.beerXmlName), schema);
        EXPECT_EQ(schema->FieldCount() - K_FIRST_FIELD_POS, table.userFields);
        int stored = 0;
        for (int pos = K_FIRST_FIELD_POS; pos < schema->FieldCount(); ++pos) {
            const KField& field = schema->FieldAt(pos);
            // No field, alias or extra name hides another of the same name.
            EXPECT_FALSE(field.name.empty()) << field.id;
            EXPECT_EQ(schema->FindFieldByName(field.name), &field) << field.name;
            // The lookup above holds for all fields; the count and the tag rule below are for
            // stored ones.
            if (field.IsSystemOrDerived())
                continue;
            // A stored field's name is its XML tag.
            ++stored;
            EXPECT_EQ(field.name.Find('-'), wxNOT_FOUND) << field.name;
        }
        EXPECT_EQ(stored, table.storedFields);
        for (int form : table.forms)
            EXPECT_NE(schema->FindDialogTemplate(form), nullptr) << form;
    }
}

TEST_F(ProfileTablesDefinition, EquipmentIsDefinedAgainInTheOptionsDatabase) {
    Define({DefineEquipmentTable});
    KDb optionsDb;
    optionsDb.EnsureListSchema();
    DefineEquipmentTable(&optionsDb);
    KData inOptions(&optionsDb, optionsDb.FindSchema(TABLE_EQUIPMENT));
    inOptions.SetDouble(EQUIP_BATCH_SIZE, 320);
    // The final volume follows the batch size set in this database, while a new record in the
    // other still gives 640, so neither definition reaches into the other.
    EXPECT_DOUBLE_EQ(inOptions.GetDouble(EQUIP_FINAL_VOL), 320);
    EXPECT_DOUBLE_EQ(NewRecord(TABLE_EQUIPMENT).GetDouble(EQUIP_FINAL_VOL), 640);
    EXPECT_NE(optionsDb.FindSchema(TABLE_EQUIPMENT), db.FindSchema(TABLE_EQUIPMENT));
}
