/*
 * Checks how a record turns its fields into text with FormatField and reads text back with
 * ParseField. Two forms run through the tests: the display form follows the user's units, decimal
 * sign, currency position and date format, while the exchange form, asked for with KFMT_XML,
 * depends on none of them. TextFixture builds a table with the field kinds needed; the tests of
 * links, round trips and labels take the all-types table instead. Number settings and the time
 * zone belong to the whole process, so a test that changes them affects the calls after it until
 * they are put back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VDateText.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/core/text/VUnits.h"
#include "support/AllTypesTable.h"
#include "support/PinnedClock.h"
#include "support/RecordingErrorSink.h"
#include "support/ScopedEnv.h"
#include "support/ScopedNumberState.h"
#include "support/TestOptions.h"

namespace {

// The weight and the price per ounce name this option as the place of their display unit. The
// fixture sets it to pounds while values are stored per ounce or in ounces, so a stored weight of
// 88 shows as 88 / 16 = 5.50.
constexpr int kWeightOption = 7517;
enum : int {
    kWeight = 1,
    kMoney,
    kPricePerOz,
    kPricePerText,
    kFlag,
    kChoice,
    kWhole,
    kWhen,
    kWhenTime,
    kLink,
    kComputed,
    kNote
};

double Fixed(KData&) { return 1.0; }

struct TextFixture {
    // The record is made last, once the schema has its fields and the option is set. The number
    // state and the clock are declared first, so they are in place before the database and are
    // released after it.
    TextFixture() {
        schema = new KSchema(&db, 100, "Texts");
        schema->AddDouble(kWeight, "Weight", 0, 0);
        schema->SetUnits(kWeight, UNITCAT_WEIGHT, UNIT_OZ, kWeightOption, 0);
        schema->AddDouble(kMoney, "Money", 0, 0);
        schema->SetUnits(kMoney, UNITKIND_CURRENCY, 0, 0, 0);
        schema->AddDouble(kPricePerOz, "PricePerOz", 0, 0);
        schema->SetUnits(kPricePerOz, UNITKIND_PRICE_PER, UNIT_OZ, kWeightOption, 0);
        schema->AddDouble(kPricePerText, "PricePerText", 0, 0);
        schema->SetUnits(kPricePerText, UNITKIND_PRICE_PER, 0, 0, 0);
        // The price was given unit 0, so it has nothing to convert to; this text appears in its
        // label instead, as $/oz.
        schema->SetUnitsText(kPricePerText, "oz", 2);
        schema->AddInt(kFlag, "Flag", 0, KF_BOOL);
        wxArrayString abc;
        abc.Add("A");
        abc.Add("B");
        abc.Add("C");
        // The place in the list is the stored number: A is 0, B is 1 and C is 2.
        schema->AddChoice(kChoice, "Choice", abc, 0);
        schema->AddInt(kWhole, "Whole", 0, 0);
        schema->AddDate(kWhen, "When", 0, 0);
        schema->AddDate(kWhenTime, "WhenTime", 0, KF_DATETIME);
        schema->AddComputedDouble(kComputed, "Computed", Fixed, 0);
        schema->AddText(kNote, "Note", 20);
        options.SetInt(kWeightOption, UNIT_LB);
        record = KData(&db, schema);
    }
    // Expects success itself, so it suits only fields that FormatField accepts; a refused field
    // fails the test even if the text happens to match.
    wxString Format(int field, int flags = 0) const {
        wxString text;
        EXPECT_TRUE(record.FormatField(field, text, flags));
        return text;
    }
    ScopedNumberState numbers;
    PinnedClock clock{1386171000};  // 2013-12-04 15:30:00 UTC
    TestOptions options;
    KDb db;
    KSchema* schema;
    KData record;
};

}  // namespace

TEST(FieldText, WeightInItsDisplayUnitWithAndWithoutUnits) {
    TextFixture f;
    f.record.SetDouble(kWeight, 88.0);
    EXPECT_EQ(f.Format(kWeight), "5.50");
    EXPECT_EQ(f.Format(kWeight, KFMT_UNITS), "5.50 lb");
    EXPECT_EQ(f.Format(kWeight, KFMT_XML), "88.0000000");
    // An export writes what its import reads back, never the user's unit.
    EXPECT_EQ(f.Format(kWeight, KFMT_ALT_CHOICE), "88.0000000");
    // 88 oz is 5 x 16 = 80 with 8 left over, hence 5 lbs 8.0 oz.
    VSetPoundsOunces(true);
    EXPECT_EQ(f.Format(kWeight, KFMT_UNITS), "5 lbs 8.0 oz");
    EXPECT_EQ(f.Format(kWeight), "5.50") << "pounds and ounces only with the units";
}

TEST(FieldText, ParsingWeightsKeepsShownPrecisionAndReadsUnitsAndArithmetic) {
    TextFixture f;
    // 88.004 oz is 5.50025 lb and shows as 5.50. Storing the typed 5.50 would make it 88 and lose
    // the 0.004, so a text equal to the one shown has to leave the field alone.
    f.record.SetDouble(kWeight, 88.004);
    EXPECT_TRUE(f.record.ParseField(kWeight, "5.50", 0));
    EXPECT_DOUBLE_EQ(f.record.GetDouble(kWeight), 88.004) << "re-entering the shown text changes nothing";
    struct Case {
        const char* text;
        double ounces;
    };
    // A bare number counts in the display unit: 5.5 lb is 88 oz, and 2.5*2 is 5 lb or 80 oz. A
    // unit in the text comes before that, so 1 kg is 35.27396 oz. The dollar sign is passed over,
    // which makes $2 the same as 2 lb, or 32 oz.
    for (const Case& c :
         {Case{"5.5", 88}, Case{"5 lb 8 oz", 88}, Case{"2.5*2", 80}, Case{"1 kg", 35.27396}, Case{"$2", 32}}) {
        // No case expects -1, so a parse that returns true without storing anything is noticed.
        f.record.SetDouble(kWeight, -1);
        EXPECT_TRUE(f.record.ParseField(kWeight, c.text, 0));
        EXPECT_NEAR(f.record.GetDouble(kWeight), c.ounces, 1e-4) << c.text;
    }
}

// A text that is no number is refused, never stored as 0.
TEST(FieldText, ATextThatIsNoNumberLeavesTheValue) {
    TextFixture f;
    // A number followed by something unreadable is refused as a whole: "5 bags" and "5 lb #" do
    // not leave a 5 behind. A unit or a sign without digits is no number either.
    for (const char* text : {"abc", "5 bags", "", "  ", "lb", "-", "1.2.x", "5 lb #"}) {
        f.record.SetDouble(kWeight, 40);
        EXPECT_FALSE(f.record.ParseField(kWeight, text, 0)) << text;
        EXPECT_EQ(f.record.GetDouble(kWeight), 40) << text;
        f.record.SetInt(kWhole, 7);
        EXPECT_FALSE(f.record.ParseField(kWhole, text, 0)) << text;
        EXPECT_EQ(f.record.GetInt(kWhole), 7) << text;
    }
}

// A grouping character is read as grouping between groups of three digits
// only; anywhere else the text is no number and the field keeps its value,
// under either convention, in a weight (shown in lb) and a whole number.
TEST(FieldText, GroupingCountsOnlyBetweenGroupsOfThreeDigits) {
    TextFixture f;
    struct Case {
        bool decimalComma;
        const char* text;
        bool read;
        double pounds;  // what a weight reads, when read
    };
    // 4500 g is 4.5 kg, and divided by 0.45359237 kg per pound that is about 9.92 lb. "12345,678"
    // fails because five digits stand before the comma, and "0.123,456" because grouping has no
    // place after the decimal point. Under the decimal comma "1.5" fails too: its point is the
    // grouping character, and one digit is not a group.
    const Case cases[] = {
        {false, "1,000", true, 1000},
        {false, "4,500 g", true, 4.5 / 0.45359237},
        {false, "1,234,567.5", true, 1234567.5},
        {false, "$1,250.00", true, 1250},
        {false, "1,000 + 500", true, 1500},
        {false, "5,5", false, 0},
        {false, "1,0000", false, 0},
        {false, "12345,678", false, 0},
        {false, "1,00,000", false, 0},
        {false, "0.123,456", false, 0},
        {false, ",500", false, 0},
        {false, "1,", false, 0},
        {true, "1.000", true, 1000},
        {true, "4.500 g", true, 4.5 / 0.45359237},
        {true, "1.234,5", true, 1234.5},
        {true, "5,5", true, 5.5},
        {true, "1.5", false, 0},
        {true, "1,5.000", false, 0},
    };
    for (const Case& c : cases) {
        // One state for each case, so that a decimal comma set for this case does not reach the
        // next.
        ScopedNumberState numbers;
        if (c.decimalComma)
            UseDecimalComma();
        SCOPED_TRACE(wxString::Format("%s, decimal %s", c.text, c.decimalComma ? "comma" : "point").ToStdString());
        f.record.SetDouble(kWeight, 40);
        EXPECT_EQ(f.record.ParseField(kWeight, c.text, 0), c.read);
        // Weights are stored in ounces, so the pounds are multiplied by 16: 1000 lb is 16000. A
        // refused text has to leave the 40 set above.
        EXPECT_NEAR(f.record.GetDouble(kWeight), c.read ? c.pounds * 16 : 40, 1e-3);
    }
    for (const bool decimalComma : {false, true}) {
        ScopedNumberState numbers;
        if (decimalComma)
            UseDecimalComma();
        const char* grouped = decimalComma ? "12.000" : "12,000";
        const char* stray = decimalComma ? "12.00" : "12,00";
        f.record.SetInt(kWhole, 7);
        EXPECT_TRUE(f.record.ParseField(kWhole, grouped, 0)) << grouped;
        EXPECT_EQ(f.record.GetInt(kWhole), 12000) << grouped;
        // The field is not reset before the stray text, so the 12000 just read has to survive the
        // refusal.
        EXPECT_FALSE(f.record.ParseField(kWhole, stray, 0)) << stray;
        EXPECT_EQ(f.record.GetInt(kWhole), 12000) << stray;
    }
}

TEST(FieldText, ExchangeFormIgnoresTheDecimalConvention) {
    TextFixture f;
    // Needs no scope of its own, as the fixture already holds a ScopedNumberState for the whole
    // test.
    UseDecimalComma();
    EXPECT_TRUE(f.record.ParseField(kWeight, "2,5", 0));
    EXPECT_NEAR(f.record.GetDouble(kWeight), 40.0, 1e-9) << "2,5 lb";
    EXPECT_EQ(f.Format(kWeight, KFMT_XML), "40.0000000");
    EXPECT_EQ(f.Format(kWeight), "2,50");
    // Without the flag this point would be a grouping character in the wrong place and the text
    // would be refused. The exchange form reads it as a decimal point and takes the number in the
    // stored unit: 2.5 oz, not 2.5 lb or 40 oz.
    EXPECT_TRUE(f.record.ParseField(kWeight, "2.5000000", KFMT_XML));
    EXPECT_DOUBLE_EQ(f.record.GetDouble(kWeight), 2.5);
}

TEST(FieldText, MoneyAndPricesPerUnit) {
    TextFixture f;
    f.record.SetDouble(kMoney, 3.5);
    EXPECT_EQ(f.Format(kMoney, KFMT_UNITS), "$3.50");
    // A price converts the opposite way to a weight: 1.00 per ounce is 16.00 per pound. Reading
    // goes back the same way, so the 32 typed below is stored as 32 / 16 = 2.
    f.record.SetDouble(kPricePerOz, 1.0);
    EXPECT_EQ(f.Format(kPricePerOz), "16.00") << "money per ounce shown per pound";
    // A price is money: its symbol goes where the user puts it for costs.
    EXPECT_EQ(f.Format(kPricePerOz, KFMT_UNITS), "$16.00/lb");
    VSetCurrencySymbolBefore(false);
    EXPECT_EQ(f.Format(kMoney, KFMT_UNITS), "3.50$");
    EXPECT_EQ(f.Format(kPricePerOz, KFMT_UNITS), "16.00$/lb");
    VSetCurrencySymbolBefore(true);
    EXPECT_TRUE(f.record.ParseField(kPricePerOz, "32", 0));
    EXPECT_DOUBLE_EQ(f.record.GetDouble(kPricePerOz), 2.0);
    wxString label;
    f.record.GetUnitsLabel(kPricePerText, label);
    EXPECT_EQ(label, "$/oz");
}

TEST(FieldText, BooleansChoicesAndWholeNumbers) {
    TextFixture f;
    // A flag shows as TRUE for a number other than 1 as well; the parse cases below likewise keep
    // a typed 2 as 2.
    f.record.SetInt(kFlag, 5);
    EXPECT_EQ(f.Format(kFlag), "TRUE");
    f.record.SetInt(kFlag, 0);
    EXPECT_EQ(f.Format(kFlag), "FALSE");
    struct Case {
        int field;
        const char* text;
        int flags;
        int expected;
    };
    // A whole number too large for an int is held at INT_MAX or INT_MIN, but a choice outside its
    // list becomes 0: "5" has no entry, and "b" is not "B" because case counts. "2" is the number
    // of a choice, not its label. An empty text is 0 for a flag, whereas a whole number refuses
    // it.
    for (const Case& c : {Case{kFlag, "TRUE", 0, 1}, Case{kFlag, "t", 0, 1}, Case{kFlag, "true", 0, 1},
                          Case{kFlag, "False", 0, 0}, Case{kFlag, "", 0, 0}, Case{kFlag, "2", 0, 2},
                          Case{kChoice, "B", 0, 1}, Case{kChoice, "2", 0, 2}, Case{kChoice, "5", 0, 0},
                          Case{kChoice, "b", 0, 0}, Case{kChoice, "2", KFMT_XML, 2}, Case{kWhole, "-12", 0, -12},
                          Case{kWhole, "99999999999", 0, INT_MAX}, Case{kWhole, "-99999999999", KFMT_XML, INT_MIN}}) {
        // No case expects 9, so each one must really have stored its value.
        f.record.SetInt(c.field, 9);
        EXPECT_TRUE(f.record.ParseField(c.field, c.text, c.flags));
        EXPECT_EQ(f.record.GetInt(c.field), c.expected) << c.text;
    }
    f.record.SetInt(kWhole, 7);
    EXPECT_TRUE(f.record.ParseField(kWhole, " 12 ", 0));
    EXPECT_EQ(f.record.GetInt(kWhole), 12) << "blanks around a whole number";
    f.record.SetInt(kChoice, 2);
    EXPECT_EQ(f.Format(kChoice), "C");
    EXPECT_EQ(f.Format(kChoice, KFMT_XML), "2");
}

TEST(FieldText, DatesFollowTheDatabaseFormat) {
    TextFixture f;
    f.record.SetDate(kWhen, wxDateTime(4, wxDateTime::Dec, 2013, 15, 30, 0));
    f.record.SetDate(kWhenTime, wxDateTime(4, wxDateTime::Dec, 2013, 15, 30, 0));
    struct Case {
        int format;
        const char* text;
    };
    // Format 1 puts the month first, 2 the day, 3 is ISO and 0 writes the month's name. With 4
    // December the first two differ visibly, as 12/04 and 04/12.
    for (const Case& c : {Case{1, "12/04/13"}, Case{2, "04/12/13"}, Case{3, "2013-12-04"}, Case{0, "04 Dec 2013"}}) {
        f.db.dateFormat = c.format;
        EXPECT_EQ(f.Format(kWhen), c.text);
    }
    EXPECT_EQ(f.Format(kWhen, KFMT_XML), "2013-12-04");
    EXPECT_EQ(f.Format(kWhenTime, KFMT_XML), "2013-12-04 15:30:00");
    // The field was declared without a time, yet the 15:30 given to SetDate is still in it and
    // shows when the flag asks for it.
    EXPECT_EQ(f.Format(kWhen, KFMT_DATETIME), "2013-12-04 15:30:00");

    const int64_t noDate = -1;  // as older files store it
    // Puts the raw 8 bytes into the record, past SetDate. The pinned clock makes now 4 December
    // 2013, which keeps the expected text the same on every day the test runs.
    std::memcpy(f.record.GetFieldPtr(kWhen), &noDate, sizeof noDate);
    EXPECT_EQ(f.Format(kWhen, KFMT_XML), "2013-12-04") << "a stored -1 reads as now";

    EXPECT_TRUE(f.record.ParseField(kWhenTime, "2021-06-01 08:15:00", KFMT_XML));
    EXPECT_EQ(f.Format(kWhenTime), "2021-06-01 08:15:00");
    EXPECT_TRUE(f.record.ParseField(kWhen, "2020-02-29", KFMT_XML));
    EXPECT_EQ(f.Format(kWhen, KFMT_XML), "2020-02-29");
}

// A stored date is the local midnight of the zone in force when it is read:
// the same text read again after the zone changed is another moment.
TEST(FieldText, ADateReadAgainUnderAnotherZoneIsThatZonesMidnight) {
    TextFixture f;
    struct Case {
        const char* zone;
        int64_t ticks;
    };
    // The second round returns to zones used before, so a result remembered from an earlier
    // reading of the same text would show as wrong ticks.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : {Case{"UTC0", 1709596800}, Case{"EST5", 1709614800}, Case{"JST-9", 1709564400}}) {
            const ScopedEnv zone("TZ", c.zone);
            // Makes the C library take up the changed TZ before a date is read.
            tzset();
            ASSERT_TRUE(f.record.ParseField(kWhen, "2024-03-05", KFMT_XML)) << c.zone;
            wxDateTime date;
            f.record.GetDate(kWhen, date);
            EXPECT_EQ(date.GetTicks(), c.ticks) << c.zone << " round " << round;
        }
    tzset();
}

// The zone read once is the zone in force: an unset TZ becomes the system's
// zone file, which it stood for, and a TZ that names a zone is kept.
TEST(FieldText, ReadingTheZoneOnceMovesNoDate) {
    TextFixture f;
    const ScopedEnv restored("TZ", "");
    // The null pointer stands for an unset TZ, which is not the same as an empty one: an empty TZ
    // means UTC to the C library.
    for (const char* zone : {static_cast<const char*>(nullptr), "JST-9"}) {
        if (zone)
            setenv("TZ", zone, 1);
        else
            unsetenv("TZ");
        tzset();
        wxDateTime before;
        ASSERT_TRUE(f.record.ParseField(kWhenTime, "2024-07-05 10:30:00", KFMT_XML));
        f.record.GetDate(kWhenTime, before);
        // This call may write TZ itself. The same text is read before and after it, and equal
        // ticks show that the offset in force on that summer day did not move, whatever zone the
        // machine is in.
        VReadTimeZoneOnce();
        EXPECT_STREQ(std::getenv("TZ"), zone ? zone : ":/etc/localtime");
        wxDateTime after;
        ASSERT_TRUE(f.record.ParseField(kWhenTime, "2024-07-05 10:30:00", KFMT_XML));
        f.record.GetDate(kWhenTime, after);
        EXPECT_EQ(after.GetTicks(), before.GetTicks()) << (zone ? zone : "unset");
    }
    tzset();
}

TEST(FieldText, TypedDatesReadByTheFormatsOwnPattern) {
    TextFixture f;
    const wxDateTime kept(1, wxDateTime::Jan, 2000);
    struct Case {
        int format;
        const char* text;
        const char* read;  // ISO, or null for a text that is no date
    };
    // The format decides what a text means: 12/04/13 is 4 December in format 1, 12 April in format
    // 2 and no date in format 0. Day and month are not swapped to rescue a text, so 31/12/13 fails
    // in format 1. Two-digit years fall into two centuries: 68 is 2068 and 70 is 1970. The day has
    // to exist: 29/02/12 is read, 29/02/13 is refused.
    for (const Case& c :
         {Case{1, "12/04/13", "2013-12-04"}, Case{2, "12/04/13", "2013-04-12"}, Case{2, " 4/12/2013 ", "2013-12-04"},
          Case{3, "2013-12-04", "2013-12-04"}, Case{1, "2013-12-04", "2013-12-04"},
          Case{0, "04 Dec 2013", "2013-12-04"}, Case{2, "4 december 13", "2013-12-04"},
          Case{1, "01/02/68", "2068-01-02"}, Case{1, "3/4/70", "1970-03-04"}, Case{2, "29/02/12", "2012-02-29"},
          Case{2, "31/31/13", nullptr}, Case{1, "31/12/13", nullptr}, Case{2, "29/02/13", nullptr},
          Case{0, "12/04/13", nullptr}, Case{1, "12/04/13 junk", nullptr}, Case{1, "today", nullptr},
          Case{1, "", nullptr}}) {
        f.db.dateFormat = c.format;
        // No case expects 1 January 2000, so finding it afterwards means that the refused text
        // changed nothing.
        f.record.SetDate(kWhen, kept);
        EXPECT_EQ(f.record.ParseField(kWhen, c.text, 0), c.read != nullptr) << c.text;
        EXPECT_EQ(f.Format(kWhen, KFMT_XML), c.read ? c.read : "2000-01-01") << c.format << " " << c.text;
    }
    f.db.dateFormat = 1;
    EXPECT_FALSE(f.record.ParseField(kWhen, "12/04/13", KFMT_XML)) << "the exchange form is ISO only";

    // Every display form reads back as the date it shows.
    for (int format : {0, 1, 2, 3}) {
        f.db.dateFormat = format;
        // Both 9 and 11 could be a month, so a reader that mixed up the order would raise no error
        // but give 11 September, which the last line of the loop would catch.
        f.record.SetDate(kWhen, wxDateTime(9, wxDateTime::Nov, 2031));
        const wxString shown = f.Format(kWhen);
        f.record.SetDate(kWhen, kept);
        EXPECT_TRUE(f.record.ParseField(kWhen, shown, 0)) << shown;
        EXPECT_EQ(f.Format(kWhen, KFMT_XML), "2031-11-09") << shown;
    }
    // A date alone is taken at midnight; a time given is taken.
    EXPECT_EQ(f.Format(kWhen, KFMT_DATETIME), "2031-11-09 00:00:00");
    EXPECT_TRUE(f.record.ParseField(kWhenTime, "2021-06-01 08:15", 0));
    EXPECT_EQ(f.Format(kWhenTime), "2021-06-01 08:15:00");
    // Hours end at 23, so 24:00 is refused and the time read just before stays. Seconds left out,
    // as in that text, count as 0.
    EXPECT_FALSE(f.record.ParseField(kWhenTime, "2021-06-01 24:00", 0));
    EXPECT_EQ(f.Format(kWhenTime), "2021-06-01 08:15:00");
}

TEST(FieldText, LinksComputedFieldsAndUnknownIds) {
    alltypes::Fixture all;
    KData record = all.NewRecord();
    wxString text = "stale";
    // A failed call still has to clear the caller's text, or an old value could be shown for this
    // field.
    EXPECT_FALSE(record.FormatField(alltypes::Style, text, 0));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(record.ParseField(alltypes::Style, "1", 0));
    EXPECT_FALSE(record.ParseField(alltypes::Doubled, "4", 0));
    // An unknown field number is no failure for FormatField: it returns true with an empty text. A
    // record made without a schema, as below, returns false.
    EXPECT_TRUE(record.FormatField(4242, text, 0));
    EXPECT_TRUE(text.empty());
    KData empty;
    EXPECT_FALSE(empty.FormatField(alltypes::Name, text, 0));
    EXPECT_FALSE(empty.ParseField(alltypes::Name, "x", 0));
}

TEST(FieldText, ExchangeFormRoundTripsEveryStoredType) {
    PinnedClock clock(1386171000);
    alltypes::Fixture all;
    KData source = all.NewRecord();
    source.SetText(alltypes::Name, wxString::FromUTF8("Mär<z>"));
    source.SetInt(alltypes::Count, -3);
    // One third has no finite decimal form and the exchange text carries seven decimals, so it
    // comes back as 0.3333333. IsEqual has to accept that small difference for the final check to
    // hold.
    source.SetDouble(alltypes::Weight, 1.0 / 3.0);
    source.SetText(alltypes::Notes, "line\nbreak");
    source.SetDate(alltypes::Brewed, wxDateTime(1, wxDateTime::Feb, 2020));
    source.SetDate(alltypes::Stamp, wxDateTime(1, wxDateTime::Feb, 2020, 7, 8, 9));
    // Bytes that a careless text form would lose: 0 ends a C string, 10 and 13 are line breaks,
    // and 255 does not occur in UTF-8.
    const uint8_t bytes[] = {0, 255, 10, 13};
    source.SetBlob(alltypes::Picture, bytes, 4);
    source.SetInt(alltypes::Kind, 2);
    source.SetInt(alltypes::Done, 1);

    KData target = all.NewRecord();
    for (int id : {alltypes::Name, alltypes::Count, alltypes::Weight, alltypes::Notes, alltypes::Brewed,
                   alltypes::Stamp, alltypes::Picture, alltypes::Kind, alltypes::Done}) {
        wxString text;
        ASSERT_TRUE(source.FormatField(id, text, KFMT_XML));
        ASSERT_TRUE(target.ParseField(id, text, KFMT_XML));
    }
    EXPECT_TRUE(target.IsEqual(source));
    EXPECT_NEAR(target.GetDouble(alltypes::Weight), 1.0 / 3.0, 1e-7);
}

TEST(FieldText, UnitsLabelsAndLabels) {
    alltypes::Fixture all;
    // Units and label are given as resource texts for a field number, and the record's calls look
    // them up when asked.
    all.names.Set(alltypes::Count, K_RES_UNITS, "bottles");
    all.names.Set(alltypes::Count, K_RES_LABEL, "Bottle count");
    KData record = all.NewRecord();
    wxString text;
    // The test does not set Count, so the 7 is what a new record starts with.
    record.FormatField(alltypes::Count, text, KFMT_UNITS);
    EXPECT_EQ(text, "7 bottles");
    record.GetFieldLabel(alltypes::Count, text);
    EXPECT_EQ(text, "Bottle count");
    record.GetFieldLabel(alltypes::Weight, text);
    EXPECT_EQ(text, "Weight") << "no label resource: the field name";
    // No units text is set here for Weight; its oz comes with the all-types table.
    record.GetUnitsLabel(alltypes::Weight, text);
    EXPECT_EQ(text, "oz");
}
