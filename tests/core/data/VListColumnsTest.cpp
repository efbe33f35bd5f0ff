/*
 * Checks the column layout of a list: the fields it shows, their widths, the keys it sorts by, and
 * the text block that stores it all. A column has a field id, a width in pixels and a sort key,
 * which is a field id with a minus sign for descending. One column, chosen by position, is the
 * sort column, and GetSortKeys() puts the key that names its field before the others. Serialize
 * both reads and writes, depending on how the stream was opened. The helpers gather one property
 * over all columns, so that the tests compare whole vectors.
 */
#include <gtest/gtest.h>

#include <vector>

#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/VListColumns.h"
#include "VLib/core/xml/KStream.h"
#include "support/FakeResources.h"
#include "support/RecordingErrorSink.h"

namespace {

std::vector<int> FieldIds(const VListColumns& layout) {
    std::vector<int> ids;
    for (int column = 0; column < layout.GetColumnCount(); ++column)
        ids.push_back(layout.GetFieldId(column));
    return ids;
}

std::vector<int> Widths(const VListColumns& layout) {
    std::vector<int> widths;
    for (int column = 0; column < layout.GetColumnCount(); ++column)
        widths.push_back(layout.GetWidth(column));
    return widths;
}

// Gives the key stored with each column, in column order. GetSortKeys() gives the order in which
// the keys apply, which can differ and can hold one key more.
std::vector<int> ColumnKeys(const VListColumns& layout) {
    std::vector<int> keys;
    for (int column = 0; column < layout.GetColumnCount(); ++column)
        keys.push_back(layout.GetSortKey(column));
    return keys;
}

// Returns what Serialize answers, so the tests can also expect a broken block to fail.
bool ReadBlock(VListColumns& layout, const wxString& text, bool withSortKeys) {
    KStream stream;
    stream.OpenString(KS_READ, KS_TEXT, text);
    return layout.Serialize(stream, withSortKeys);
}

wxString WriteBlock(VListColumns& layout, bool withSortKeys) {
    KStream stream;
    stream.OpenString(KS_WRITE, KS_TEXT);
    EXPECT_TRUE(layout.Serialize(stream, withSortKeys));
    return stream.GetString();
}

}  // namespace

TEST(VListColumns, ColumnsAreAddedInEightPixelUnitsLeftAlignedAndSortByTheirField) {
    VListColumns layout;
    EXPECT_EQ(layout.GetColumnCount(), 0);
    EXPECT_EQ(layout.GetSortColumn(), 0);
    EXPECT_TRUE(layout.GetSortKeys().empty());

    // AddColumn takes units of eight pixels: 40 units become 320 pixels and 8 become 64. Without a
    // third argument the column sorts by its own field.
    layout.AddColumn(7143, 40);
    layout.AddColumn(7161, 8, -7161);
    EXPECT_EQ(FieldIds(layout), (std::vector<int>{7143, 7161}));
    EXPECT_EQ(Widths(layout), (std::vector<int>{320, 64}));
    EXPECT_EQ(ColumnKeys(layout), (std::vector<int>{7143, -7161}));
    EXPECT_EQ(layout.GetAlignment(1), VListColumns::kAlignLeft);
    EXPECT_EQ(layout.GetSortKeys(), (std::vector<int>{7143, -7161}));

    // SetWidth takes pixels, unlike AddColumn, and does not round them to whole units.
    layout.SetWidth(0, 100);
    layout.SetAlignment(1, VListColumns::kAlignRight);
    EXPECT_EQ(layout.GetWidth(0), 100) << "a resized column keeps its exact pixels";
    EXPECT_EQ(layout.GetAlignment(1), VListColumns::kAlignRight);

    layout.SetSortColumn(1);
    EXPECT_EQ(layout.GetSortKeys(), (std::vector<int>{-7161, 7143})) << "the sort column's key keeps its sign";

    layout.Clear();
    EXPECT_EQ(layout.GetColumnCount(), 0);
    EXPECT_EQ(layout.GetSortColumn(), 0);
    EXPECT_TRUE(layout.GetSortKeys().empty());
}

