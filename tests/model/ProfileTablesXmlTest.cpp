/*
 * Takes mash steps, mashes and equipment through the XML reader and writer and checks the values
 * that come out. The BeerXML tests import fixture files, whose metric values end up in US units in
 * the records. The native tests build records, write them and read them back, which also sorts the
 * steps and upgrades older files. Steps hang on their mash as a list, so they are fetched through
 * it after each reload.
 */
#include <gtest/gtest.h>

#include "VLib/core/KSchema.h"
#include "Zymora2/records/ZYEquip.h"
#include "model/MashFixture.h"
#include "support/RecordChecks.h"

// The tables through the XML reader and writer: BeerXML group files read as
// the import reads them, and native files written and read back.
namespace {

class ProfileTablesXml : public MashFixture {
protected:
    // The mash and step tables come with MashFixture; equipment is added to the same database.
    ProfileTablesXml() { Define({DefineEquipmentTable}); }
};

} // namespace

TEST_F(ProfileTablesXml, BeerXmlMashStepsFile) {
    KData steps = ImportBeerXml("mash_steps.xml", TABLE_MASH_STEP);
    ASSERT_EQ(steps.GetItemCount(), 4);
    KData protein = Item(steps, 0);
    EXPECT_EQ(protein.GetText(MASHSTEP_NAME), "Protein Rest");
    EXPECT_EQ(protein.GetInt(MASHSTEP_TYPE), MASHSTEP_DECOCTION);
    // BeerXML gives temperatures in Celsius and volumes in litres: 66.7 * 1.8 + 32 = 152.06, and
    // 10 litres are 338.14 US fluid ounces. The tolerance covers expected values rounded to two
    // decimals.
    EXPECT_NEAR(protein.GetDouble(MASHSTEP_STEP_TEMP), 152.06, 0.005);
    EXPECT_NEAR(protein.GetDouble(MASHSTEP_INFUSE_AMOUNT), 338.14, 0.005);
    EXPECT_EQ(protein.GetDouble(MASHSTEP_STEP_TIME), 45);
    EXPECT_EQ(protein.GetDouble(MASHSTEP_RAMP_TIME), 7);
    EXPECT_EQ(protein.GetDouble(MASHSTEP_INFUSE_TEMP), 120) << "a display element changes nothing";

    KData mashOut = Item(steps, 1);
    EXPECT_EQ(mashOut.GetText(MASHSTEP_NAME), "Mash Out");
    EXPECT_EQ(mashOut.GetInt(MASHSTEP_TYPE), MASHSTEP_TEMPERATURE);
    EXPECT_NEAR(mashOut.GetDouble(MASHSTEP_STEP_TEMP), 168.08, 0.005);
    EXPECT_EQ(mashOut.GetDouble(MASHSTEP_STEP_TIME), 40);

    KData rest = Item(steps, 2);
    EXPECT_EQ(rest.GetText(MASHSTEP_NAME), L"Einmaischen \u2013 Rast");
    EXPECT_EQ(rest.GetInt(MASHSTEP_TYPE), MASHSTEP_INFUSION) << "an unknown type word";
    EXPECT_NEAR(rest.GetDouble(MASHSTEP_STEP_TEMP), 122, 1e-9);

    KData bare = Item(steps, 3);
    EXPECT_EQ(bare.GetText(MASHSTEP_NAME), "Bare");
    EXPECT_EQ(bare.GetDouble(MASHSTEP_STEP_TEMP), 154);
}

TEST_F(ProfileTablesXml, BeerXmlMashFileFillsAndSortsTheStepLists) {
    KData mashes = ImportBeerXml("mashs.xml", TABLE_MASH);
    ASSERT_EQ(mashes.GetItemCount(), 3);
    KData twoStep = Item(mashes, 0);
    EXPECT_EQ(twoStep.GetText(MASH_NAME), L"Two Step Br\u00fche");
    EXPECT_NEAR(twoStep.GetDouble(MASH_GRAIN_TEMP), 71.96, 0.005);
    EXPECT_NEAR(twoStep.GetDouble(MASH_TUN_TEMP), 71.96, 0.005);
    EXPECT_NEAR(twoStep.GetDouble(MASH_SPARGE_TEMP), 168.08, 0.005);
    EXPECT_NEAR(twoStep.GetDouble(MASH_TUN_WEIGHT), 70.55, 0.005);
    EXPECT_EQ(twoStep.GetDouble(MASH_PH), 5.4);
    EXPECT_EQ(twoStep.GetDouble(MASH_TUN_SPECIFIC_HEAT), 0.12);
    EXPECT_EQ(twoStep.GetInt(MASH_EQUIP_ADJUST), 1);
    EXPECT_EQ(twoStep.GetText(MASH_NOTES), "Rest, then raise.");
    EXPECT_EQ(twoStep.GetInt(MASH_BIAB_CONVERTED), 0);
    const std::vector<KData> steps = Steps(twoStep);
    // The size is asserted first because the steps are then read by index.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].GetText(MASHSTEP_NAME), "Protein");
    EXPECT_NEAR(steps[0].GetDouble(MASHSTEP_INFUSE_AMOUNT), 270.51, 0.005);
    EXPECT_EQ(steps[1].GetText(MASHSTEP_NAME), "Saccharification");
    EXPECT_EQ(steps[2].GetText(MASHSTEP_NAME), "Mash Out");
    EXPECT_EQ(twoStep.GetInt(MASH_NUM_STEPS), 3);

    KData noSteps = Item(mashes, 1);
    EXPECT_EQ(noSteps.GetText(MASH_NAME), "No Steps");
    EXPECT_NEAR(noSteps.GetDouble(MASH_GRAIN_TEMP), 68, 1e-9);
    EXPECT_EQ(noSteps.GetInt(MASH_EQUIP_ADJUST), 0);
    // A mash without steps is still a whole record: its count reads 0 and its other values are
    // kept.
    EXPECT_EQ(noSteps.GetInt(MASH_NUM_STEPS), 0);

    KData odd = Item(mashes, 2);
    EXPECT_EQ(odd.GetInt(MASH_EQUIP_ADJUST), 0);
    EXPECT_EQ(odd.GetInt(MASH_NUM_STEPS), 0);
    EXPECT_EQ(odd.GetDouble(MASH_GRAIN_TEMP), 72);
}

