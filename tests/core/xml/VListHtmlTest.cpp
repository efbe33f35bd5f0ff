#include <gtest/gtest.h>

#include <wx/ffile.h>

#include "VLib/core/data/VListColumns.h"
#include "VLib/core/xml/VListHtml.h"
#include "support/AllTypesTable.h"
#include "support/TestSandbox.h"

namespace {

using namespace alltypes;

TEST(ListHtml, APageTitledWithTheEscapedCaptionAndARowPerRecord) {
    Fixture f;
    KData record = f.NewRecord();
    KData list(&f.db, record.GetInt(Items));
    for (const char* name : {"Saaz", "<Hallertau>"}) {
        KData item(&f.db, f.db.FindSchema(kItemTable));
        item.SetText(ItemName, name);
        list.AddItem(item.GetId());
    }
    VListColumns columns;
    columns.AddColumn(ItemName, 10, 0, "Hop");

    const wxString path = TestSandboxDir() + "/list.htm";
    ASSERT_TRUE(VWriteListAsHtml(path, list, columns, "A&B"));
    wxString page;
    ASSERT_TRUE(wxFFile(path).ReadAll(&page));
    EXPECT_TRUE(page.StartsWith("<html>\n<head>\n<title>A&amp;B</title>\n")) << page;
    EXPECT_TRUE(page.Contains("</head>\n<body>\n<center><h1>A&amp;B</h1>\n")) << page;
    EXPECT_TRUE(page.Contains("<thead>\n<tr>")) << "a header that each page repeats: " << page;
    EXPECT_TRUE(page.EndsWith("</center></body>\n</html>")) << page;
    int rows = 0;
    for (size_t at = page.find("<tr"); at != wxString::npos; at = page.find("<tr", at + 1))
        ++rows;
    EXPECT_EQ(rows, 3) << "a header and a row per record: " << page;
    EXPECT_TRUE(page.Contains("&lt;Hallertau&gt;")) << page;
    EXPECT_LT(page.find("&lt;Hallertau&gt;"), page.find("Saaz")) << "sorted by the columns";
}

TEST(ListHtml, AFileThatCannotBeWrittenAnswersFalse) {
    Fixture f;
    KData record = f.NewRecord();
    KData list(&f.db, record.GetInt(Items));
    VListColumns columns;
    columns.AddColumn(ItemName, 10);
    EXPECT_FALSE(VWriteListAsHtml(TestSandboxDir() + "/no/such/folder/list.htm", list, columns, "Hops"));
}

}  // namespace
