/*
 * Writes small lists of records as HTML pages and checks the text that lands on disk, along with
 * the column fitting that decides what a page can hold. The tests that write and read back a page
 * share one path: a record's list field gives the id of a list, items are added to that list by
 * id, and a column layout names the fields to print. The finished file is then read back whole and
 * compared as text. Each test builds its own fixture and attaches its list before adding items.
 */
#include <gtest/gtest.h>

#include <wx/ffile.h>

#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/VListColumns.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/core/text/VUnits.h"
#include "VLib/core/xml/VListHtml.h"
#include "support/AllTypesTable.h"
#include "support/TestSandbox.h"

namespace {

using namespace alltypes;

TEST(ListHtml, APageTitledWithTheEscapedCaptionAndARowPerRecord) {
    Fixture f;
    KData record = f.NewRecord();
    // The list field's integer value is the id of a list record, so this handle works on the
    // record's own list.
    KData list(&f.db, record.GetInt(Items));
    // Added in the reverse of the expected page order, so the position check at the end fails if
    // the writer keeps insertion order. The angle brackets also exercise the escaping of cell
    // text.
    for (const char* name : {"Saaz", "<Hallertau>"}) {
        KData item(&f.db, f.db.FindSchema(kItemTable));
        item.SetText(ItemName, name);
        list.AddItem(item.GetId());
    }
    VListColumns columns;
    columns.AddColumn(ItemName, 10, 0, "Hop");

    const wxString path = TestSandboxDir() + "/list.htm";
    ASSERT_TRUE(VWriteListAsHtml(path, list, columns, "A&B", 100));
    wxString page;
    // Reads the file as soon as the writer returns, so the writer must have flushed its output by
    // then.
    ASSERT_TRUE(wxFFile(path).ReadAll(&page));
    EXPECT_TRUE(page.StartsWith("<html>\n<head>\n<title>A&amp;B</title>\n")) << page;
    EXPECT_TRUE(page.Contains("</head>\n<body>\n<center><h1>A&amp;B</h1>\n")) << page;
    EXPECT_TRUE(page.Contains("<thead>\n<tr>")) << "a header that each page repeats: " << page;
    EXPECT_TRUE(page.EndsWith("</center></body>\n</html>")) << page;
    int rows = 0;
    // Searching for the tag without its closing bracket also counts rows that carry attributes.
    // Starting again at one past the last match keeps the loop moving.
    for (size_t at = page.find("<tr"); at != wxString::npos; at = page.find("<tr", at + 1))
        ++rows;
    EXPECT_EQ(rows, 3) << "a header and a row per record: " << page;
    EXPECT_TRUE(page.Contains("&lt;Hallertau&gt;")) << page;
    EXPECT_LT(page.find("&lt;Hallertau&gt;"), page.find("Saaz")) << "sorted by the columns";
}

// A column is as wide as its longest value, a text column as its longest
// word; what does not fit goes from the right, the first column never.
TEST(ListHtml, ColumnsFitThePageByTheirValuesAndTheLastGoWhenTheyCannot) {
    Fixture f;
    KData record = f.NewRecord();
    KData list(&f.db, record.GetInt(Items));
    KData item(&f.db, f.db.FindSchema(kItemTable));
    // The longest word has 15 characters and the whole value 57, so this column fits a narrow page
    // only if it wraps between words.
    item.SetText(ItemName, "Northern Brewer Extraordinarily Long Named Imperial Stout");
    item.SetDouble(ItemAmount, 13.96);
    list.AddItem(item.GetId());
    VListColumns columns;
    columns.AddColumn(ItemName, 10, 0, "Name");
    columns.AddColumn(ItemAmount, 2, 0, "Amount");
    columns.AddColumn(ItemAmount, 2, 0, "Again");

    const struct {
        int page;
        std::vector<wxString> leftOut;
    } cases[] = {{100, {}}, {35, {"Again"}}, {20, {"Amount", "Again"}}, {5, {"Amount", "Again"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const VListPageColumns fitted = VFitListColumns(list, columns, c.page);
        // The names are expected in column order, although columns are dropped from the right.
        EXPECT_EQ(std::vector<wxString>(fitted.leftOut.begin(), fitted.leftOut.end()), c.leftOut);
        // Stops the test on a mismatch, because the checks below index into the fitted columns.
        ASSERT_EQ(fitted.columns.GetColumnCount(), 3 - static_cast<int>(c.leftOut.size()));
        EXPECT_EQ(fitted.columns.GetFieldId(0), ItemName) << "the first column stays";
        EXPECT_TRUE(fitted.wraps[0]) << "the name wraps between its words";
        for (size_t column = 1; column < fitted.wraps.size(); ++column)
            EXPECT_FALSE(fitted.wraps[column]) << "numbers keep to their line";
    }

    // The page says what it left out, and keeps a number's cell on one line.
    columns.AddColumn(ItemName, 10, 0, "Name Again");
    columns.AddColumn(ItemName, 10, 0, "Name Thrice");
    columns.AddColumn(ItemName, 10, 0, "Name Four");
    columns.AddColumn(ItemName, 10, 0, "Name Five");
    const wxString path = TestSandboxDir() + "/wide.htm";
    ASSERT_TRUE(VWriteListAsHtml(path, list, columns, "Wide", 100));
    wxString page;
    ASSERT_TRUE(wxFFile(path).ReadAll(&page));
    EXPECT_TRUE(page.Contains("<p>Left out for want of room: Name Five</p>")) << page;
    EXPECT_TRUE(page.Contains("white-space: nowrap")) << page;
    // CSS counts children from 1, so this rule belongs to column 0, the name. It lifts the general
    // no-wrap rule for that column alone.
    EXPECT_TRUE(page.Contains("td:nth-child(1) { white-space: normal; }")) << page;
    EXPECT_FALSE(page.Contains("td:nth-child(2) { white-space: normal; }")) << page;
}

// Money columns add up in a last row, in the currency they are shown in.
TEST(ListHtml, MoneyColumnsAddUpInATotalRow) {
    Fixture f;
    KData record = f.NewRecord();
    KData list(&f.db, record.GetInt(Items));
    const wxString page = TestSandboxDir() + "/shopping.htm";
    VListColumns columns;
    columns.AddColumn(ItemName, 10, 0, "Item");
    columns.AddColumn(ItemAmount, 10, 0, "Price");
    for (const double price : {1.10, 2.25}) {
        KData item(&f.db, f.db.FindSchema(kItemTable));
        item.SetText(ItemName, "Malt");
        item.SetDouble(ItemAmount, price);
        list.AddItem(item.GetId());
    }
    wxString text;
    ASSERT_TRUE(VWriteListAsHtml(page, list, columns, "Shopping", 100));
    ASSERT_TRUE(wxFFile(page).ReadAll(&text));
    EXPECT_FALSE(text.Contains("class=\"total\"")) << "no money, no total: " << text;

    // The unit belongs to the schema's field, not to the items or the layout, so the same list
    // gains a total without being rebuilt.
    f.db.FindSchema(kItemTable)->SetUnits(ItemAmount, UNITKIND_CURRENCY, 0, 0, 0);
    ASSERT_TRUE(VWriteListAsHtml(page, list, columns, "Shopping", 100));
    ASSERT_TRUE(wxFFile(page).ReadAll(&text));
    wxString total;
    // 1.10 + 2.25 = 3.35, formatted by the library so that the expected text follows the currency
    // settings in force.
    VFormatCurrency(total, 3.35);
    EXPECT_TRUE(text.Contains("<tr class=\"total\"><td>Total</td><td>" + total + "</td></tr>\n</table>")) << text;
}

TEST(ListHtml, AFileThatCannotBeWrittenAnswersFalse) {
    Fixture f;
    KData record = f.NewRecord();
    KData list(&f.db, record.GetInt(Items));
    VListColumns columns;
    columns.AddColumn(ItemName, 10);
    EXPECT_FALSE(VWriteListAsHtml(TestSandboxDir() + "/no/such/folder/list.htm", list, columns, "Hops", 100));
}

}  // namespace
