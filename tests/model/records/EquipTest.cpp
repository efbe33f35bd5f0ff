/*
 * Checks the equipment table: volumes worked out from other fields, the conversion of older
 * boil-off values, BeerXML import and export, duplicate scoring and a second definition in another
 * database. Volumes are stored in fluid ounces, so a five gallon batch is 640. Most derived values
 * are simply read, but reading EQUIP_RECALC also rewrites the pre-boil volume, so the order of
 * reads matters. Imported or older boil-off data gets its final form in EquipmentAfterLoad, which
 * has to run after the fields are set.
 */
#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYBeerXmlImport.h"
#include "Zymora2/records/ZYEquip.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "support/RecordUnitFixture.h"

namespace {

class EquipTest : public RecordUnitFixture {
protected:
    EquipTest() {
        Define({DefineEquipmentTable});
        equipment = NewRecord(TABLE_EQUIPMENT);
    }

    KData equipment;
};

}  // namespace

TEST_F(EquipTest, DefaultsGiveTheVolumesOfAFiveGallonBatch) {
    EXPECT_EQ(equipment.GetText(EQUIP_NAME), GetResText(6682));
    EXPECT_DOUBLE_EQ(equipment.GetDouble(EQUIP_BOIL_OFF), 64);
    // 64 fl oz lost in an hour from 768 is 64 x 100 / 768 = 8.33 percent.
    EXPECT_NEAR(equipment.GetDouble(EQUIP_EVAP_RATE), 8.33, 0.005);
    // Four percent of the 704 fl oz left at the end of the boil, which is 768 - 64.
    EXPECT_NEAR(equipment.GetDouble(EQUIP_COOL_LOSS), 28.16, 1e-9);
    EXPECT_DOUBLE_EQ(equipment.GetDouble(EQUIP_END_OF_BOIL_VOLUME), 704);
    EXPECT_DOUBLE_EQ(equipment.GetDouble(EQUIP_FINAL_VOL), 640);
    EXPECT_DOUBLE_EQ(equipment.GetDouble(EQUIP_BATCH_PLUS_TRUB_VOLUME), 640);
    EXPECT_EQ(FieldText(equipment, EQUIP_EVAP_RATE, KFMT_UNITS), "8.3 %/hour");
    EXPECT_DOUBLE_EQ(equipment.GetDouble(EQUIP_BOIL_SIZE), 768);
    // Reading this field returns 0 and, as a side effect, recalculates EQUIP_BOIL_SIZE. The checks
    // on the default 768 must therefore come before this line.
    EXPECT_EQ(equipment.GetDouble(EQUIP_RECALC), 0);
    EXPECT_DOUBLE_EQ(equipment.GetDouble(EQUIP_BOIL_SIZE), 729.6);  // 64 + 104 x 640 / 100
    EXPECT_EQ(equipment.GetDouble(COL_AMOUNT), 640);                // the batch size
    EXPECT_EQ(equipment.GetText(COL_ING_TYPE), GetResText(6728));
    EXPECT_EQ(equipment.GetText(COL_PRICE), "-");
}

TEST_F(EquipTest, PreBoilVolumeFollowsTheBatchOnlyWhenAsked) {
    equipment.SetDouble(EQUIP_TOP_UP_WATER, 128);
    equipment.SetDouble(EQUIP_TRUB_CHILLER_LOSS, 64);
    equipment.SetDouble(EQUIP_TOP_UP_KETTLE, 100);
    equipment.SetDouble(EQUIP_FERMENTER_LOSS, 50);
    equipment.SetDouble(EQUIP_LAUTER_DEADSPACE, 30);
    equipment.GetDouble(EQUIP_RECALC);
    // 640 - 128 + 64 = 576, and 64 + 1.04 x 576 = 663.04. The kettle top-up, fermenter loss and
    // lauter deadspace set above must not enter this sum; the fermenter loss shows up in the final
    // volume instead, as 640 - 50 = 590.
    EXPECT_DOUBLE_EQ(equipment.GetDouble(EQUIP_BOIL_SIZE), 64 + 1.04 * (640 - 128 + 64));
    EXPECT_DOUBLE_EQ(equipment.GetDouble(EQUIP_BATCH_PLUS_TRUB_VOLUME), 704);
    EXPECT_DOUBLE_EQ(equipment.GetDouble(EQUIP_FINAL_VOL), 590);

    // With the calculation switched off, a recalculation must keep the volume that was entered.
    equipment.SetInt(EQUIP_CALC_BOIL_VOLUME, 0);
    equipment.SetDouble(EQUIP_BOIL_SIZE, 900);
    equipment.GetDouble(EQUIP_RECALC);
    EXPECT_EQ(equipment.GetDouble(EQUIP_BOIL_SIZE), 900);
}