TEST(VListColumns, SortKeysFollowTheSortColumnByValueNotByPosition) {
    // Column A shows 10 and sorts by 20; column B shows 20 and sorts by 10 descending.
    VListColumns crosswise;
    crosswise.AddColumn(10, 10, 20);
    crosswise.AddColumn(20, 10, -10);
    crosswise.AddColumn(30, 10);
    // The sort column is 0 and shows field 10. The key for field 10 is -10, stored in column 1, so
    // it comes first and the rest follow in column order.
    EXPECT_EQ(crosswise.GetSortKeys(), (std::vector<int>{-10, 20, 30}))
        << "the key that names the sort column's field comes first, wherever it is stored";

    VListColumns unmatched;
    unmatched.AddColumn(10, 10, 11);
    unmatched.AddColumn(20, 10);
    // Column 0 shows field 10, but the stored keys name 11 and 20. A plain 10 is put in front,
    // which makes three keys for two columns.
    EXPECT_EQ(unmatched.GetSortKeys(), (std::vector<int>{10, 11, 20})) << "no key names field 10: ascending by it";

    unmatched.SetSortColumn(5);
    EXPECT_EQ(unmatched.GetSortKeys(), (std::vector<int>{10, 11, 20})) << "an out-of-range sort column keeps the keys";
}

TEST(VListColumns, ToggleSortDirectionNegatesTheKeyThatSortsByTheSortColumnsField) {
    VListColumns layout;
    layout.AddColumn(7123, 12, 7128);  // sorts by the next column's field
    layout.AddColumn(7128, 8, 7123);
    layout.AddColumn(7129, 8);
    layout.SetSortColumn(1);
    // The sort column 1 shows field 7128, whose key is stored in column 0. Direction is therefore
    // read from column 0 and changed there, not in column 1.
    EXPECT_TRUE(layout.IsSortAscending());
    layout.ToggleSortDirection();
    EXPECT_EQ(ColumnKeys(layout), (std::vector<int>{-7128, 7123, 7129})) << "the key of field 7128, in column 0";
    EXPECT_FALSE(layout.IsSortAscending());
    // Works the key list out again from the columns' keys. -7128 stays first, since the match with
    // the sort column's field ignores the sign.
    layout.RebuildSortKeys();
    EXPECT_EQ(layout.GetSortKeys(), (std::vector<int>{-7128, 7123, 7129}));
    layout.ToggleSortDirection();
    EXPECT_TRUE(layout.IsSortAscending());

    // No key sorts by the sort column's field, or no sort column: nothing changes.
    VListColumns unmatched;
    unmatched.AddColumn(1, 10, 2);
    unmatched.AddColumn(3, 10);
    unmatched.ToggleSortDirection();
    EXPECT_EQ(ColumnKeys(unmatched), (std::vector<int>{2, 3}));
    // With no key to say otherwise, the direction counts as ascending.
    EXPECT_TRUE(unmatched.IsSortAscending());
    unmatched.SetSortColumn(5);
    unmatched.ToggleSortDirection();
    EXPECT_EQ(ColumnKeys(unmatched), (std::vector<int>{2, 3}));
    EXPECT_TRUE(unmatched.IsSortAscending());
}

TEST(VListColumns, SerializeRoundTripsALayoutFileBlockWithSortKeys) {
    // The block holds the column count, the sort column and then field, width and key for each
    // column. The 7434 ahead of it is a table id that the caller reads and writes itself.
    const wxString file = "7434,\n2,\n0,\n7143,320,7143,7161,64,7161,\n";
    KStream in;
    in.OpenString(KS_READ, KS_TEXT, file);
    int tableId = 0;
    // Must come before Serialize, which would otherwise take the table id for the column count.
    ASSERT_TRUE(in.ReadInt(tableId, ", \n"));
    EXPECT_EQ(tableId, 7434);

    VListColumns layout;
    layout.AddColumn(1, 1);  // reading replaces whatever was there
    ASSERT_TRUE(layout.Serialize(in, true));
    EXPECT_EQ(FieldIds(layout), (std::vector<int>{7143, 7161}));
    EXPECT_EQ(Widths(layout), (std::vector<int>{320, 64}));
    EXPECT_EQ(ColumnKeys(layout), (std::vector<int>{7143, 7161}));
    EXPECT_EQ(layout.GetSortColumn(), 0);
    EXPECT_EQ(layout.GetSortKeys(), (std::vector<int>{7143, 7161}));

    KStream out;
    out.OpenString(KS_WRITE, KS_TEXT);
    out.WriteInt(tableId);
    // WriteInt has already put the comma after the number, so only the line end is left to add.
    out.WriteRaw("\n");
    ASSERT_TRUE(layout.Serialize(out, true));
    EXPECT_EQ(out.GetString(), file);
}

