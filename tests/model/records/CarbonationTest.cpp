/*
 * Checks the carbonation table: its schema, the defaults of a new profile, how values are shown
 * and exported, the temperature check and the tip. The fixture defines the table first and then
 * looks up its schema, which the first test examines directly. The other tests create their own
 * profiles, so a value set in one doesn't reach another. Temperatures are stored in Fahrenheit
 * whatever unit is displayed.
 */
#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYValidation.h"
#include "Zymora2/records/ZYCarb.h"
#include "support/RecordChecks.h"
#include "support/RecordUnitFixture.h"

namespace {

class CarbonationTest : public RecordUnitFixture {
protected:
    // The table has to be defined before the lookup; in the other order there would be no schema
    // to find.
    CarbonationTest() {
        Define({DefineCarbonationTable});
        schema = db.FindSchema(TABLE_CARBONATION);
    }

    const KSchema* schema = nullptr;
};

}  // namespace

// Names, field counts and forms of every table: RecordTablesTest.cpp.
TEST_F(CarbonationTest, DefinitionSetsTheHooksMapsTheNameAndListsFieldsInOrder) {
    // An assertion that ends the test, because the lines below dereference the pointer.
    ASSERT_NE(schema, nullptr);
    EXPECT_EQ(schema->iconId, TABLE_CARBONATION);
    EXPECT_EQ(schema->tipField, COL_TIP_TEXT);
    EXPECT_EQ(schema->tagHandler, nullptr);
    EXPECT_EQ(schema->afterLoad, nullptr);
    EXPECT_EQ(schema->beforeSave, nullptr);
    // Compares field pointers, so both shared columns must lead to the very same field as the
    // name, not to a copy with equal content.
    for (int column : {COL_ING_NAME, COL_LONG_NAME})
        EXPECT_EQ(schema->FindFieldOrNull(column), schema->FindFieldOrNull(CARB_NAME)) << column;

    const std::vector<int> formFields = {7295, 7296, 7297, 7298, 7299, 7300, 8543};
    EXPECT_EQ(FormFields(*schema, FORM_CARBONATION_PROFILE), formFields);
    EXPECT_EQ(FormFields(*schema, FORM_CARBONATION_PICK), formFields);
    EXPECT_EQ(DefaultColumns(*schema), (std::vector<int>{7295, 7296, 7297, 7298, 7299, 7300}));
    // The match order is not the form order: 7297 comes before 7296 and so takes the second
    // largest weight. Fields and weights pair up by position, so a change to one list needs the
    // same change in the other.
    EXPECT_EQ(schema->GetMatchFields(), (std::vector<int>{7295, 7297, 7296, 7298, 7299, 7300}));
    EXPECT_EQ(schema->GetMatchWeights(), (std::vector<int>{256000, 128000, 64000, 32000, 16000, 8000}));
    // This is the sum of the two largest weights, 256000 + 128000. The six weights add up to
    // 504000, so without the second one the rest reach 376000 and stay below it.
    EXPECT_EQ(schema->matchThreshold, 384000);
}

TEST_F(CarbonationTest, NewProfilePrimesWithTheReferenceSugarAtSeventyDegrees) {
    KData profile = NewRecord(TABLE_CARBONATION);
    EXPECT_EQ(profile.GetText(CARB_NAME), "New Carbonation Profile");
    EXPECT_EQ(profile.GetInt(CARB_TYPE), CARBTYPE_PRIMING);
    EXPECT_EQ(FieldText(profile, CARB_TYPE), "Bottle Priming");
    EXPECT_EQ(profile.GetText(CARB_PRIMER_NAME), "Corn Sugar");
    EXPECT_EQ(FieldText(profile, CARB_RATE, KFMT_UNITS), "100.00 %");
    EXPECT_EQ(FieldText(profile, CARB_TEMPERATURE, KFMT_UNITS), "70.0 F");
    // Changes the display alone: (70 - 32) x 5 / 9 = 21.1 C, while the stored value read below is
    // still 70.
    options.SetInt(OPT_UNIT_TEMPERATURE, UNIT_C);
    EXPECT_EQ(FieldText(profile, CARB_TEMPERATURE, KFMT_UNITS), "21.1 C");
    EXPECT_DOUBLE_EQ(profile.GetDouble(CARB_TEMPERATURE), 70);
}

TEST_F(CarbonationTest, TemplatesShowTemperatureAndCarbRateWithTheirUnits) {
    KData profile = NewRecord(TABLE_CARBONATION);
    profile.SetDouble(CARB_RATE, 91);
    EXPECT_EQ(ExportText(profile, "temperature"), "70.0 F");
    EXPECT_EQ(ExportText(profile, "carb_rate"), "91.00 %");
    EXPECT_EQ(ExportText(profile, "primer_name"), "Corn Sugar");
}

TEST_F(CarbonationTest, TemperatureIsChecked) {
    KData profile = NewRecord(TABLE_CARBONATION);
    // One value for each outcome: below zero is an error, just under freezing a warning, and 38 F
    // passes. The exact limits between them are not pinned down here.
    const struct {
        double fahrenheit;
        int status;
    } cases[] = {{-3, VALIDATION_ERROR}, {30, VALIDATION_WARNING}, {38, VALIDATION_OK}};
    for (const auto& c : cases) {
        profile.SetDouble(CARB_TEMPERATURE, c.fahrenheit);
        int message = 0;
        EXPECT_EQ(profile.GetFieldIcon(CARB_TEMPERATURE, message), c.status) << c.fahrenheit;
    }
}

TEST_F(CarbonationTest, TipIsNameAndTypeThenTheNotes) {
    KData profile = NewRecord(TABLE_CARBONATION);
    profile.SetText(CARB_NAME, "Keg");
    profile.SetInt(CARB_TYPE, CARBTYPE_FORCED);
    profile.SetText(CARB_NOTES, "Set and forget for a week.");
    // The type's own text is "Forced (Keg)", which is why the brackets are nested. A line break
    // separates the heading from the notes.
    EXPECT_EQ(profile.GetText(COL_TIP_TEXT), "Keg (Forced (Keg))\nSet and forget for a week.");
}
