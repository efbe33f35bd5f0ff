/*
 * Checks the ageing profile table: its schema, defaults, temperature display and checks, tip text,
 * graph and the upgrade of profiles from older files. The fixture defines only this table and
 * offers a profile whose temperatures all differ, so a swapped field shows up in a result.
 * Temperatures are stored in Fahrenheit and converted for display. Saving and loading work
 * together through the AGE_END_TEMPS_SET marker: the save hook sets it, and the load hook fills in
 * end temperatures only for records that lack it.
 */
#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYValidation.h"
#include "Zymora2/records/ZYAge.h"
#include "support/RecordChecks.h"
#include "support/RecordUnitFixture.h"

namespace {

class AgeTest : public RecordUnitFixture {
protected:
    // The table has to be defined before its schema can be looked up.
    AgeTest() {
        Define({DefineAgeTable});
        schema = db.FindSchema(TABLE_AGE);
    }

    const KSchema* schema = nullptr;

    // A profile of distinct temperatures and days, so that every point of its
    // graph tells where it came from.
    KData Profile(int type) {
        // The marker is not set here, so a profile starts with AGE_END_TEMPS_SET at 0, as the save
        // test below relies on.
        KData age = AddToTable(TABLE_AGE);
        age.SetInt(AGE_TYPE, type);
        const struct {
            int field;
            double value;
        } values[] = {{AGE_PRIMARY_DAYS, 14},   {AGE_PRIMARY_TEMP, 66},      {AGE_PRIMARY_END_TEMP, 68},
                      {AGE_SECONDARY_DAYS, 10}, {AGE_SECONDARY_TEMP, 64},    {AGE_SECONDARY_END_TEMP, 60},
                      {AGE_TERTIARY_DAYS, 7},   {AGE_TERTIARY_TEMP, 55},     {AGE_TERTIARY_END_TEMP, 50},
                      {AGE_AGEING_DAYS, 30},    {AGE_AGEING_START_TEMP, 40}, {AGE_AGEING_END_TEMP, 34}};
        for (const auto& v : values)
            age.SetDouble(v.field, v.value);
        return age;
    }

    // The table as a file of an older version: no element for the marker.
    KData ReadAsAnOlderVersionWroteIt(const KData& list) {
        wxString xml = WriteItems(list);
        // The replacement count must equal the number of records. This proves that each one was
        // written with the marker at 1 and has now lost it; if the element were spelled
        // differently, nothing would be removed and the upgrade would go untested.
        EXPECT_EQ(xml.Replace("<F_AG_END_TEMPS_SET>1</F_AG_END_TEMPS_SET>\n", ""),
                  static_cast<size_t>(list.GetItemCount()));
        return ReadItems(xml, TABLE_AGE);
    }
};

}  // namespace

// Names, field counts and forms of every table: RecordTablesTest.cpp.
TEST_F(AgeTest, DefinitionSetsTheHooksAndMapsTheNameColumns) {
    ASSERT_NE(schema, nullptr);
    EXPECT_EQ(schema->iconId, TABLE_AGE);
    EXPECT_EQ(schema->tipField, COL_TIP_TEXT);
    // The two hooks depend on each other: without the mark made before saving, the hook after
    // loading would overwrite end temperatures the user had entered.
    EXPECT_EQ(schema->afterLoad, UpgradeAgeEndTemps);
    EXPECT_EQ(schema->beforeSave, MarkAgeEndTemps);
    // The shared name columns must resolve to the very same field object as AGE_NAME, not to
    // copies of it.
    for (int column : {COL_ING_NAME, COL_LONG_NAME})
        EXPECT_EQ(schema->FindFieldOrNull(column), schema->FindFieldOrNull(AGE_NAME)) << column;
}