TEST_F(EquipTest, BoilOffIsAnHourlyRateOrAWholeBoilAmount) {
    const struct {
        int isRate;
        double boilTime;
        double boilSize;
        double boilOff;
        double evapRate;
    } cases[] = {
        {1, 90, 768, 96, 96 * 100 / (768 * 1.5)}, {0, 90, 768, 64, 64 * 100 / (768 * 1.5)},
        {0, 0, 768, 64, 64 * 100 / 768.0},  // no boil time counts as an hour
        {0, 30, 0, 64, 64 * 100 / 0.5},     // no pre-boil volume counts as 1
        {0, 30, -5, 64, 64 * 100 / 0.5},          {1, 0, 768, 0, 0},
    };
    // The same stored 64 serves every case; EQUIP_BOIL_OFF_IS_RATE decides whether it means an
    // amount per hour or for the whole boil.
    equipment.SetDouble(EQUIP_BOIL_OFF_PER_HOUR, 64);
    for (const auto& c : cases) {
        equipment.SetInt(EQUIP_BOIL_OFF_IS_RATE, c.isRate);
        equipment.SetDouble(EQUIP_BOIL_TIME, c.boilTime);
        equipment.SetDouble(EQUIP_BOIL_SIZE, c.boilSize);
        // As a rate, 64 over 90 minutes gives 64 x 1.5 = 96; as a whole amount it stays 64. A rate
        // with no boil time gives 0.
        EXPECT_DOUBLE_EQ(equipment.GetDouble(EQUIP_BOIL_OFF), c.boilOff) << c.isRate << " " << c.boilTime;
        EXPECT_DOUBLE_EQ(equipment.GetDouble(EQUIP_EVAP_RATE), c.evapRate) << c.isRate << " " << c.boilTime;
    }
}

TEST_F(EquipTest, OldWholeBoilAmountBecomesAnHourlyRateOnce) {
    equipment.SetInt(EQUIP_BOIL_OFF_IS_RATE, 0);
    equipment.SetDouble(EQUIP_BOIL_OFF_PER_HOUR, 96);
    equipment.SetDouble(EQUIP_BOIL_TIME, 90);
    // 96 over 90 minutes becomes 96 / 1.5 = 64 per hour and the record is marked as converted. The
    // total boil-off still reads 96, so the meaning of the old data is kept.
    EquipmentAfterLoad(equipment);
    EXPECT_DOUBLE_EQ(equipment.GetDouble(EQUIP_BOIL_OFF_PER_HOUR), 64);
    EXPECT_EQ(equipment.GetInt(EQUIP_BOIL_OFF_IS_RATE), 1);
    EXPECT_EQ(equipment.GetInt(EQUIP_BOIL_OFF_CONVERTED), BOIL_OFF_CONVERTED);
    EXPECT_DOUBLE_EQ(equipment.GetDouble(EQUIP_BOIL_OFF), 96);
    // Saving and loading again must not convert a second time; another division by 1.5 would leave
    // 42.67.
    EquipmentBeforeSave(equipment);
    EquipmentAfterLoad(equipment);
    EXPECT_DOUBLE_EQ(equipment.GetDouble(EQUIP_BOIL_OFF_PER_HOUR), 64);

    // Without a boil time the amount stays as it was.
    KData noBoil = NewRecord(TABLE_EQUIPMENT);
    // A tiny boil time counts as none, so nothing is divided by it. The record is marked as
    // converted all the same.
    noBoil.SetDouble(EQUIP_BOIL_TIME, 0.0005);
    noBoil.SetDouble(EQUIP_BOIL_OFF_PER_HOUR, 50);
    EquipmentAfterLoad(noBoil);
    EXPECT_EQ(noBoil.GetDouble(EQUIP_BOIL_OFF_PER_HOUR), 50);
    EXPECT_EQ(noBoil.GetInt(EQUIP_BOIL_OFF_CONVERTED), BOIL_OFF_CONVERTED);
}

TEST_F(EquipTest, BeerXmlEvaporationRateWaitsForTheWholeRecord) {
    // EVAP_RATE may come before BOIL_SIZE: the percent is kept until after loading.
    EXPECT_TRUE(ImportElement(equipment, "EVAP_RATE", "9"));
    EXPECT_TRUE(ImportElement(equipment, "BOIL_SIZE", "26.5"));
    EXPECT_EQ(equipment.GetDouble(EQUIP_EVAP_PCT), 9);
    EXPECT_EQ(equipment.GetInt(EQUIP_BOIL_OFF_CONVERTED), BOIL_OFF_FROM_EVAP_PCT);
    // Still the default: applying the percentage on arrival would have used the default 768 fl oz
    // and given 69.12.
    EXPECT_EQ(equipment.GetDouble(EQUIP_BOIL_OFF_PER_HOUR), 64);
    EquipmentAfterLoad(equipment);
    // 26.5 l is about 896.1 fl oz, and 9 percent of that is 80.65 for the one hour boil.
    EXPECT_NEAR(equipment.GetDouble(EQUIP_BOIL_OFF_PER_HOUR), 80.65, 0.005);
    EXPECT_EQ(equipment.GetInt(EQUIP_BOIL_OFF_IS_RATE), 1);
    EXPECT_EQ(equipment.GetInt(EQUIP_BOIL_OFF_CONVERTED), BOIL_OFF_CONVERTED);

    const struct {
        const char* text;
        int flag;
    } flags[] = {{"TRUE", 1}, {"FALSE", 0}, {"true", 1}, {"1", 0}};
    // The flag must be set again on each pass; "1" is not the word TRUE and so reads as 0.
    for (const auto& c : flags) {
        EXPECT_TRUE(ImportElement(equipment, "CALC_BOIL_VOLUME", c.text));
        EXPECT_EQ(equipment.GetInt(EQUIP_CALC_BOIL_VOLUME), c.flag) << c.text;
    }
    // Left to the reader, which finds them by their extra names or skips them.
    EXPECT_FALSE(ImportElement(equipment, "HOP_UTILIZATION", "90"));
    EXPECT_FALSE(ImportElement(equipment, "NOTES", "n"));
    EXPECT_FALSE(ImportElement(equipment, "DISPLAY_BOIL_SIZE", "7 gal"));
}

