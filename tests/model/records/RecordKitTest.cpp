/*
 * Checks the helpers that ingredient tables share: phase numbers and their names, cost and
 * inventory value, dash columns, tips and stock lookup. The two phase functions are tested
 * directly. The others run on a small table whose own fields are mapped to the shared column ids,
 * because the computed columns find their inputs through those ids. The stock column also depends
 * on stored records and on a cache in ZYStockAmounts, so the last test counts lookups while it
 * changes records step by step.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/text/VUnits.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/ZYStockAmounts.h"
#include "support/RecordUnitFixture.h"
#include "support/RecordingErrorSink.h"

namespace {

// A small ingredient table that maps the shared ids as a unit would.
constexpr int kItemTable = 9300;
// The enum is unscoped, so its values pass as the plain int field ids that the schema and record
// calls expect.
enum ItemField : int { Name = 9301, Amount = 9302, Inventory = 9303, Price = 9304, Notes = 9305, Order = 9306 };

// Takes the phase straight from a stored field, so a test can give a record any phase it likes
// without going through TimedPhase.
int ItemPhase(KData& record) { return record.GetInt(Order); }
// Amount supplies the value in brackets after the name, and Notes the lines below it.
void ItemTip(KData& record, wxString& text) { BuildTipText(record, Amount, Notes, text); }

void DefineItemTable(KDb* db) {
    auto* schema = new KSchema(db, kItemTable, "Item");
    schema->AddMemo(Name, "name", "New item");
    schema->AddDouble(Amount, "amount", 0, 1.0);
    schema->SetUnits(Amount, UNITCAT_WEIGHT, UNIT_OZ, OPT_UNIT_HOP_WEIGHT, 0);
    schema->AddDouble(Inventory, "inventory", 0, 0.0);
    schema->SetUnits(Inventory, UNITCAT_WEIGHT, UNIT_OZ, OPT_UNIT_HOP_WEIGHT, 0);
    schema->AddDouble(Price, "price", 0, 2.0);
    schema->SetUnits(Price, UNITKIND_PRICE_PER, UNIT_OZ, OPT_UNIT_HOP_WEIGHT, 0);
    schema->AddMemo(Notes, "notes");
    schema->AddInt(Order, "order", 0, 0);
    // The weight of the name alone reaches the threshold of 256000, and the 8000 of the notes
    // never does. Items with the same name therefore match even if their notes differ, which the
    // stock test relies on.
    SetMatchKey(schema, {{Name, 256000}, {Notes, 8000}}, 256000);
    AddPhaseField(schema, ItemPhase);
    AddCostField(schema);
    AddInventoryValueField(schema);
    AddStockAmountField(schema, Inventory);
    AddTipTextField(schema, ItemTip);
    // These mappings feed the computed columns above: cost and inventory value read amount,
    // inventory and price through the shared ids. Without them the columns would have nothing to
    // multiply.
    schema->AddFieldId(COL_ING_NAME, Name);
    schema->AddFieldId(COL_AMOUNT, Amount);
    schema->AddFieldId(COL_INVENTORY_AMOUNT, Inventory);
    schema->AddFieldId(COL_PRICE, Price);
    AddPhaseStringField(schema);
    AddDashField(schema, COL_COLOR);
}

class RecordKitTest : public RecordUnitFixture {
protected:
    RecordKitTest() { Define({DefineItemTable}); }
};

}  // namespace

TEST(TimedPhase, LongerTimesSortEarlierAndEveryTimeStaysInItsPhase) {
    struct Case {
        double minutes;
        int phase;
    };
    // The result is the phase plus 999 minus the whole minutes, with the offset kept between 1 and
    // 999. So 60 gives 5000 + 939, and 0.9 counts as 0. A time of 999 would reach 5000 and leave
    // the range, so it stops at 5001. Converting 1e30 or NaN to an int is undefined in C++, so
    // such values have to be caught before any conversion; NaN counts as no time.
    const Case cases[] = {
        {60, 5939},  {998, 5001},   {999, 5001},  {5000, 5001},  {-10, 5999},          {0, 5999},
        {0.9, 5999}, {998.9, 5001}, {1e30, 5001}, {-1e30, 5999}, {std::nan(""), 5999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimedPhase(PHASE_BOIL, c.minutes), c.phase) << c.minutes;
    EXPECT_EQ(TimedPhase(PHASE_SECONDARY, 7), 8992);  // a dry hop of 7 days
    EXPECT_EQ(TimedPhase(PHASE_PRIMARY, 1000), 7001);
}

TEST(PhaseStringId, OneNamePerThousandWithTheEndsSharedOut) {
    struct Case {
        int phase;
        int resId;
    };
    // From 2000 to 10999 the id is 8995 plus the thousands, so 5939 gives 8995 + 5 = 9000. Phases
    // 1 to 999 share the id of the 1000s, zero and negative phases take that of the 2000s, and
    // everything from 11000 up ends at 9006.
    const Case cases[] = {
        {-5, 8997},   {0, 8997},    {1, 8996},     {999, 8996},   {1999, 8996},  {2000, 8997},
        {2500, 8997}, {3000, 8998}, {4999, 8999},  {5939, 9000},  {6000, 9001},  {7001, 9002},
        {8999, 9003}, {9000, 9004}, {10000, 9005}, {10999, 9005}, {11000, 9006}, {99999, 9006},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PhaseStringId(c.phase), c.resId) << c.phase;
}

TEST_F(RecordKitTest, PhaseStringShowsTheResourceTextOfThePhase) {
    KData item = NewRecord(kItemTable);
    const struct {
        int phase;
        int resId;
    } cases[] = {{0, 8997}, {1, 8996}, {1999, 8996}, {2000, 8997}, {10999, 9005}, {11000, 9006}};
    for (const auto& c : cases) {
        item.SetInt(Order, c.phase);
        EXPECT_EQ(item.GetInt(COL_PHASE), c.phase);
        const wxString expected = GetResText(c.resId);
        // An unknown id answers with an empty text. Without this check a missing resource could
        // make the comparison below pass with both sides empty.
        EXPECT_FALSE(expected.empty()) << c.resId;
        EXPECT_EQ(item.GetText(COL_PHASE_STRING), expected) << c.phase;
    }
    // Every phase has a name of its own.
    wxArrayString names;
    for (int resId = 8996; resId <= 9006; ++resId) {
        // Each name is looked up before it is added, so a hit means that an earlier id already
        // uses the same text.
        EXPECT_EQ(names.Index(GetResText(resId)), wxNOT_FOUND) << resId;
        names.Add(GetResText(resId));
    }
}

TEST_F(RecordKitTest, GetResTextAnswersTheValueColumnAndNothingForAnUnknownId) {
    EXPECT_EQ(GetResText(9000), "Boil");
    EXPECT_EQ(GetResText(6515), "The volume cannot be negative.");
    EXPECT_EQ(GetResText(1), "");
}

TEST_F(RecordKitTest, GetFieldTextGivesTextAndComputedTextAndNothingForOtherFields) {
    KData item = NewRecord(kItemTable);
    item.SetText(Notes, "Keep cold");
    EXPECT_EQ(GetFieldText(item, Name), "New item");
    EXPECT_EQ(GetFieldText(item, Notes), "Keep cold");
    EXPECT_EQ(GetFieldText(item, COL_COLOR), "-") << "computed text";
    // Fields that are not text give an empty string instead of a formatted number, just as a
    // missing field or an empty record does, so callers need no check beforehand.
    EXPECT_EQ(GetFieldText(item, Amount), "") << "a number";
    EXPECT_EQ(GetFieldText(item, 9399), "") << "a field the table lacks";
    EXPECT_EQ(GetFieldText(KData(), Name), "") << "no record";
}

TEST_F(RecordKitTest, CostAndInventoryValueAreMoneyFromTheSharedIds) {
    KData item = NewRecord(kItemTable);
    item.SetDouble(Amount, 3);
    item.SetDouble(Inventory, 10);
    item.SetDouble(Price, 2.5);
    // The cost uses the amount, 3 * 2.5 = 7.5, and the inventory value uses the stock, 10 * 2.5 =
    // 25.
    EXPECT_DOUBLE_EQ(item.GetDouble(COL_COST), 7.5);
    EXPECT_DOUBLE_EQ(item.GetDouble(COL_INVENTORY_VALUE), 25);
    EXPECT_EQ(FieldText(item, COL_COST, KFMT_UNITS), "$7.50");
    EXPECT_TRUE(item.GetFieldFlags(COL_COST) & KF_READONLY);
}

TEST_F(RecordKitTest, DashColumnsShowADashUnderTheirSharedName) {
    KData item = NewRecord(kItemTable);
    EXPECT_EQ(item.GetText(COL_COLOR), "-");
    wxString name;
    item.GetFieldName(COL_COLOR, name);
    EXPECT_EQ(name, "Color");
    // The recorder has to exist before the faulty call, so that the assert is counted here.
    ExpectReports reports;
    AddDashField(item.GetSchema(), COL_COST);  // not a dash column
    EXPECT_EQ(reports.Asserts(), 1);
}

TEST_F(RecordKitTest, TipShowsNameValueAndAtMostFourLinesOfNotes) {
    KData item = NewRecord(kItemTable);
    EXPECT_EQ(item.GetSchema()->tipField, COL_TIP_TEXT);
    item.SetText(Name, "Cascade");
    item.SetDouble(Amount, 1.5);
    EXPECT_EQ(item.GetText(COL_TIP_TEXT), "Cascade (1.50 oz)\n");

    wxString notes;
    // Six lines, each longer than the tip is wide, make both limits apply: long lines are wrapped,
    // and the result is cut to four.
    for (int line = 0; line < 6; ++line)
        notes << "A long line of notes that goes on well past the fifty columns of a tip\n";
    item.SetText(Notes, notes);
    const wxString tip = item.GetText(COL_TIP_TEXT);
    ASSERT_TRUE(tip.StartsWith("Cascade (1.50 oz)\n"));
    const wxString noteLines = tip.Mid(wxString("Cascade (1.50 oz)\n").length());
    EXPECT_LE(noteLines.Freq('\n'), 4) << noteLines;
    EXPECT_TRUE(noteLines.StartsWith("A long line of notes")) << noteLines;
    // Splitting also yields an empty piece after the last newline, which passes the length check.
    for (const wxString& line : wxSplit(noteLines, '\n'))
        EXPECT_LE(line.length(), 60u) << line;
}

TEST_F(RecordKitTest, StockAmountIsTheInventoryOfTheMatchingStoredItem) {
    KData stored = AddToTable(kItemTable);
    stored.SetText(Name, "Cascade");
    stored.SetDouble(Inventory, 10);
    KData other = AddToTable(kItemTable);
    other.SetText(Name, "Saaz");
    other.SetDouble(Inventory, 4);

    KData recipeItem = NewRecord(kItemTable);  // an item of a recipe, not stored
    recipeItem.SetText(Name, "Cascade");
    recipeItem.SetText(Notes, "from the recipe");
    // The search goes by similarity, so the differing notes do not matter, and the result is the
    // inventory of the stored item, not the 0 of the recipe item.
    EXPECT_DOUBLE_EQ(recipeItem.GetDouble(COL_STOCK_AMOUNT), 10);
    EXPECT_EQ(FieldText(recipeItem, COL_STOCK_AMOUNT, KFMT_UNITS), "10.00 oz");
    // A stored item finds itself and shows its own inventory.
    EXPECT_DOUBLE_EQ(stored.GetDouble(COL_STOCK_AMOUNT), 10);
    recipeItem.SetText(Name, "Magnum");  // nothing similar in stock
    // No match gives 0, the same as an item that is out of stock.
    EXPECT_EQ(recipeItem.GetDouble(COL_STOCK_AMOUNT), 0);
}

// A list repaints its Stock column often: the table is searched once per
// item until a record changes, and what the brewer changed shows at once.
TEST_F(RecordKitTest, StockAmountIsLookedUpOnceUntilARecordChanges) {
    KData stored = AddToTable(kItemTable);
    stored.SetText(Name, "Cascade");
    stored.SetDouble(Inventory, 10);
    KData first = NewRecord(kItemTable);
    first.SetText(Name, "Cascade");
    KData second = NewRecord(kItemTable);
    second.SetText(Name, "Magnum");
    // This is a reference to the live object of the database, so later calls on it see new
    // lookups. Only the difference from the count taken here matters.
    const ZYStockAmounts& amounts = ZYStockAmounts::Of(*first.GetDb());
    const size_t before = amounts.LookupCount();
    for (int paint = 0; paint < 3; ++paint) {
        EXPECT_DOUBLE_EQ(first.GetDouble(COL_STOCK_AMOUNT), 10);
        EXPECT_EQ(FieldText(second, COL_STOCK_AMOUNT, KFMT_UNITS), "0.00 oz");
    }
    // Three paints of two items are six reads but two searches. The second item has no match, so a
    // result of nothing must be remembered as well.
    EXPECT_EQ(amounts.LookupCount() - before, 2u) << "one lookup per item for three paints";

    // The steps run in order and build on each other: the stock of 3 set first is what the second
    // item finds once it is renamed. The lambdas change the records by reference, and each
    // expectation covers both items after its step.
    const struct {
        const char* step;
        std::function<void()> change;
        double first;
        double second;
    } changes[] = {
        {"the stock", [&] { stored.SetDouble(Inventory, 3); }, 3, 0},
        {"a listed item", [&] { second.SetText(Name, "Cascade"); }, 3, 3},
        {"a new stored item",
         [&] {
             // The local variable ends with the lambda while the stored item stays in the table,
             // so the 7 is still found afterwards.
             KData magnum = AddToTable(kItemTable);
             magnum.SetText(Name, "Magnum");
             magnum.SetDouble(Inventory, 7);
             second.SetText(Name, "Magnum");
         },
         3, 7},
    };
    for (const auto& c : changes) {
        c.change();
        EXPECT_DOUBLE_EQ(first.GetDouble(COL_STOCK_AMOUNT), c.first) << c.step;
        EXPECT_DOUBLE_EQ(second.GetDouble(COL_STOCK_AMOUNT), c.second) << c.step;
    }
}