TEST_F(ProfileTablesXml, BeerXmlEquipmentFileConvertsTheEvaporationRate) {
    KData kit = ImportBeerXml("equipments.xml", TABLE_EQUIPMENT);
    ASSERT_EQ(kit.GetItemCount(), 2);
    KData kettle = Item(kit, 0);
    EXPECT_EQ(kettle.GetText(EQUIP_NAME), L"Brau Kessel \u2013 30 l");
    EXPECT_NEAR(kettle.GetDouble(EQUIP_BOIL_SIZE), 896.07, 0.005);
    EXPECT_NEAR(kettle.GetDouble(EQUIP_BATCH_SIZE), 676.28, 0.005);
    EXPECT_NEAR(kettle.GetDouble(EQUIP_TUN_VOLUME), 1014.41, 0.005);
    EXPECT_NEAR(kettle.GetDouble(EQUIP_TUN_WEIGHT), 70.55, 0.005);
    EXPECT_NEAR(kettle.GetDouble(EQUIP_TRUB_CHILLER_LOSS), 33.81, 0.005);
    EXPECT_NEAR(kettle.GetDouble(EQUIP_LAUTER_DEADSPACE), 16.91, 0.005);
    EXPECT_NEAR(kettle.GetDouble(EQUIP_TOP_UP_KETTLE), 67.63, 0.005);
    // BeerXML gives evaporation as a percentage of the boil size per hour, the record as a volume
    // per hour: 9 percent of 896.07 is 80.65.
    EXPECT_NEAR(kettle.GetDouble(EQUIP_BOIL_OFF_PER_HOUR), 80.65, 0.005);
    EXPECT_EQ(kettle.GetInt(EQUIP_BOIL_OFF_IS_RATE), 1);
    EXPECT_EQ(kettle.GetInt(EQUIP_BOIL_OFF_CONVERTED), BOIL_OFF_CONVERTED);
    EXPECT_EQ(kettle.GetDouble(EQUIP_HOP_UTILIZATION), 90);
    EXPECT_EQ(kettle.GetDouble(EQUIP_TUN_SPECIFIC_HEAT), 0.12);
    EXPECT_EQ(kettle.GetInt(EQUIP_CALC_BOIL_VOLUME), 1);
    EXPECT_EQ(kettle.GetText(EQUIP_NOTES), "Electric kettle.");

    KData stove = Item(kit, 1);
    EXPECT_EQ(stove.GetText(EQUIP_NAME), "Stove Top");
    EXPECT_EQ(stove.GetInt(EQUIP_CALC_BOIL_VOLUME), 0);
    // Here an amount for the whole boil becomes an hourly rate: 64 over 90 minutes is 64 * 60 /
    // 90, about 42.67 an hour.
    EXPECT_NEAR(stove.GetDouble(EQUIP_BOIL_OFF_PER_HOUR), 64 * 60 / 90.0, 1e-9);
    EXPECT_EQ(stove.GetInt(EQUIP_BOIL_OFF_IS_RATE), 1);
}

// Every table on its own: RecordTablesTest.cpp.
TEST_F(ProfileTablesXml, NativeSaveAndReloadKeepsEveryStoredFieldOfAProfileAndItsSteps) {
    // This is 19675 whole days of 86400 seconds, so the dates the fill makes by adding days also
    // fall on midnight UTC, and a file that keeps only the day loses nothing.
    constexpr int64_t kMidnight = 1699920000;
    KData mash = AddToTable(TABLE_MASH);
    FillEveryStoredField(mash, kMidnight);
    KData first = AddStep(mash, MASHSTEP_INFUSION, 122);
    FillEveryStoredField(first, kMidnight);
    KData second = AddStep(mash, MASHSTEP_INFUSION, 154);
    FillEveryStoredField(second, kMidnight);
    // The fill replaced 122 and 154 with one and the same small number taken from the field's
    // position. Reloading sorts by temperature, so 160 puts this step surely behind the first and
    // the comparison by index holds.
    second.SetDouble(MASHSTEP_STEP_TEMP, 160);

    KData list = TableList(TABLE_MASH);
    KData reloaded = SaveAndReload(list);
    ASSERT_EQ(reloaded.GetItemCount(), 1);
    ExpectSameStoredFields(mash, Item(reloaded, 0));
    const std::vector<KData> steps = Steps(Item(reloaded, 0));
    ASSERT_EQ(steps.size(), 2u);
    ExpectSameStoredFields(first, steps[0]);
    ExpectSameStoredFields(second, steps[1]);
}

