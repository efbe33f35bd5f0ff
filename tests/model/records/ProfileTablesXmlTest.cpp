/*
 * Runs the mash, step and equipment tables through the XML reader and writer. Imported BeerXML
 * files must arrive in the units the records use, with missing or unknown elements left at their
 * defaults. Native files must come back with the same stored fields, apart from the steps, which
 * loading sorts by temperature. Loading also upgrades records that lack a marker field, and the
 * last test checks that the marker keeps a saved file from being upgraded a second time.
 */
#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "Zymora2/records/ZYEquip.h"
#include "support/ExpectFields.h"
#include "support/MashFixture.h"
#include "support/RecordChecks.h"

// The tables through the XML reader and writer: BeerXML group files read as
// the import reads them, and native files written and read back.
namespace {

class ProfileTablesXml : public MashFixture {
protected:
    // Only the equipment table is added here; the mash and step tables used below come with the
    // base fixture.
    ProfileTablesXml() { Define({DefineEquipmentTable}); }
};

}  // namespace

TEST_F(ProfileTablesXml, BeerXmlMashStepsFile) {
    KData steps = ImportBeerXml("mash_steps.xml", TABLE_MASH_STEP);
    // The items are read by index from here on, so a wrong count has to stop the test.
    ASSERT_EQ(steps.GetItemCount(), 4);
    // The display element INFUSE_TEMP changes nothing (120 is the default).
    ExpectFields(Item(steps, 0),
                 {{MASHSTEP_NAME, "Protein Rest"},
                  {MASHSTEP_TYPE, MASHSTEP_DECOCTION},
                  {MASHSTEP_STEP_TEMP, 152.06},
                  {MASHSTEP_INFUSE_AMOUNT, 338.14},
                  {MASHSTEP_STEP_TIME, 45},
                  {MASHSTEP_RAMP_TIME, 7},
                  {MASHSTEP_INFUSE_TEMP, 120}},
                 0.005);
    // Metric values arrive as Fahrenheit and ounces: 75.6 degrees Celsius is 75.6 * 1.8 + 32 =
    // 168.08. Expected numbers rounded to two places need a tolerance of 0.005, half of the last
    // digit.
    ExpectFields(Item(steps, 1),
                 {{MASHSTEP_NAME, "Mash Out"},
                  {MASHSTEP_TYPE, MASHSTEP_TEMPERATURE},
                  {MASHSTEP_STEP_TEMP, 168.08},
                  {MASHSTEP_STEP_TIME, 40}},
                 0.005);
    // An unknown type word leaves the default.
    ExpectFields(
        Item(steps, 2),
        {{MASHSTEP_NAME, L"Einmaischen \u2013 Rast"}, {MASHSTEP_TYPE, MASHSTEP_INFUSION}, {MASHSTEP_STEP_TEMP, 122}},
        1e-9);
    ExpectFields(Item(steps, 3), {{MASHSTEP_NAME, "Bare"}, {MASHSTEP_STEP_TEMP, 154}});
}

