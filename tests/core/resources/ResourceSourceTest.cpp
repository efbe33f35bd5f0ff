/*
 * Tests the reader of the tab-separated resource sources. ReadResourceSource takes the table from
 * the file name and the columns from the header line, appends good rows and collects an error for
 * each bad line.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <wx/filename.h>

#include "buildtools/resgen/ResourceSource.h"
#include "support/TestSandbox.h"

namespace {
wxString WriteFile(const wxString& name, const char* text) {
    const wxString folder = TestSandboxDir() + "ressrc/";
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    std::ofstream(std::string((folder + name).mb_str())) << text;
    return folder + name;
}
}  // namespace

TEST(ResourceSource, ReadsRowsWithEscapesAndReportsBadLines) {
    const wxString path = WriteFile("hops.fields.tsv",
                                    "# hops\n"
                                    "RID\tName\tLabel\tTip\n"
                                    "7404\talpha\tAlpha acid\tLine one\\nLine two\\ttabbed\n"
                                    "\n"
                                    "0\tbad\n"
                                    "7405\tform\tForm\n");
    std::vector<ResourceRow> rows;
    wxArrayString errors;
    EXPECT_FALSE(ReadResourceSource(path, rows, errors));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].tableId, 3506);
    EXPECT_EQ(rows[0].rid, 7404);
    EXPECT_EQ(rows[0].cells["Tip"], "Line one\nLine two\ttabbed");
    EXPECT_EQ(rows[1].cells["Label"], "Form");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].Contains(":5:")) << errors[0];
}

TEST(ResourceSource, FileNamesAndColumnsMustBeKnown) {
    std::vector<ResourceRow> rows;
    wxArrayString errors;
    // The name lacks the middle part, such as "fields", that selects the table.
    EXPECT_FALSE(ReadResourceSource(WriteFile("hops.tsv", "RID\tName\n1\ta\n"), rows, errors));
    EXPECT_FALSE(ReadResourceSource(WriteFile("x.strings.tsv", "RID\tNmae\n1\ta\n"), rows, errors));
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(ResourceColumnId("Column Name"), 3526);
    EXPECT_EQ(ResourceColumnId("Res Name"), 3520);
}