TEST_F(AgeTest, FormsColumnsAndMatchKeyListTheirFieldsInOrder) {
    // Both forms share this list. The default columns leave out 8494 and 8543, and the match
    // fields leave out 7317 as well.
    const std::vector<int> formFields = {7306, 7307, 7308, 7309, 7310, 7311, 7312, 7313, 7314,
                                         7315, 7316, 8485, 8486, 8487, 8494, 8543, 7317};
    EXPECT_EQ(FormFields(*schema, FORM_AGE_PROFILE), formFields);
    EXPECT_EQ(FormFields(*schema, FORM_AGE_PICK), formFields);
    EXPECT_EQ(DefaultColumns(*schema), (std::vector<int>{7306, 7307, 7308, 7309, 7310, 7311, 7312, 7313, 7314, 7315,
                                                         7316, 8485, 8486, 8487, 7317}));
    EXPECT_EQ(schema->GetMatchFields(),
              (std::vector<int>{7306, 7307, 7308, 7309, 7310, 7311, 7312, 7313, 7314, 7315, 7316, 8485, 8486, 8487}));
    // Weights pair with the match fields by position, so the two lists must keep the same length
    // and order. The first four add up to exactly the threshold: 256000 + 128000 + 64000 + 32000 =
    // 480000.
    EXPECT_EQ(schema->GetMatchWeights(), (std::vector<int>{256000, 128000, 64000, 32000, 16000, 8000, 2000, 1000, 1000,
                                                           1000, 1000, 1000, 1000, 1000}));
    EXPECT_EQ(schema->matchThreshold, 480000);
}

TEST_F(AgeTest, NewProfileHasTwoStagesAtSixtyFiveDegrees) {
    KData age = NewRecord(TABLE_AGE);
    EXPECT_EQ(age.GetText(AGE_NAME), "New Aging Profile");
    EXPECT_EQ(age.GetInt(AGE_TYPE), AGETYPE_SECONDARY);
    EXPECT_EQ(FieldText(age, AGE_TYPE), "Two Stages");
    for (int temperature : {AGE_PRIMARY_TEMP, AGE_PRIMARY_END_TEMP, AGE_SECONDARY_TEMP, AGE_SECONDARY_END_TEMP,
                            AGE_TERTIARY_TEMP, AGE_TERTIARY_END_TEMP, AGE_AGEING_START_TEMP, AGE_AGEING_END_TEMP})
        EXPECT_EQ(age.GetDouble(temperature), 65) << temperature;
    EXPECT_EQ(FieldText(age, AGE_PRIMARY_DAYS, KFMT_UNITS), "10.00 days");
    EXPECT_EQ(age.GetDouble(AGE_SECONDARY_DAYS), 10);
    EXPECT_EQ(age.GetDouble(AGE_TERTIARY_DAYS), 7);
    EXPECT_EQ(age.GetDouble(AGE_AGEING_DAYS), 7);
    EXPECT_EQ(age.GetInt(AGE_END_TEMPS_SET), 0);
    EXPECT_EQ(age.GetText(AGE_NOTES), "");
}

TEST_F(AgeTest, TemperaturesShowInTheUsersUnitAndAreChecked) {
    KData age = NewRecord(TABLE_AGE);
    EXPECT_EQ(FieldText(age, AGE_PRIMARY_TEMP, KFMT_UNITS), "65.0 F");
    EXPECT_EQ(ExportText(age, "display_tertiary_end_temp"), "65.0 F");
    // Changes the display alone: 65 F shows as (65 - 32) / 1.8 = 18.3 C.
    options.SetInt(OPT_UNIT_TEMPERATURE, UNIT_C);
    EXPECT_EQ(FieldText(age, AGE_AGEING_END_TEMP, KFMT_UNITS), "18.3 C");
    EXPECT_EQ(ExportText(age, "display_age_end_temp"), "18.3 C");

    // The unit option is still Celsius, yet the checks judge the stored Fahrenheit value: 31 warns
    // as below freezing, which 31 C would not.
    const struct {
        double fahrenheit;
        int status;
        int message;
    } cases[] = {{0, VALIDATION_ERROR, MSG_TEMPERATURE_NOT_ABOVE_ZERO},
                 {31, VALIDATION_WARNING, MSG_TEMPERATURE_BELOW_FREEZING},
                 {65, VALIDATION_OK, MSG_VALID}};
    for (int field : {AGE_PRIMARY_TEMP, AGE_PRIMARY_END_TEMP, AGE_SECONDARY_TEMP, AGE_SECONDARY_END_TEMP,
                      AGE_TERTIARY_TEMP, AGE_TERTIARY_END_TEMP, AGE_AGEING_START_TEMP, AGE_AGEING_END_TEMP})
        for (const auto& c : cases) {
            age.SetDouble(field, c.fahrenheit);
            int message = 0;
            EXPECT_EQ(age.GetFieldIcon(field, message), c.status) << field << " " << c.fahrenheit;
            EXPECT_EQ(message, c.message) << field << " " << c.fahrenheit;
        }
}