TEST_F(ProfileTablesXml, BeerXmlMashFileFillsAndSortsTheStepLists) {
    KData mashes = ImportBeerXml("mashs.xml", TABLE_MASH);
    ASSERT_EQ(mashes.GetItemCount(), 3);
    KData twoStep = Item(mashes, 0);
    // MASH_NUM_STEPS is compared with the nested list read below, so the count and the steps
    // themselves have to agree.
    ExpectFields(twoStep,
                 {{MASH_NAME, L"Two Step Br\u00fche"},
                  {MASH_GRAIN_TEMP, 71.96},
                  {MASH_TUN_TEMP, 71.96},
                  {MASH_SPARGE_TEMP, 168.08},
                  {MASH_TUN_WEIGHT, 70.55},
                  {MASH_PH, 5.4},
                  {MASH_TUN_SPECIFIC_HEAT, 0.12},
                  {MASH_EQUIP_ADJUST, 1},
                  {MASH_NOTES, "Rest, then raise."},
                  {MASH_BIAB_CONVERTED, 0},
                  {MASH_NUM_STEPS, 3}},
                 0.005);
    const std::vector<KData> steps = Steps(twoStep);
    ASSERT_EQ(steps.size(), 3u);
    // Temperature decides the order of the steps: the protein rest is the coolest and the mash out
    // the hottest. An infusion of 8 l is 270.51 fl oz.
    ExpectFields(steps[0], {{MASHSTEP_NAME, "Protein"}, {MASHSTEP_INFUSE_AMOUNT, 270.51}}, 0.005);
    ExpectFields(steps[1], {{MASHSTEP_NAME, "Saccharification"}});
    ExpectFields(steps[2], {{MASHSTEP_NAME, "Mash Out"}});

    // A mash without steps is valid and gives a count of 0, not an error.
    ExpectFields(Item(mashes, 1),
                 {{MASH_NAME, "No Steps"}, {MASH_GRAIN_TEMP, 68}, {MASH_EQUIP_ADJUST, 0}, {MASH_NUM_STEPS, 0}}, 1e-9);
    ExpectFields(Item(mashes, 2), {{MASH_EQUIP_ADJUST, 0}, {MASH_NUM_STEPS, 0}, {MASH_GRAIN_TEMP, 72}});
}

TEST_F(ProfileTablesXml, BeerXmlEquipmentFileConvertsTheEvaporationRate) {
    KData kit = ImportBeerXml("equipments.xml", TABLE_EQUIPMENT);
    ASSERT_EQ(kit.GetItemCount(), 2);
    // The evaporation rate is a percentage of the boil size per hour, while the record holds a
    // volume per hour: 9 % of 896.07 is 80.65. The converted marker is set as well, so that later
    // loads leave the number alone.
    ExpectFields(Item(kit, 0),
                 {{EQUIP_NAME, L"Brau Kessel \u2013 30 l"},
                  {EQUIP_BOIL_SIZE, 896.07},
                  {EQUIP_BATCH_SIZE, 676.28},
                  {EQUIP_TUN_VOLUME, 1014.41},
                  {EQUIP_TUN_WEIGHT, 70.55},
                  {EQUIP_TRUB_CHILLER_LOSS, 33.81},
                  {EQUIP_LAUTER_DEADSPACE, 16.91},
                  {EQUIP_TOP_UP_KETTLE, 67.63},
                  {EQUIP_BOIL_OFF_PER_HOUR, 80.65},
                  {EQUIP_BOIL_OFF_IS_RATE, 1},
                  {EQUIP_BOIL_OFF_CONVERTED, BOIL_OFF_CONVERTED},
                  {EQUIP_HOP_UTILIZATION, 90},
                  {EQUIP_TUN_SPECIFIC_HEAT, 0.12},
                  {EQUIP_CALC_BOIL_VOLUME, 1},
                  {EQUIP_NOTES, "Electric kettle."}},
                 0.005);
    // A loss of 64 over a boil of 90 minutes is restated per hour as 64 * 60 / 90, about 42.67.
    ExpectFields(Item(kit, 1),
                 {{EQUIP_NAME, "Stove Top"},
                  {EQUIP_CALC_BOIL_VOLUME, 0},
                  {EQUIP_BOIL_OFF_PER_HOUR, 64 * 60 / 90.0},
                  {EQUIP_BOIL_OFF_IS_RATE, 1}},
                 1e-9);
}

// Every table on its own: RecordTablesTest.cpp.
TEST_F(ProfileTablesXml, NativeSaveAndReloadKeepsEveryStoredFieldOfAProfileAndItsSteps) {
    constexpr int64_t kMidnight = 1699920000;
    KData mash = AddToTable(TABLE_MASH);
    FillEveryStoredField(mash, kMidnight);
    KData first = AddStep(mash, MASHSTEP_INFUSION, 122);
    FillEveryStoredField(first, kMidnight);
    KData second = AddStep(mash, MASHSTEP_INFUSION, 154);
    FillEveryStoredField(second, kMidnight);
    // Reloading sorts by temperature and the steps are compared by index below. The value is
    // therefore set after the filling, which writes the stored fields, to keep this step behind
    // the first.
    second.SetDouble(MASHSTEP_STEP_TEMP, 160);

    KData list = TableList(TABLE_MASH);
    KData reloaded = SaveAndReload(list);
    ASSERT_EQ(reloaded.GetItemCount(), 1);
    // The records made above still serve as the expected values, because reloading builds new
    // records and leaves these untouched.
    ExpectSameStoredFields(mash, Item(reloaded, 0));
    const std::vector<KData> steps = Steps(Item(reloaded, 0));
    ASSERT_EQ(steps.size(), 2u);
    ExpectSameStoredFields(first, steps[0]);
    ExpectSameStoredFields(second, steps[1]);
}

