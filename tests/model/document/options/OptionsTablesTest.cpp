/*
 * Checks the tables that the options store gets for the Options dialog. A new dialog record brings
 * an equipment record of its own in the same store, and its name field reads and writes that
 * record's name through the link. The application's equipment table is defined separately and
 * serves as the measure for the defaults.
 */
#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/options/ZYOptionsTables.h"
#include "Zymora2/records/ZYEquip.h"
#include "support/RecordUnitFixture.h"

namespace {

class OptionsTablesTest : public RecordUnitFixture {
protected:
    KOpts& optionsDb = options.Store();
};

}  // namespace

TEST_F(OptionsTablesTest, DialogRecordLinksItsOwnEquipmentWithTheDefaults) {
    DefineOptionsTables(&optionsDb);
    Define({DefineEquipmentTable});
    const KData defaults = NewRecord(TABLE_EQUIPMENT);

    KData opts(&optionsDb, optionsDb.NewRecord(TABLE_OPTIONS_DIALOG));
    // The field holds the id of the linked record, which has to be looked up in the options store
    // and not in the application's database.
    KData equipment(&optionsDb, opts.GetInt(OPTS_DEFAULT_EQUIPMENT));
    ASSERT_TRUE(equipment.IsValid()) << "a new record gets an equipment record of its own";
    EXPECT_EQ(equipment.GetTableId(), TABLE_EQUIPMENT);
    EXPECT_TRUE(equipment.IsEqual(defaults)) << "the equipment defaults of the application's table";
    EXPECT_EQ(opts.GetText(OPTS_DEFAULT_EQUIPMENT_NAME), defaults.GetText(EQUIP_NAME));

    equipment.SetText(EQUIP_NAME, "Ten-gallon cooler");
    EXPECT_EQ(opts.GetText(OPTS_DEFAULT_EQUIPMENT_NAME), "Ten-gallon cooler") << "the name is read through the link";
    opts.SetText(OPTS_DEFAULT_EQUIPMENT_NAME, "Kettle");
    EXPECT_EQ(equipment.GetText(EQUIP_NAME), "Kettle");
}

// The pointers are compared, not just the contents: schemas already looked up have to stay the
// same objects.
TEST_F(OptionsTablesTest, ASecondDefinitionChangesNothing) {
    DefineOptionsTables(&optionsDb);
    const KSchema* opts = optionsDb.FindSchema(TABLE_OPTIONS_DIALOG);
    const KSchema* equipment = optionsDb.FindSchema(TABLE_EQUIPMENT);
    const int fields = opts->FieldCount();
    DefineOptionsTables(&optionsDb);
    EXPECT_EQ(optionsDb.FindSchema(TABLE_OPTIONS_DIALOG), opts);
    EXPECT_EQ(optionsDb.FindSchema(TABLE_EQUIPMENT), equipment);
    EXPECT_EQ(opts->FieldCount(), fields);
}