TEST_F(AgeTest, TipIsNameAndStageCountThenTheNotes) {
    KData age = NewRecord(TABLE_AGE);
    age.SetText(AGE_NAME, "Lager");
    age.SetInt(AGE_TYPE, AGETYPE_TERTIARY);
    // The line break after the stage count is there even when the notes are empty.
    EXPECT_EQ(age.GetText(COL_TIP_TEXT), "Lager (Three Stages)\n");
    age.SetText(AGE_NOTES, "Cold and slow.");
    EXPECT_EQ(age.GetText(COL_TIP_TEXT), "Lager (Three Stages)\nCold and slow.");
}

TEST_F(AgeTest, GraphJoinsTheStagesThatApplyAndThenTheAgeingPeriod) {
    using Points = std::vector<double>;
    // Each stage adds two points, its start and its end, and the next stage begins on the day the
    // last one ended, which draws a vertical step. With two stages the days run 14, 14 + 10 = 24
    // and 24 + 30 = 54. Unused stages are skipped, and the ageing period comes last.
    const struct {
        int type;
        Points days;
        Points temperatures;
    } cases[] = {
        {AGETYPE_PRIMARY, {0, 14, 14, 44}, {66, 68, 40, 34}},
        {AGETYPE_SECONDARY, {0, 14, 14, 24, 24, 54}, {66, 68, 64, 60, 40, 34}},
        {AGETYPE_TERTIARY, {0, 14, 14, 24, 24, 31, 31, 61}, {66, 68, 64, 60, 55, 50, 40, 34}},
        {7, {0, 14, 14, 24, 24, 31, 31, 61}, {66, 68, 64, 60, 55, 50, 40, 34}},  // as three stages
        {-1, {0, 14, 14, 44}, {66, 68, 40, 34}},
    };
    for (const auto& c : cases) {
        const KData age = Profile(c.type);
        const AgeGraph graph = BuildAgeGraph(age);
        EXPECT_EQ(graph.days, c.days) << c.type;
        EXPECT_EQ(graph.temperatures, c.temperatures) << c.type;
        EXPECT_EQ(graph.colors, KArrayColor(c.days.size(), 0xAAEEFF)) << c.type;
        // Types outside 0 to 2 are held to that range before counting, so 7 counts three stages
        // and -1 counts one, in line with the graph.
        EXPECT_EQ(AgeStageCount(age), std::min(std::max(c.type, 0), 2) + 1) << c.type;
    }
    const AgeGraph graph = BuildAgeGraph(Profile(AGETYPE_PRIMARY));
    EXPECT_EQ(graph.title, "Fermentation Temperature");
    EXPECT_EQ(graph.dayUnits, "days");
    EXPECT_EQ(graph.temperatureUnits, "F");
}

