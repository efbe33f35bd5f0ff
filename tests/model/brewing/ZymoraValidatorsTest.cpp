/*
 * Checks the validators that grade a record's field as OK, warning or error and hand back a
 * message id. The tests run on small schemas built here, with the field ids the checks look up,
 * instead of the full document. Simple validators read one field of the Values record; the date
 * check compares two fields of a note; the style checks follow a recipe's link to a style and
 * compare a figure with a pair of limits stored there. Status and message are tested separately,
 * since neither follows from the other.
 */
#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "Zymora2/brewing/Zymora.h"
#include "Zymora2/common/ZYValidation.h"
#include "Zymora2/recipe/ZYStyleChecks.h"
#include "Zymora2/records/ZYNotes.h"
#include "support/FakeResources.h"
#include "support/RecordUnitFixture.h"
#include "support/RecordingErrorSink.h"

namespace {

constexpr int kTable = 9500;
// One field each of type double, int and text, so that a validator can be given a field of the
// wrong type.
enum Field : int { Value = 9501, Count = 9502, Label = 9503 };

// The Style and Recipe fields the style checks read; the Notes fields are the table's own.
constexpr int kNotesTable = 7391;
constexpr int kStyleTable = 7428;
constexpr int kRecipeTable = 7372;
enum RecipeField : int {
    StyleLink = 7185,
    Carbonation = 7194,
    Ibu = 7258,
    Color = 7260,
    Og = 7180,
    Fg = 7181,
    Abv = 7213
};

// Builds the four schemas under the ids the tests use. Each schema is tied to the database through
// its constructor, and records are later created by table id alone.
void DefineTables(KDb* db) {
    auto* values = new KSchema(db, kTable, "Values");
    values->AddDouble(Value, "value", 0, 0);
    values->AddInt(Count, "count", 0, 0);
    values->AddText(Label, "label", 20);

    auto* notes = new KSchema(db, kNotesTable, "Notes");
    notes->AddInt(NOTE_TYPE, "type", 0, 0);
    notes->AddDate(NOTE_START_DATE, "start_date", 0, 0);
    notes->AddDate(NOTE_END_DATE, "end_date", 0, 0);

    // The style schema must exist before the recipe schema, because the link field below is given
    // a pointer to it.
    auto* style = new KSchema(db, kStyleTable, "Style");
    // Twelve fields in six pairs, lower limit first: original gravity 7057 and 7058, final gravity
    // 7059 and 7060, IBU 7061 and 7062, carbonation 7063 and 7064, colour 7065 and 7066, alcohol
    // 7067 and 7068.
    for (int id = 7057; id <= 7068; ++id)
        style->AddDouble(id, wxString::Format("range%d", id), 0, 0);
    auto* recipe = new KSchema(db, kRecipeTable, "Recipe");
    // No name is passed for the link, unlike the other fields; it comes from the resource row set
    // in the fixture's constructor.
    recipe->AddLink(StyleLink, style, 0);
    for (int id : {Carbonation, Ibu, Color, Og, Fg, Abv})
        recipe->AddDouble(id, wxString::Format("figure%d", id), 0, 0);
}

struct Expect {
    double value;
    int status;
    int message;
};

// Fixture with the test schemas defined and one empty Values record ready for the single-field
// validators.
class ValidatorTest : public RecordUnitFixture {
protected:
    ValidatorTest() {
        // The order matters: the link's name has to be in the resources before the schemas are
        // defined, and the schemas have to exist before a record can be created.
        resources_.Set(StyleLink, K_RES_NAME, "style");
        Define({DefineTables});
        record = NewRecord(kTable);
    }

    void Check(KIconFn validator, const std::vector<Expect>& cases) {
        for (const Expect& c : cases) {
            record.SetDouble(Value, c.value);
            int message = 0;
            EXPECT_EQ(validator(record, Value, message), c.status) << c.value;
            EXPECT_EQ(message, c.message) << c.value;
        }
    }