TEST(VListColumns, SerializeWritesWithOrWithoutSortKeysAndAppends) {
    VListColumns layout;
    layout.AddColumn(6852, 25);
    layout.AddColumn(6854, 10, -6854);
    layout.SetSortColumn(1);
    // Widths are written in pixels, 25 units as 200. The form without keys drops -6854, so a
    // descending order is lost in it.
    EXPECT_EQ(WriteBlock(layout, true), "2,\n1,\n6852,200,6852,6854,80,-6854,\n");
    EXPECT_EQ(WriteBlock(layout, false), "2,\n1,\n6852,200,6854,80,\n");

    KStream append;
    append.OpenString(KS_APPEND, KS_TEXT);
    EXPECT_TRUE(layout.Serialize(append, false));
    EXPECT_EQ(append.GetString(), "2,\n1,\n6852,200,6854,80,\n");

    VListColumns empty;
    // An empty layout still writes the line for its columns, and the same text must read back as a
    // success with no columns.
    EXPECT_EQ(WriteBlock(empty, true), "0,\n0,\n\n");
    VListColumns back;
    EXPECT_TRUE(ReadBlock(back, "0,\n0,\n\n", true));
    EXPECT_EQ(back.GetColumnCount(), 0);
}

TEST(VListColumns, SerializeReadsWidthsInWholeUnitsAndTheOlderFormWithoutKeys) {
    VListColumns layout;
    ASSERT_TRUE(ReadBlock(layout, "3,\n2,\n7143,100,7161,204,7162,7,\n", false));
    // Widths are cut down to whole units of eight: 100 gives 12 units or 96 pixels, 204 gives 25
    // units or 200, and 7 gives none.
    EXPECT_EQ(Widths(layout), (std::vector<int>{96, 200, 0}));
    EXPECT_EQ(ColumnKeys(layout), (std::vector<int>{7143, 7161, 7162})) << "without keys each column sorts by itself";
    EXPECT_EQ(layout.GetSortColumn(), 2);
    EXPECT_EQ(layout.GetSortKeys(), (std::vector<int>{7162, 7143, 7161}));

    ASSERT_TRUE(ReadBlock(layout, "2,\n1,\n10,80,0,20,80,-20,\n", true));
    EXPECT_EQ(ColumnKeys(layout), (std::vector<int>{10, -20})) << "a key of 0 means the column's own field";
    EXPECT_EQ(layout.GetSortKeys(), (std::vector<int>{-20, 10}));

    // The sort column 4 does not exist among one column. The block still counts as good and column
    // 0 takes its place.
    ASSERT_TRUE(ReadBlock(layout, "1,\n4,\n10,80,10,\n", true));
    EXPECT_EQ(layout.GetSortColumn(), 0) << "a sort column past the columns is not taken";
}

TEST(VListColumns, ABrokenBlockAnswersFalseAndKeepsTheColumnsReadSoFar) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<int> fields;
    };
    // The last member lists the columns that must remain. A column is taken only once all its
    // numbers are read, so a break before the second key leaves just field 10. With no final
    // newline both columns are in, yet the answer is still false.
    const Case cases[] = {
        {"empty input", "", {}},
        {"count line ends with a carriage return", "2,\r\n0,\n10,80,10,20,80,20,\n", {}},
        {"no sort column", "2,\n", {}},
        {"sort column not on its own line", "2,\n0,10,80,10,20,80,20,\n", {}},
        {"breaks off inside the second column", "2,\n1,\n10,80,10,20,", {10}},
        {"breaks off before a sort key", "2,\n1,\n10,80,10,20,80,", {10}},
        {"no final newline", "2,\n1,\n10,80,10,20,80,20,", {10, 20}},
        {"more numbers than columns", "1,\n0,\n10,80,10,20,\n", {10}},
    };
    for (const Case& c : cases) {
        VListColumns layout;
        // This column must be gone in every case, even for empty input: the old columns are
        // dropped before anything is read.
        layout.AddColumn(99, 1);
        EXPECT_FALSE(ReadBlock(layout, c.text, true)) << c.what;
        EXPECT_EQ(FieldIds(layout), c.fields) << c.what;
        EXPECT_EQ(layout.GetSortColumn(), 0) << c.what << ": the block's sort column is not taken";
        // Without columns the key list is empty, and front() on an empty vector is undefined.
        if (!c.fields.empty()) {
            EXPECT_EQ(layout.GetSortKeys().front(), c.fields.front()) << c.what;
        }
    }
}

// A number is a token like any other: one running past the longest token a
// file may hold is reported, and the block is broken there.
TEST(VListColumns, ANumberLongerThanAnyTokenIsReportedAndBreaksTheBlock) {
    VListColumns layout;
    ExpectReports reports;
    // The number is one character over the limit and stands where the second column's field id
    // belongs, so the first column is complete and stays.
    EXPECT_FALSE(
        ReadBlock(layout, "2,\n1,\n10,80,10," + wxString('7', KStream::kMaxTokenText + 1) + ",80,20,\n", true));
    EXPECT_EQ(FieldIds(layout), std::vector<int>{10});
    ASSERT_EQ(reports.Errors(), 1);
    EXPECT_TRUE(reports.ErrorTexts()[0].Contains("longer than")) << reports.ErrorTexts()[0];
}

