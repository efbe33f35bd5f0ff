/*
 * Checks that KData turns a record's fields into texts and back, using a batch whose amount is
 * stored in ounces and shown in pounds with a decimal comma. Formatting and parsing walk the same
 * list of field ids up to its 0 and pair ids with texts by position. Stored numbers travel in
 * their stored unit with a decimal point, so parsing returns the same ounces, while the computed
 * field and the tip come out in display form.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"
#include "support/PinnedClock.h"
#include "support/RecordingErrorSink.h"
#include "support/ScopedNumberState.h"
#include "support/TestOptions.h"

namespace {

constexpr int kBatch = 9400;
constexpr int kWeightUnitOption = 9499;

enum BatchField : int { Name = 9401, Amount = 9402, Count = 9403, Kind = 9404, Done = 9405, Twice = 9406 };
constexpr int kMissing = 9498;

// Stays in the stored unit: 24.5 oz gives 49 oz. The units set on the computed field do the
// conversion to pounds, so converting here as well would divide by 16 twice.
double TwiceAmount(KData& record) { return 2 * record.GetDouble(Amount); }

// Amounts stored in ounces and shown in pounds with a decimal comma, so that
// the display form and the exchange form of a number differ.
struct BatchFixture {
    BatchFixture() {
        options.SetInt(kWeightUnitOption, UNIT_LB);
        UseDecimalComma();
        schema = new KSchema(&db, kBatch, "Batch");
        schema->AddText(Name, "Name", 20);
        schema->AddDouble(Amount, "Amount", 0, 0.0);
        schema->SetUnits(Amount, UNITCAT_WEIGHT, UNIT_OZ, kWeightUnitOption, 0);
        schema->AddInt(Count, "Count", 0, 0);
        wxArrayString kinds;
        kinds.Add("Ale");
        kinds.Add("Lager");
        schema->AddChoice(Kind, "Kind", kinds, 0);
        schema->AddInt(Done, "Done", 0, KF_BOOL);
        schema->AddComputedDouble(Twice, "Twice", TwiceAmount, 0);
        schema->SetUnits(Twice, UNITCAT_WEIGHT, UNIT_OZ, kWeightUnitOption, 0);
    }
    KData Batch() {
        KData batch(&db, schema);
        batch.SetText(Name, "Stout");
        batch.SetDouble(Amount, 24.5);
        batch.SetInt(Count, -3);
        batch.SetInt(Kind, 1);
        batch.SetInt(Done, 1);
        return batch;
    }

    // Declared first, so it exists before the constructor body switches to the decimal comma and
    // outlives the options and the database.
    ScopedNumberState numbers;
    TestOptions options;
    PinnedClock clock{1765000000};
    KDb db;
    KSchema* schema = nullptr;
};

// The 0 ends the list and is no field, so eight entries give seven texts. kMissing is never added
// to the schema but still gets an empty text, which keeps ids and texts in step.
const int kIds[] = {Name, Amount, Count, Kind, Done, Twice, kMissing, 0};

wxArrayString Texts(std::initializer_list<const char*> texts) {
    wxArrayString array;
    for (const char* text : texts)
        array.Add(text);
    return array;
}

}  // namespace

TEST(KFieldTexts, StoredNumbersInExchangeFormTheRestAsShown) {
    BatchFixture f;
    wxArrayString texts;
    texts.Add("kept");
    f.Batch().FormatFields(kIds, texts);
    // Formatting appends, so "kept" stays in front. Amount is written in ounces with a point,
    // while Twice is 49 / 16 = 3.0625 lb and appears as 3,06.
    const wxArrayString expected = Texts({"kept", "Stout", "24.5000000", "-3", "1", "1", "3,06", ""});
    ASSERT_EQ(texts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(texts[i], expected[i]) << "text " << i;

    wxArrayString none;
    KData().FormatFields(kIds, none);
    EXPECT_EQ(none.size(), 7u) << "an invalid handle gives one empty text per id";
    for (const wxString& text : none)
        EXPECT_TRUE(text.empty());
}

TEST(KFieldTexts, ParseReadsBackWhatFormatWrote) {
    BatchFixture f;
    const KData original = f.Batch();
    wxArrayString texts;
    original.FormatFields(kIds, texts);

    KData copy(&f.db, f.schema);
    // The texts include "3,06" for the computed field and an empty one for kMissing; neither may
    // disturb the stored values.
    copy.ParseFields(kIds, texts);
    EXPECT_TRUE(copy.IsEqual(original));
    EXPECT_DOUBLE_EQ(copy.GetDouble(Amount), 24.5) << "in ounces, whatever the user's unit and decimals";

    KData partial(&f.db, f.schema);
    partial.ParseFields(kIds, Texts({"Porter", "8"}));
    EXPECT_EQ(partial.GetText(Name), "Porter");
    EXPECT_DOUBLE_EQ(partial.GetDouble(Amount), 8.0);
    EXPECT_EQ(partial.GetInt(Count), 0) << "no text for it: left alone";

    // The 0 in the middle ends the walk, so Count keeps its 0 although the text "5" is there at
    // its position.
    const int upToZero[] = {Name, 0, Count};
    KData stopped(&f.db, f.schema);
    stopped.ParseFields(upToZero, Texts({"Mild", "1", "5"}));
    EXPECT_EQ(stopped.GetText(Name), "Mild");
    EXPECT_EQ(stopped.GetInt(Count), 0);
}

TEST(KFieldTexts, TipTextIsTheTipFieldAsShown) {
    BatchFixture f;
    const KData batch = f.Batch();
    wxString tip = "stale";
    batch.GetTipText(tip);
    EXPECT_TRUE(tip.empty()) << "no tip field";

    // Set on the schema after the batch was made, and the batch still sees it: 24.5 / 16 = 1.53125
    // lb, shown as 1,53.
    f.schema->tipField = Amount;
    batch.GetTipText(tip);
    EXPECT_EQ(tip, "1,53");
    KData().GetTipText(tip);
    EXPECT_TRUE(tip.empty());
}