    FakeResources resources_;  // the link field's name
    // Declared in the derived class, so it is destroyed before the base fixture and the database
    // it belongs to.
    KData record;
};

}  // namespace

// Each validator at its limits, errors tested before warnings.
TEST_F(ValidatorTest, ValuesAtTheLimitsOfEachValidator) {
    // Several limits have a small tolerance: 212.01 is still fine while 212.02 warns, and a volume
    // of -0.01 passes while -0.011 fails. The message alone is not enough to tell the grade: Brix
    // 60 and 60.01 share one message but differ in status, and a percent error carries MSG_VALID.
    const struct {
        const char* validator;
        KIconFn check;
        double value;
        int status;
        int message;
    } cases[] = {
        {"gravity", Zymora::CheckGravity, 1.160, VALIDATION_WARNING, MSG_GRAVITY_VERY_HIGH},
        {"gravity", Zymora::CheckGravity, 1.201, VALIDATION_ERROR, MSG_GRAVITY_TOO_HIGH},
        {"gravity", Zymora::CheckGravity, 0.95, VALIDATION_WARNING, MSG_GRAVITY_BELOW_WATER},
        {"gravity", Zymora::CheckGravity, 0.89, VALIDATION_ERROR, MSG_GRAVITY_TOO_LOW},
        {"gravity", Zymora::CheckGravity, 1.15, VALIDATION_OK, MSG_VALID},
        {"gravity", Zymora::CheckGravity, 1.0, VALIDATION_OK, MSG_VALID},
        {"temperature", Zymora::CheckTemperature, 212.01, VALIDATION_OK, MSG_VALID},
        {"temperature", Zymora::CheckTemperature, 212.02, VALIDATION_WARNING, MSG_TEMPERATURE_ABOVE_BOILING},
        {"temperature", Zymora::CheckTemperature, 220, VALIDATION_WARNING, MSG_TEMPERATURE_ABOVE_BOILING},
        {"temperature", Zymora::CheckTemperature, 220.5, VALIDATION_ERROR, MSG_TEMPERATURE_TOO_HIGH},
        {"temperature", Zymora::CheckTemperature, 0, VALIDATION_ERROR, MSG_TEMPERATURE_NOT_ABOVE_ZERO},
        {"temperature", Zymora::CheckTemperature, -40, VALIDATION_ERROR, MSG_TEMPERATURE_NOT_ABOVE_ZERO},
        {"temperature", Zymora::CheckTemperature, 0.5, VALIDATION_WARNING, MSG_TEMPERATURE_BELOW_FREEZING},
        {"temperature", Zymora::CheckTemperature, 31.9, VALIDATION_WARNING, MSG_TEMPERATURE_BELOW_FREEZING},
        {"temperature", Zymora::CheckTemperature, 32, VALIDATION_OK, MSG_VALID},
        {"temperature", Zymora::CheckTemperature, 154, VALIDATION_OK, MSG_VALID},
        {"calibration", Zymora::CheckCalibrationTemp, 40, VALIDATION_ERROR, MSG_CALIBRATION_TEMP_OUT_OF_RANGE},
        {"calibration", Zymora::CheckCalibrationTemp, 90.5, VALIDATION_ERROR, MSG_CALIBRATION_TEMP_OUT_OF_RANGE},
        {"calibration", Zymora::CheckCalibrationTemp, 49, VALIDATION_WARNING, MSG_CALIBRATION_TEMP_UNUSUAL},
        {"calibration", Zymora::CheckCalibrationTemp, 85, VALIDATION_WARNING, MSG_CALIBRATION_TEMP_UNUSUAL},
        {"calibration", Zymora::CheckCalibrationTemp, 60, VALIDATION_OK, MSG_VALID},
        {"weight", Zymora::CheckWeight, -0.005, VALIDATION_OK, MSG_VALID},
        {"weight", Zymora::CheckWeight, -0.02, VALIDATION_ERROR, MSG_NEGATIVE_WEIGHT},
        {"weight", Zymora::CheckWeight, 1e6, VALIDATION_OK, MSG_VALID},
        {"weight", Zymora::CheckWeight, 0, VALIDATION_OK, MSG_VALID},
        {"volume", Zymora::CheckVolume, -0.01, VALIDATION_OK, MSG_VALID},
        {"volume", Zymora::CheckVolume, -0.011, VALIDATION_ERROR, MSG_NEGATIVE_VOLUME},
        {"volume", Zymora::CheckVolume, 640, VALIDATION_OK, MSG_VALID},
        {"specific heat", Zymora::CheckSpecificHeat, 0.8, VALIDATION_WARNING, MSG_SPECIFIC_HEAT_HIGH},
        {"specific heat", Zymora::CheckSpecificHeat, 1.2, VALIDATION_ERROR, MSG_SPECIFIC_HEAT_TOO_HIGH},
        {"specific heat", Zymora::CheckSpecificHeat, -0.02, VALIDATION_ERROR, MSG_NEGATIVE_SPECIFIC_HEAT},
        {"specific heat", Zymora::CheckSpecificHeat, 0.3, VALIDATION_OK, MSG_VALID},
        {"CO2 volumes", Zymora::CheckCarbVolumes, 0.9, VALIDATION_ERROR, MSG_CARBONATION_TOO_LOW},
        {"CO2 volumes", Zymora::CheckCarbVolumes, 1.5, VALIDATION_WARNING, MSG_CARBONATION_LOW},
        {"CO2 volumes", Zymora::CheckCarbVolumes, 3.0, VALIDATION_WARNING, MSG_CARBONATION_HIGH},
        {"CO2 volumes", Zymora::CheckCarbVolumes, 3.2, VALIDATION_ERROR, MSG_CARBONATION_TOO_HIGH},
        {"CO2 volumes", Zymora::CheckCarbVolumes, 2.4, VALIDATION_OK, MSG_VALID},
        {"pressure", Zymora::CheckPressure, 0.5, VALIDATION_ERROR, MSG_PRESSURE_TOO_LOW},
        {"pressure", Zymora::CheckPressure, 3, VALIDATION_WARNING, MSG_PRESSURE_LOW},
        {"pressure", Zymora::CheckPressure, 25, VALIDATION_WARNING, MSG_PRESSURE_HIGH},
        {"pressure", Zymora::CheckPressure, 45, VALIDATION_ERROR, MSG_PRESSURE_TOO_HIGH},
        {"pressure", Zymora::CheckPressure, 12, VALIDATION_OK, MSG_VALID},
        {"Brix", Zymora::CheckBrix, 60, VALIDATION_WARNING, MSG_BRIX_HIGH},
        {"Brix", Zymora::CheckBrix, 60.01, VALIDATION_ERROR, MSG_BRIX_HIGH},
        {"Brix", Zymora::CheckBrix, -0.0005, VALIDATION_OK, MSG_VALID},
        {"Brix", Zymora::CheckBrix, -0.002, VALIDATION_ERROR, MSG_NEGATIVE_BRIX},
        {"Brix", Zymora::CheckBrix, 33, VALIDATION_OK, MSG_VALID},
        {"percent", Zymora::CheckPercent, 100.01, VALIDATION_OK, MSG_VALID},
        {"percent", Zymora::CheckPercent, 100.02, VALIDATION_ERROR, MSG_VALID},
        {"percent", Zymora::CheckPercent, -1, VALIDATION_ERROR, MSG_VALID},
        {"percent", Zymora::CheckPercent, -0.0005, VALIDATION_OK, MSG_VALID},
        {"percent", Zymora::CheckPercent, 0, VALIDATION_OK, MSG_VALID},
        {"percent", Zymora::CheckPercent, 55.5, VALIDATION_OK, MSG_VALID},
        {"colour", Zymora::CheckColor, 0, VALIDATION_OK, MSG_VALID},
        {"colour", Zymora::CheckColor, -0.0009, VALIDATION_OK, MSG_VALID},
        {"colour", Zymora::CheckColor, -0.002, VALIDATION_ERROR, MSG_COLOR_NOT_POSITIVE},
        {"colour", Zymora::CheckColor, 3.5, VALIDATION_OK, MSG_VALID},
        {"calories", Zymora::CheckCalories, 0, VALIDATION_OK, MSG_VALID},
        {"calories", Zymora::CheckCalories, -0.002, VALIDATION_ERROR, MSG_CALORIES_NOT_POSITIVE},
        {"calories", Zymora::CheckCalories, 150, VALIDATION_OK, MSG_VALID},
        {"bitterness ratio", Zymora::CheckBitternessRatio, -0.5, VALIDATION_ERROR, MSG_BITTERNESS_RATIO_NOT_POSITIVE},
        {"bitterness ratio", Zymora::CheckBitternessRatio, 0.0005, VALIDATION_OK, MSG_VALID},
    };
    for (const auto& c : cases) {
        // All cases share one record, so the value must be written before each check.
        record.SetDouble(Value, c.value);
        int message = 0;
        EXPECT_EQ(c.check(record, Value, message), c.status) << c.validator << " " << c.value;
        EXPECT_EQ(message, c.message) << c.validator << " " << c.value;
    }
}