TEST_F(AgeTest, GraphIsInTheDisplayedTemperatureUnitAndDrawsNegativeDays) {
    options.SetInt(OPT_UNIT_TEMPERATURE, UNIT_C);
    KData age = Profile(AGETYPE_PRIMARY);
    // A negative length is not held at 0: the ageing period starts on day 14 and ends on day 14 -
    // 4 = 10, so the line runs backwards.
    age.SetDouble(AGE_AGEING_DAYS, -4);
    const AgeGraph graph = BuildAgeGraph(age);
    EXPECT_EQ(graph.temperatureUnits, "C");
    ASSERT_EQ(graph.temperatures.size(), 4u);
    EXPECT_NEAR(graph.temperatures[0], 18.889, 0.001);
    EXPECT_NEAR(graph.temperatures[3], 1.111, 0.001);
    EXPECT_EQ(graph.days.back(), 10);
}

TEST_F(AgeTest, AProfileFromAnOlderFileTakesItsEndTemperaturesFromItsStartsOnce) {
    // The list is a view of the table, so the two profiles added after this line are in it when it
    // is written.
    KData list = TableList(TABLE_AGE);
    Profile(AGETYPE_TERTIARY);
    AddToTable(TABLE_AGE).SetDouble(AGE_AGEING_END_TEMP, 50);  // the rest at their defaults

    KData read = ReadAsAnOlderVersionWroteIt(list);
    ASSERT_EQ(read.GetItemCount(), 2);
    KData upgraded = Item(read, 0);
    EXPECT_EQ(upgraded.GetInt(AGE_END_TEMPS_SET), 1);
    // The profile was written with end temperatures of 68, 60 and 50. Without the marker they are
    // replaced by the starts 66, 64 and 55, so these stages become level.
    EXPECT_EQ(upgraded.GetDouble(AGE_PRIMARY_END_TEMP), 66);
    EXPECT_EQ(upgraded.GetDouble(AGE_SECONDARY_END_TEMP), 64);
    EXPECT_EQ(upgraded.GetDouble(AGE_TERTIARY_END_TEMP), 55);
    EXPECT_EQ(upgraded.GetDouble(AGE_AGEING_END_TEMP), 34) << "the ageing period keeps its own";
    EXPECT_EQ(Item(read, 1).GetDouble(AGE_AGEING_END_TEMP), 50);

    // Edited and saved once, the end temperatures are the user's.
    upgraded.SetDouble(AGE_PRIMARY_END_TEMP, 70);
    // The upgraded record now carries the marker, so this second load leaves it alone. Were the
    // marker lost on the way, the 70 would fall back to the start of 66.
    KData again = Item(SaveAndReload(read), 0);
    EXPECT_EQ(again.GetDouble(AGE_PRIMARY_END_TEMP), 70);
    EXPECT_EQ(again.GetDouble(AGE_SECONDARY_END_TEMP), 64);
}

TEST_F(AgeTest, EndTemperaturesMadeInTheProgramSurviveASaveWhateverTheStarts) {
    KData list = TableList(TABLE_AGE);
    KData age = Profile(AGETYPE_TERTIARY);
    EXPECT_EQ(age.GetInt(AGE_END_TEMPS_SET), 0) << "a new profile is marked when it is written";
    age.SetDouble(AGE_PRIMARY_TEMP, 62);  // a start changed alone
    // Saving sets the marker, so loading keeps the ends. An unmarked record would come back with
    // 62, the changed start, in place of the 68 expected below.
    KData reloaded = Item(SaveAndReload(list), 0);
    EXPECT_EQ(reloaded.GetDouble(AGE_PRIMARY_TEMP), 62);
    EXPECT_EQ(reloaded.GetDouble(AGE_PRIMARY_END_TEMP), 68);
    EXPECT_EQ(reloaded.GetDouble(AGE_SECONDARY_END_TEMP), 60);
    EXPECT_EQ(reloaded.GetDouble(AGE_TERTIARY_END_TEMP), 50);
    EXPECT_EQ(reloaded.GetInt(AGE_END_TEMPS_SET), 1);
}
