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

void DefineTables(KDb* db) {
    auto* values = new KSchema(db, kTable, "Values");
    values->AddDouble(Value, "value", 0, 0);
    values->AddInt(Count, "count", 0, 0);
    values->AddText(Label, "label", 20);

    auto* notes = new KSchema(db, kNotesTable, "Notes");
    notes->AddInt(NOTE_TYPE, "type", 0, 0);
    notes->AddDate(NOTE_START_DATE, "start_date", 0, 0);
    notes->AddDate(NOTE_END_DATE, "end_date", 0, 0);

    auto* style = new KSchema(db, kStyleTable, "Style");
    for (int id = 7057; id <= 7068; ++id)
        style->AddDouble(id, wxString::Format("range%d", id), 0, 0);
    auto* recipe = new KSchema(db, kRecipeTable, "Recipe");
    recipe->AddLink(StyleLink, style, 0);
    for (int id : {Carbonation, Ibu, Color, Og, Fg, Abv})
        recipe->AddDouble(id, wxString::Format("figure%d", id), 0, 0);
}

struct Expect {
    double value;
    int status;
    int message;
};

class ValidatorTest : public RecordUnitFixture {
protected:
    ValidatorTest() {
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
    KData record;
};

}  // namespace

TEST_F(ValidatorTest, WeightAndVolumeRefuseOnlyNegativeAmounts) {
    Check(Zymora::CheckWeight, {{0, VALIDATION_OK, MSG_VALID},
                                {-0.005, VALIDATION_OK, MSG_VALID},
                                {-0.02, VALIDATION_ERROR, MSG_NEGATIVE_WEIGHT},
                                {1e6, VALIDATION_OK, MSG_VALID}});
    Check(Zymora::CheckVolume, {{-0.01, VALIDATION_OK, MSG_VALID},
                                {-0.011, VALIDATION_ERROR, MSG_NEGATIVE_VOLUME},
                                {640, VALIDATION_OK, MSG_VALID}});
}

TEST_F(ValidatorTest, PercentAllowsZeroToJustAboveAHundred) {
    Check(Zymora::CheckPercent, {{100.01, VALIDATION_OK, MSG_VALID},
                                 {100.02, VALIDATION_ERROR, MSG_VALID},
                                 {-1, VALIDATION_ERROR, MSG_VALID},
                                 {-0.0005, VALIDATION_OK, MSG_VALID},
                                 {0, VALIDATION_OK, MSG_VALID},
                                 {55.5, VALIDATION_OK, MSG_VALID}});
}

TEST_F(ValidatorTest, ColorMustBeAboveZeroUnlessItCountsAsZero) {
    Check(Zymora::CheckColor, {{0, VALIDATION_OK, MSG_VALID},
                               {-0.0009, VALIDATION_OK, MSG_VALID},
                               {-0.002, VALIDATION_ERROR, MSG_COLOR_NOT_POSITIVE},
                               {3.5, VALIDATION_OK, MSG_VALID}});
}

TEST_F(ValidatorTest, TemperatureErrorsComeBeforeWarnings) {
    Check(Zymora::CheckTemperature, {{0, VALIDATION_ERROR, MSG_TEMPERATURE_NOT_ABOVE_ZERO},
                                     {-40, VALIDATION_ERROR, MSG_TEMPERATURE_NOT_ABOVE_ZERO},
                                     {220.5, VALIDATION_ERROR, MSG_TEMPERATURE_TOO_HIGH},
                                     {220, VALIDATION_WARNING, MSG_TEMPERATURE_ABOVE_BOILING},
                                     {31.9, VALIDATION_WARNING, MSG_TEMPERATURE_BELOW_FREEZING},
                                     {0.5, VALIDATION_WARNING, MSG_TEMPERATURE_BELOW_FREEZING},
                                     {212.02, VALIDATION_WARNING, MSG_TEMPERATURE_ABOVE_BOILING},
                                     {212.01, VALIDATION_OK, MSG_VALID},
                                     {32, VALIDATION_OK, MSG_VALID},
                                     {154, VALIDATION_OK, MSG_VALID}});
}

TEST_F(ValidatorTest, FieldsThatAreNotDoublesAreOkExceptForPercent) {
    record.SetInt(Count, -50);
    for (KIconFn validator : {Zymora::CheckWeight, Zymora::CheckVolume, Zymora::CheckColor, Zymora::CheckTemperature}) {
        int message = 0;
        EXPECT_EQ(validator(record, Count, message), VALIDATION_OK);
        EXPECT_EQ(message, MSG_VALID);
    }
    ExpectReports reports;
    int message = 0;
    EXPECT_EQ(Zymora::CheckPercent(record, Label, message), VALIDATION_ERROR);
    KData none;
    EXPECT_EQ(Zymora::CheckPercent(none, Value, message), VALIDATION_ERROR);
    EXPECT_EQ(reports.Asserts(), 2);
}