TEST(VListColumns, ColumnLabelsPreferTheirOwnThenResourcesThenTheField) {
    FakeResources resources;
    resources.Set(2, K_RES_COLUMN_NAME, "Amount");
    KDb db;
    auto* schema = new KSchema(&db, 100, "Columns");
    schema->AddText(1, "Title", 20);
    schema->AddDouble(2, "amount", 0, 0);
    schema->AddDouble(3, "Rate", 0, 0);
    // With the schema set, this text becomes the label of field 3 in place of its name "Rate".
    schema->SetUnitsText(3, "%", 1);

    VListColumns layout;
    layout.AddColumn(1, 10, 0, "Own Label");
    layout.AddColumn(2, 10);
    layout.AddColumn(K_FIELD_MOD, 10);
    layout.AddColumn(3, 10);
    layout.AddColumn(1, 10);
    layout.AddColumn(55, 10);

    // Own label, resource name and the system field's label need no schema. Fields 3 and 1 get a
    // label only once it is set, and field 55, which it does not declare, stays empty.
    const wxString withoutSchema[] = {"Own Label", "Amount", "Mod Date", "", "", ""};
    const wxString withSchema[] = {"Own Label", "Amount", "Mod Date", "%", "Title", ""};
    for (int column = 0; column < layout.GetColumnCount(); ++column) {
        // Starts with a text so that a column without a label is seen to clear it.
        wxString label = "old";
        layout.GetColumnLabel(column, label);
        EXPECT_EQ(label, withoutSchema[column]) << column;
    }
    layout.SetSchema(schema);
    for (int column = 0; column < layout.GetColumnCount(); ++column) {
        wxString label;
        layout.GetColumnLabel(column, label);
        EXPECT_EQ(label, withSchema[column]) << column;
    }

    ExpectReports reports;
    wxString label = "unchanged";
    // Six columns make 5 the last valid position. A position outside is reported and leaves the
    // text alone, while a column without a label empties it.
    layout.GetColumnLabel(6, label);
    layout.GetColumnLabel(-1, label);
    EXPECT_EQ(reports.Asserts(), 2);
    EXPECT_EQ(label, "unchanged");
}

TEST(VListColumns, SetColumnsKeepsOldWidthsAndSizesNewFieldsByType) {
    KDb db;
    auto* schema = new KSchema(&db, 100, "Columns");
    schema->AddText(1, "Title", 20);
    schema->AddInt(2, "Count", 0, 0);
    schema->AddMemo(3, "Notes");
    schema->AddDouble(4, "Rate", 0, 0);

    VListColumns layout;
    layout.AddColumn(4, 12, -2, "Own");
    layout.AddColumn(2, 5);
    layout.SetSortColumn(1);
    // 7 pixels come back as 1 unit from GetFieldsAndWidths, whereas a block that is read turns
    // them into 0. The column is then 8 pixels wide after SetColumns.
    layout.SetWidth(1, 7);
    std::vector<int> oldIds;
    std::vector<int> oldUnits;
    layout.GetFieldsAndWidths(oldIds, oldUnits);
    EXPECT_EQ(oldIds, (std::vector<int>{4, 2}));
    EXPECT_EQ(oldUnits, (std::vector<int>{12, 1})) << "7 pixels are 1 unit";

    // Field 9 is not in the schema and still becomes a column, with the 10 units that other new
    // fields get.
    layout.SetColumns({1, 2, 3, 4, 9}, schema, oldIds, oldUnits);
    EXPECT_EQ(FieldIds(layout), (std::vector<int>{1, 2, 3, 4, 9}));
    EXPECT_EQ(Widths(layout), (std::vector<int>{128, 8, 128, 96, 80}))
        << "text and memo 16 units, old fields their old width, others 10";
    EXPECT_EQ(ColumnKeys(layout), (std::vector<int>{1, 2, 3, 4, 9})) << "own sort keys are not carried over";
    EXPECT_EQ(layout.GetSortColumn(), 0);
    EXPECT_TRUE(layout.IsSortAscending());
    EXPECT_EQ(layout.GetSortKeys().front(), 1);
    EXPECT_EQ(layout.GetSchema(), schema) << "a layout without a schema takes it";
    wxString label;
    layout.GetColumnLabel(3, label);
    EXPECT_EQ(label, "Rate") << "the custom label went";

    // An old id without a width beside it counts as new.
    layout.SetColumns({2, 1}, schema, {1, 2}, {30});
    // Field 1 takes its 30 units, 240 pixels. Field 2 gets 80 although the layout showed it with 8
    // until now: old widths come from the arguments alone, so fetch them before the call.
    EXPECT_EQ(Widths(layout), (std::vector<int>{80, 240}));
}