TEST_F(ProfileTablesXml, StoredStepsComeBackInOrderOfTemperature) {
    KData mash = AddToTable(TABLE_MASH);
    const char* names[] = {"Sacch", "Protein", "Out", "Sacch 2"};
    // Two steps share 154 on purpose: they must keep the order they were added in, so "Sacch"
    // stays ahead of "Sacch 2".
    const double temps[] = {154, 122, 168, 154};
    for (int i = 0; i < 4; ++i)
        AddStep(mash, MASHSTEP_INFUSION, temps[i]).SetText(MASHSTEP_NAME, names[i]);
    wxString order;
    KData list = TableList(TABLE_MASH);
    for (const KData& step : Steps(Item(SaveAndReload(list), 0)))
        order << step.GetText(MASHSTEP_NAME) << ";";
    EXPECT_EQ(order, "Protein;Sacch;Sacch 2;Out;");
    // Until then the steps keep the order they were given.
    EXPECT_EQ(Steps(mash)[0].GetText(MASHSTEP_NAME), "Sacch");
}

TEST_F(ProfileTablesXml, OldFilesAreUpgradedOnceAndNotAgainAfterSaving) {
    KData mash = AddToTable(TABLE_MASH);
    mash.SetText(MASH_NAME, "BIAB, full volume");
    mash.SetInt(MASH_BIAB, 1);
    AddStep(mash, MASHSTEP_TEMPERATURE, 150);
    KData equipment = AddToTable(TABLE_EQUIPMENT);
    // With 0 the boil-off is an amount for the whole boil, here 96 in 90 minutes.
    equipment.SetInt(EQUIP_BOIL_OFF_IS_RATE, 0);
    equipment.SetDouble(EQUIP_BOIL_OFF_PER_HOUR, 96);
    equipment.SetDouble(EQUIP_BOIL_TIME, 90);

    // Files written before the marker fields existed.
    wxString oldMash = WriteItems(TableList(TABLE_MASH));
    wxString oldEquipment = WriteItems(TableList(TABLE_EQUIPMENT));
    // Replace returns how often it replaced. Exactly 1 proves that the marker was written and is
    // now gone; otherwise the test would read a current file and upgrade nothing.
    EXPECT_EQ(oldMash.Replace("<F_MH_BIAB_CONVERTED>1</F_MH_BIAB_CONVERTED>\n", ""), 1u);
    EXPECT_EQ(oldEquipment.Replace("<F_EQ_BOIL_OFF_CONVERTED>1</F_EQ_BOIL_OFF_CONVERTED>\n", ""), 1u);

    KData mashes = ReadItems(oldMash, TABLE_MASH);
    KData upgraded = Item(mashes, 0);
    // Without the marker, the temperature step of a full-volume BIAB mash is read as an infusion.
    EXPECT_EQ(Steps(upgraded)[0].GetInt(MASHSTEP_TYPE), MASHSTEP_INFUSION);
    KData kit = ReadItems(oldEquipment, TABLE_EQUIPMENT);
    KData converted = Item(kit, 0);
    // 96 * 60 / 90 = 64 an hour, and the flag now says that the value is a rate.
    EXPECT_DOUBLE_EQ(converted.GetDouble(EQUIP_BOIL_OFF_PER_HOUR), 64);
    EXPECT_EQ(converted.GetInt(EQUIP_BOIL_OFF_IS_RATE), 1);

    // Saved once, they are read as they stand.
    Steps(upgraded)[0].SetInt(MASHSTEP_TYPE, MASHSTEP_TEMPERATURE);
    // The type was set back by hand after the upgrade. If the marker were not saved with the mash,
    // this reload would turn the step into an infusion again.
    EXPECT_EQ(Steps(Item(SaveAndReload(mashes), 0))[0].GetInt(MASHSTEP_TYPE), MASHSTEP_TEMPERATURE);
    KData again = Item(SaveAndReload(kit), 0);
    // A second conversion would give 64 * 60 / 90, about 42.67. The total for the boil is worked
    // back from the rate: 64 * 90 / 60 = 96, the amount first entered.
    EXPECT_DOUBLE_EQ(again.GetDouble(EQUIP_BOIL_OFF_PER_HOUR), 64);
    EXPECT_DOUBLE_EQ(again.GetDouble(EQUIP_BOIL_OFF), 96);
}