TEST_F(ValidatorTest, PeriodNotesMustNotEndBeforeTheyStart) {
    KData note = NewRecord(kNotesTable);
    note.SetDateSeconds(NOTE_START_DATE, 1700086400);  // a day after the end
    note.SetDateSeconds(NOTE_END_DATE, 1700000000);
    int message = 0;
    note.SetInt(NOTE_TYPE, 1);
    for (int field : {NOTE_START_DATE, NOTE_END_DATE}) {
        EXPECT_EQ(Zymora::CheckDateRange(note, field, message), VALIDATION_ERROR);
        EXPECT_EQ(message, MSG_DATES_REVERSED);
    }
    EXPECT_EQ(Zymora::CheckDateRange(note, NOTE_TYPE, message), VALIDATION_OK);  // not a date field
    note.SetInt(NOTE_TYPE, 2);
    EXPECT_EQ(Zymora::CheckDateRange(note, NOTE_START_DATE, message), VALIDATION_OK);
    EXPECT_EQ(message, MSG_VALID);
    note.SetInt(NOTE_TYPE, 1);
    note.SetDateSeconds(NOTE_END_DATE, 1700086400);  // same day
    EXPECT_EQ(Zymora::CheckDateRange(note, NOTE_END_DATE, message), VALIDATION_OK);
    EXPECT_EQ(Zymora::CheckDateRange(record, Value, message), VALIDATION_OK);  // not a note
}

TEST_F(ValidatorTest, StyleRangeWarnsWithinAMarginOfATwentiethAndErrsBeyond) {
    KData recipe = NewRecord(kRecipeTable);
    KData style(&db, recipe.GetInt(StyleLink));
    ASSERT_TRUE(style.IsValid());
    style.SetDouble(7061, 10);  // IBU 10 to 30: margin 2
    style.SetDouble(7062, 30);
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
    style.SetDouble(7063, 1.5);
    style.SetDouble(7064, 2.1);
    int message = 0;
    recipe.SetDouble(Carbonation, 2.7);  // beyond the margin of 0.18
    EXPECT_EQ(Zymora::CheckStyleCarbonation(recipe, Carbonation, message), VALIDATION_WARNING);
    EXPECT_EQ(message, MSG_NEAR_STYLE_RANGE);
    recipe.SetDouble(Carbonation, 2.95);
    EXPECT_EQ(Zymora::CheckStyleCarbonation(recipe, Carbonation, message), VALIDATION_ERROR);
    EXPECT_EQ(message, MSG_ABOVE_STYLE_RANGE);
    // The same figure in another field gets no such allowance.
    recipe.SetDouble(Abv, 2.7);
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
    recipe.SetDouble(Og, 1.012);  // inside the FG range only
    recipe.SetDouble(Fg, 1.012);
    recipe.SetDouble(Color, 12);
    int message = 0;
    EXPECT_EQ(Zymora::CheckStyleOg(recipe, Og, message), VALIDATION_WARNING);  // margin 0.1045
    EXPECT_EQ(message, MSG_NEAR_STYLE_RANGE);
    recipe.SetDouble(Og, 1.045);
    EXPECT_EQ(Zymora::CheckStyleOg(recipe, Og, message), VALIDATION_OK);
    EXPECT_EQ(Zymora::CheckStyleFg(recipe, Fg, message), VALIDATION_OK);
    EXPECT_EQ(Zymora::CheckStyleColor(recipe, Color, message), VALIDATION_ERROR);
    EXPECT_EQ(message, MSG_ABOVE_STYLE_RANGE);
}

TEST_F(ValidatorTest, WithoutAStyleOnlyAboutZeroOrMildCarbonationPasses) {
    KData recipe = NewRecord(kRecipeTable);
    KData(&db, recipe.GetInt(StyleLink)).Delete();
    recipe.SetInt(StyleLink, 0);
    int message = 0;
    recipe.SetDouble(Ibu, 0.0001);
    EXPECT_EQ(Zymora::CheckStyleIbu(recipe, Ibu, message), VALIDATION_OK);
    recipe.SetDouble(Ibu, 25);
    EXPECT_EQ(Zymora::CheckStyleIbu(recipe, Ibu, message), VALIDATION_ERROR);
    recipe.SetDouble(Carbonation, 2.4);
    EXPECT_EQ(Zymora::CheckStyleCarbonation(recipe, Carbonation, message), VALIDATION_WARNING);
    ExpectReports reports;
    EXPECT_EQ(Zymora::CheckStyleIbu(recipe, StyleLink, message), VALIDATION_ERROR);  // not a double
    KData none;
    EXPECT_EQ(Zymora::CheckStyleRange(none, Ibu, 7061, 7062, message), VALIDATION_ERROR);
    EXPECT_EQ(reports.Asserts(), 2);
}