TEST_F(EquipTest, BeerXmlAliasesShowLitresAndKilograms) {
    // Fluid ounces in one litre, so the four volumes set below should export as 1, 2, 3 and 4.
    const double litre = VConvertVolume(UNIT_L, UNIT_FL_OZ, 1);
    equipment.SetDouble(EQUIP_TOP_UP_WATER, 1 * litre);
    equipment.SetDouble(EQUIP_TRUB_CHILLER_LOSS, 2 * litre);
    equipment.SetDouble(EQUIP_LAUTER_DEADSPACE, 3 * litre);
    equipment.SetDouble(EQUIP_TOP_UP_KETTLE, 4 * litre);
    const struct {
        const char* token;
        double value;
    } cases[] = {{"batch_size", 18.927}, {"boil_size", 22.712},    {"tun_volume", 18.927},  {"tun_weight", 4.536},
                 {"top_up_water", 1},    {"trub_chiller_loss", 2}, {"lauter_deadspace", 3}, {"top_up_kettle", 4}};
    // The exported text is read back as a number, so the check does not depend on its count of
    // decimals. The untouched defaults give 640 fl oz = 18.927 l and 768 fl oz = 22.712 l. No
    // recalculation is read here, or the boil size would differ.
    for (const auto& c : cases)
        EXPECT_NEAR(ImportNumber(ExportText(equipment, c.token)), c.value, 0.001) << c.token;
    EXPECT_EQ(ExportText(equipment, "display_boil_size"), "6.00 gal");
}

TEST_F(EquipTest, TipIsTheNameAndTheNotes) {
    equipment.SetText(EQUIP_NAME, "Cooler Tun");
    equipment.SetText(EQUIP_NOTES, "Ten gallon round cooler.");
    EXPECT_EQ(equipment.GetText(COL_TIP_TEXT), "Cooler Tun\nTen gallon round cooler.");
}

TEST_F(EquipTest, ProfilesDifferingOnlyInSmallFieldsAreDuplicates) {
    KData other = NewRecord(TABLE_EQUIPMENT);
    other.SetDouble(EQUIP_TUN_WEIGHT, 100);
    other.SetDouble(EQUIP_HOP_UTILIZATION, 90);
    // Captures by reference and scores afresh on each call, so the second call sees the changed
    // name.
    const auto score = [&] {
        return equipment.MatchScore(other, equipment.GetMatchFields(), equipment.GetMatchWeights());
    };
    EXPECT_EQ(equipment.GetMatchThreshold(), 496000);
    // The allowance of 1 absorbs rounding in the score. Different tun weight and hop utilization
    // stay within it; adding a different name to them drops the score below.
    EXPECT_GE(score(), 496000 - 1);
    other.SetText(EQUIP_NAME, "Another");
    EXPECT_LT(score(), 496000 - 1);
}

TEST_F(EquipTest, IsDefinedAgainInTheOptionsDatabase) {
    KDb optionsDb;
    optionsDb.EnsureListSchema();
    DefineEquipmentTable(&optionsDb);
    // The record belongs to the second database and must work out its volumes there: 320 gives
    // 320, while a new record in the fixture's database still gives 640. The two schemas share a
    // table id but are separate objects.
    KData inOptions(&optionsDb, optionsDb.FindSchema(TABLE_EQUIPMENT));
    inOptions.SetDouble(EQUIP_BATCH_SIZE, 320);
    EXPECT_DOUBLE_EQ(inOptions.GetDouble(EQUIP_FINAL_VOL), 320);
    EXPECT_DOUBLE_EQ(NewRecord(TABLE_EQUIPMENT).GetDouble(EQUIP_FINAL_VOL), 640);
    EXPECT_NE(optionsDb.FindSchema(TABLE_EQUIPMENT), db.FindSchema(TABLE_EQUIPMENT));
}