TEST_F(ValidatorTest, FieldsThatAreNotDoublesAreOkExceptForPercentAndBrix) {
    // -50 would be an error as a weight or a volume, so OK here shows that the field's type is
    // looked at before its value.
    record.SetInt(Count, -50);
    for (KIconFn validator :
         {Zymora::CheckWeight, Zymora::CheckVolume, Zymora::CheckColor, Zymora::CheckTemperature, Zymora::CheckGravity,
          Zymora::CheckCalibrationTemp, Zymora::CheckSpecificHeat, Zymora::CheckCarbVolumes, Zymora::CheckPressure,
          Zymora::CheckCalories, Zymora::CheckBitternessRatio}) {
        int message = 0;
        EXPECT_EQ(validator(record, Count, message), VALIDATION_OK);
        EXPECT_EQ(message, MSG_VALID);
    }
    // Must be in place before the calls below, which report asserts on purpose.
    ExpectReports reports;
    KData none;
    // These two treat an unreadable field as an error, both for a text field and for a record that
    // was never opened. The message stays MSG_VALID, so only the status tells.
    for (KIconFn validator : {Zymora::CheckPercent, Zymora::CheckBrix}) {
        int message = 0;
        EXPECT_EQ(validator(record, Label, message), VALIDATION_ERROR);
        EXPECT_EQ(validator(none, Value, message), VALIDATION_ERROR);
        EXPECT_EQ(message, MSG_VALID);
    }
    // Two validators with two bad calls each.
    EXPECT_EQ(reports.Asserts(), 4);
}

