/*
 * Checks how the unit, decimals and date options show in the text of record fields. A record of
 * each kind is filled, the options are set, ApplyUnitOptions runs on the database and FieldText
 * gives back the formatted field. The weight and date choices are checked after that call, while a
 * changed gravity precision shows without it.
 */
#include <gtest/gtest.h>

#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYSchemas.h"
#include "Zymora2/document/options/ZYUnitOptions.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYGrain.h"
#include "Zymora2/records/ZYNotes.h"
#include "Zymora2/records/ZYStyle.h"
#include "support/RecordUnitFixture.h"

namespace {

class UnitOptionsTest : public RecordUnitFixture {
protected:
    UnitOptionsTest() { DefineSchemas(&db, ApplicationSchemaDefiners()); }
};

}  // namespace

TEST_F(UnitOptionsTest, DecimalsPoundsAndOuncesAndTheDateFormatTakeEffect) {
    KData style = NewRecord(TABLE_STYLE);
    style.SetDouble(STYLE_OG_MIN, 1.048);
    KData equipment = NewRecord(TABLE_EQUIPMENT);
    equipment.SetDouble(EQUIP_BATCH_SIZE, 5 * 128);
    KData grain = NewRecord(TABLE_GRAIN);
    // 88 ounces are 5 * 16 + 8, so they read "5 lbs 8.0 oz" when split and 88 / 16 = "5.50 lb"
    // when not.
    grain.SetDouble(GRAIN_AMOUNT, 88);
    KData note = NewRecord(TABLE_NOTES);
    note.SetDate(NOTE_START_DATE, wxDateTime(4, wxDateTime::Dec, 2013));
    options.SetInt(OPT_DECIMALS_GRAVITY, 1);
    options.SetInt(OPT_DECIMALS_VOLUME, 1);
    options.SetInt(OPT_POUNDS_OUNCES, 1);
    options.SetInt(OPT_DATE_FORMAT, 2);

    ApplyUnitOptions(&db);
    EXPECT_EQ(FieldText(style, STYLE_OG_MIN), "1.0");
    EXPECT_EQ(FieldText(equipment, EQUIP_BATCH_SIZE), "5.0");
    EXPECT_EQ(FieldText(grain, GRAIN_AMOUNT, KFMT_UNITS), "5 lbs 8.0 oz");
    EXPECT_EQ(FieldText(note, NOTE_START_DATE), "04/12/13");
    // Parsing follows the display order: day first, 12/04/13 is 12 April, not 4 December.
    ASSERT_TRUE(note.ParseField(NOTE_START_DATE, "12/04/13", 0));
    EXPECT_EQ(FieldText(note, NOTE_START_DATE, KFMT_XML), "2013-04-12");

    // Options changed later take effect when applied again; decimals at once.
    options.SetInt(OPT_DECIMALS_GRAVITY, 3);
    options.SetInt(OPT_POUNDS_OUNCES, 0);
    options.SetInt(OPT_DATE_FORMAT, 1);
    EXPECT_EQ(FieldText(style, STYLE_OG_MIN), "1.048");
    ApplyUnitOptions(&db);
    EXPECT_EQ(FieldText(grain, GRAIN_AMOUNT, KFMT_UNITS), "5.50 lb");
    // The stored 12 April has not changed; month first, it gives the same text that 4 December
    // gave day first.
    EXPECT_EQ(FieldText(note, NOTE_START_DATE), "04/12/13") << "month first now";
}