TEST_F(ProfileTablesXml, StoredStepsComeBackInOrderOfTemperature) {
    KData mash = AddToTable(TABLE_MASH);
    const char* names[] = {"Sacch", "Protein", "Out", "Sacch 2"};
    // Two steps share 154 on purpose. Equal temperatures must keep the order they were given, so
    // Sacch stays ahead of Sacch 2.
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
    // The upgrade turns the temperature step of a BIAB mash into an infusion, so this flag and the
    // step type below are the conditions it needs.
    mash.SetInt(MASH_BIAB, 1);
    AddStep(mash, MASHSTEP_TEMPERATURE, 150);
    KData equipment = AddToTable(TABLE_EQUIPMENT);
    // With the rate flag at 0 the 96 is the loss over the whole boil of 90 minutes.
    equipment.SetInt(EQUIP_BOIL_OFF_IS_RATE, 0);
    equipment.SetDouble(EQUIP_BOIL_OFF_PER_HOUR, 96);
    equipment.SetDouble(EQUIP_BOIL_TIME, 90);

    // Files written before the marker fields existed.
    wxString oldMash = WriteItems(TableList(TABLE_MASH));
    wxString oldEquipment = WriteItems(TableList(TABLE_EQUIPMENT));
    // Replace returns the number of replacements. Requiring exactly 1 proves that the marker was
    // really written and is now gone; otherwise the test would read a current file and the upgrade
    // would never run.
    EXPECT_EQ(oldMash.Replace("<F_MH_BIAB_CONVERTED>1</F_MH_BIAB_CONVERTED>\n", ""), 1u);
    EXPECT_EQ(oldEquipment.Replace("<F_EQ_BOIL_OFF_CONVERTED>1</F_EQ_BOIL_OFF_CONVERTED>\n", ""), 1u);

    KData mashes = ReadItems(oldMash, TABLE_MASH);
    KData upgraded = Item(mashes, 0);
    EXPECT_EQ(Steps(upgraded)[0].GetInt(MASHSTEP_TYPE), MASHSTEP_INFUSION);
    KData kit = ReadItems(oldEquipment, TABLE_EQUIPMENT);
    KData converted = Item(kit, 0);
    // 96 over 90 minutes is 96 * 60 / 90 = 64 per hour.
    EXPECT_DOUBLE_EQ(converted.GetDouble(EQUIP_BOIL_OFF_PER_HOUR), 64);
    EXPECT_EQ(converted.GetInt(EQUIP_BOIL_OFF_IS_RATE), 1);

    // Saved once, they are read as they stand.
    Steps(upgraded)[0].SetInt(MASHSTEP_TYPE, MASHSTEP_TEMPERATURE);
    // The step was set back to the type that the upgrade changes, so it survives the reload only
    // if the saved marker is respected.
    EXPECT_EQ(Steps(Item(SaveAndReload(mashes), 0))[0].GetInt(MASHSTEP_TYPE), MASHSTEP_TEMPERATURE);
    KData again = Item(SaveAndReload(kit), 0);
    // A second conversion would give 64 * 60 / 90, about 42.67. The total for the boil is worked
    // out from the rate: 64 * 90 / 60 = 96.
    EXPECT_DOUBLE_EQ(again.GetDouble(EQUIP_BOIL_OFF_PER_HOUR), 64);
    EXPECT_DOUBLE_EQ(again.GetDouble(EQUIP_BOIL_OFF), 96);
}