TEST_F(ValidatorTest, PeriodNotesMustNotEndBeforeTheyStart) {
    KData note = NewRecord(kNotesTable);
    note.SetDateSeconds(NOTE_START_DATE, 1700086400);  // a day after the end
    note.SetDateSeconds(NOTE_END_DATE, 1700000000);
    int message = 0;
    // The order of the dates counts for type 1 only; the same reversed dates pass as type 2
    // further down.
    note.SetInt(NOTE_TYPE, 1);
    // The fault is reported on whichever of the two date fields is checked.
    for (int field : {NOTE_START_DATE, NOTE_END_DATE}) {
        EXPECT_EQ(Zymora::CheckDateRange(note, field, message), VALIDATION_ERROR);
        EXPECT_EQ(message, MSG_DATES_REVERSED);
    }
    EXPECT_EQ(Zymora::CheckDateRange(note, NOTE_TYPE, message), VALIDATION_OK);  // not a date field
    note.SetInt(NOTE_TYPE, 2);
    EXPECT_EQ(Zymora::CheckDateRange(note, NOTE_START_DATE, message), VALIDATION_OK);
    // The loop left MSG_DATES_REVERSED in the variable, so this also shows that a passing check
    // resets the message.
    EXPECT_EQ(message, MSG_VALID);
    note.SetInt(NOTE_TYPE, 1);
    // Equal dates pass; only an end earlier than the start is an error.
    note.SetDateSeconds(NOTE_END_DATE, 1700086400);  // same day
    EXPECT_EQ(Zymora::CheckDateRange(note, NOTE_END_DATE, message), VALIDATION_OK);
    // This record is of the Values table, so the check has no dates to compare and lets it pass.
    EXPECT_EQ(Zymora::CheckDateRange(record, Value, message), VALIDATION_OK);  // not a note
}

// The margin is a twentieth of the sum of both limits, not of the distance between them: (10 + 30)
// / 20 = 2, where the distance would give 1.
TEST_F(ValidatorTest, StyleRangeWarnsWithinAMarginOfATwentiethAndErrsBeyond) {
    KData recipe = NewRecord(kRecipeTable);
    // A new recipe comes with a style already linked. The limits are written to that record,
    // because the check finds its range through the link.
    KData style(&db, recipe.GetInt(StyleLink));
    ASSERT_TRUE(style.IsValid());
    style.SetDouble(7061, 10);  // IBU 10 to 30: margin 2
    style.SetDouble(7062, 30);
    // The margin's ends belong to it: 32 and 8 still warn, 33 and 7.5 are errors. A value a hair
    // above the upper limit, 30.0005, counts as inside.
    const struct {
        double ibu;
        int status;
        int message;
    } cases[] = {
        {20, VALIDATION_OK, MSG_VALID},
        {30, VALIDATION_OK, MSG_VALID},
        {30.0005, VALIDATION_OK, MSG_VALID},
        {32, VALIDATION_WARNING, MSG_NEAR_STYLE_RANGE},
        {8, VALIDATION_WARNING, MSG_NEAR_STYLE_RANGE},
        {33, VALIDATION_ERROR, MSG_ABOVE_STYLE_RANGE},
        {7.5, VALIDATION_ERROR, MSG_BELOW_STYLE_RANGE},
    };
    for (const auto& c : cases) {
        recipe.SetDouble(Ibu, c.ibu);
        int message = 0;
        EXPECT_EQ(Zymora::CheckStyleIbu(recipe, Ibu, message), c.status) << c.ibu;
        EXPECT_EQ(message, c.message) << c.ibu;
    }
}

TEST_F(ValidatorTest, CarbonationAboveTheStyleButBelowTwoPointNineIsOnlyAWarning) {
    KData recipe = NewRecord(kRecipeTable);
    KData style(&db, recipe.GetInt(StyleLink));
    style.SetDouble(7063, 2.2);
    style.SetDouble(7064, 2.8);
    int message = 0;
    // (2.2 + 2.8) / 20 = 0.25, so warnings reach up to 3.05 and the special allowance is not
    // needed yet.
    recipe.SetDouble(Carbonation, 2.85);  // within the margin of 0.25 anyway
    EXPECT_EQ(Zymora::CheckStyleCarbonation(recipe, Carbonation, message), VALIDATION_WARNING);
    EXPECT_EQ(message, MSG_NEAR_STYLE_RANGE);
    style.SetDouble(7063, 1.5);
    style.SetDouble(7064, 2.1);
    // (1.5 + 2.1) / 20 = 0.18 puts the ordinary end of the warnings at 2.28. At 2.7 only the
    // allowance below 2.9 turns the error into a warning, and the message changes with it.
    recipe.SetDouble(Carbonation, 2.7);  // beyond the margin of 0.18
    EXPECT_EQ(Zymora::CheckStyleCarbonation(recipe, Carbonation, message), VALIDATION_WARNING);
    EXPECT_EQ(message, MSG_NEAR_STYLE_RANGE);
    // Past 2.9 the allowance ends and the ordinary rule gives an error again.
    recipe.SetDouble(Carbonation, 2.95);
    EXPECT_EQ(Zymora::CheckStyleCarbonation(recipe, Carbonation, message), VALIDATION_ERROR);
    EXPECT_EQ(message, MSG_ABOVE_STYLE_RANGE);
    // The same figure in another field gets no such allowance.
    recipe.SetDouble(Abv, 2.7);
    // The limits are the same as for carbonation above, so the different result comes from the
    // field alone.
    style.SetDouble(7067, 1.5);
    style.SetDouble(7068, 2.1);
    EXPECT_EQ(Zymora::CheckStyleAbv(recipe, Abv, message), VALIDATION_ERROR);
}

TEST_F(ValidatorTest, EachStyleCheckReadsItsOwnRange) {
    KData recipe = NewRecord(kRecipeTable);
    KData style(&db, recipe.GetInt(StyleLink));
    style.SetDouble(7057, 1.040);  // original gravity
    style.SetDouble(7058, 1.050);
    style.SetDouble(7059, 1.010);  // final gravity
    style.SetDouble(7060, 1.014);
    style.SetDouble(7065, 5);  // colour
    style.SetDouble(7066, 9);
    // The original gravity is chosen so that reading the wrong pair shows: against the final
    // gravity limits 1.012 would be OK, against its own it lies 0.028 below the lower one.
    recipe.SetDouble(Og, 1.012);  // inside the FG range only
    recipe.SetDouble(Fg, 1.012);
    recipe.SetDouble(Color, 12);
    int message = 0;
    // Gravities lie close to 1, so a margin taken from their sum is wide: (1.040 + 1.050) / 20 =
    // 0.1045. A value far outside the range therefore still only warns.
    EXPECT_EQ(Zymora::CheckStyleOg(recipe, Og, message), VALIDATION_WARNING);  // margin 0.1045
    EXPECT_EQ(message, MSG_NEAR_STYLE_RANGE);
    recipe.SetDouble(Og, 1.045);
    EXPECT_EQ(Zymora::CheckStyleOg(recipe, Og, message), VALIDATION_OK);
    EXPECT_EQ(Zymora::CheckStyleFg(recipe, Fg, message), VALIDATION_OK);
    // The colour margin is (5 + 9) / 20 = 0.7, so 12 lies beyond 9.7.
    EXPECT_EQ(Zymora::CheckStyleColor(recipe, Color, message), VALIDATION_ERROR);
    EXPECT_EQ(message, MSG_ABOVE_STYLE_RANGE);
}

TEST_F(ValidatorTest, WithoutAStyleOnlyAboutZeroOrMildCarbonationPasses) {
    KData recipe = NewRecord(kRecipeTable);
    // The style that came with the new recipe is deleted and the link cleared, which leaves the
    // check no range to read.
    KData(&db, recipe.GetInt(StyleLink)).Delete();
    recipe.SetInt(StyleLink, 0);
    int message = 0;
    // Slightly above zero, to show that the test for an empty figure has a tolerance.
    recipe.SetDouble(Ibu, 0.0001);
    EXPECT_EQ(Zymora::CheckStyleIbu(recipe, Ibu, message), VALIDATION_OK);
    recipe.SetDouble(Ibu, 25);
    EXPECT_EQ(Zymora::CheckStyleIbu(recipe, Ibu, message), VALIDATION_ERROR);
    // A missing style is an error for a real IBU figure, but carbonation of 2.4 only gets a
    // warning.
    recipe.SetDouble(Carbonation, 2.4);
    EXPECT_EQ(Zymora::CheckStyleCarbonation(recipe, Carbonation, message), VALIDATION_WARNING);
    // Installed only now, since the checks above must not report anything.
    ExpectReports reports;
    EXPECT_EQ(Zymora::CheckStyleIbu(recipe, StyleLink, message), VALIDATION_ERROR);  // not a double
    KData none;
    // The general check takes the ids of the two limits directly; here the record itself is
    // invalid, which makes the second assert.
    EXPECT_EQ(Zymora::CheckStyleRange(none, Ibu, 7061, 7062, message), VALIDATION_ERROR);
    EXPECT_EQ(reports.Asserts(), 2);
}
