/*
 * Checks the build step that turns rows of resource tables into KResource records and fills gaps
 * in the icon folder. Rows made by MakeRow go through AddResourceRows, which either adds them or
 * appends a message that starts with the row's source. The records are then read back by id, or
 * handed to WritePlaceholderIcons, which compares their icon names with the image files on disk.
 * Errors collect in one wxArrayString passed from call to call.
 */
#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filename.h>

#include "VLib/core/resources/KResource.h"
#include "buildtools/resgen/PlaceholderIcon.h"
#include "buildtools/resgen/ResourceBuild.h"
#include "support/TestSandbox.h"

namespace {

// The id is stored twice, as the number rid and as the text of the "RID" cell, and the two have to
// agree; a "RID" passed in cells is overwritten. source is the file and line that error messages
// begin with, so tests which expect errors pass their own.
ResourceRow MakeRow(int tableId, int rid, std::map<wxString, wxString> cells, const char* source = "t.tsv:1") {
    ResourceRow row;
    row.tableId = tableId;
    row.rid = rid;
    row.cells = std::move(cells);
    row.cells["RID"] = wxString::Format("%d", rid);
    row.source = source;
    return row;
}

wxString Text(KResource& resources, int resId, int column) {
    wxString text;
    resources.GetText(resId, column, text);
    return text;
}

// Returns the path with its trailing slash, so callers can append a file name directly.
// wxPATH_MKDIR_FULL creates missing parents and accepts a folder that exists.
wxString Folder(const wxString& name) {
    const wxString folder = TestSandboxDir() + name + "/";
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    return folder;
}

}  // namespace

// "Res Name" fills the same column as "Name". An option's type may be written as a word or as its
// index in String, Integer, Double, Date counted from 0, so "1" reads back as Integer. A line
// break inside a value survives.
TEST(ResourceBuild, RowsBecomeRecordsOfTheirTablesInRowOrder) {
    KResource resources;
    wxArrayString errors;
    EXPECT_TRUE(AddResourceRows(
        resources,
        {MakeRow(K_RES_FIELDS, 7404, {{"Name", "alpha"}, {"Label", "Alpha"}, {"Column Name", "AA"}}),
         MakeRow(K_RES_STRINGS, 7000, {{"Name", "S_TIP"}, {"Value", "Line one\nline two"}}),
         MakeRow(K_RES_OPTIONS, 7500, {{"Res Name", "O_SIZE"}, {"Type", "Double"}, {"Default", "0.652"}}),
         MakeRow(K_RES_OPTIONS, 7501, {{"Name", "O_COUNT"}, {"Type", "1"}})},
        errors));
    EXPECT_TRUE(errors.empty()) << wxJoin(errors, '\n');
    // AssignAllIds answers whether it had to change an id; with unique ids above 0 it has nothing
    // to do.
    EXPECT_FALSE(resources.AssignAllIds()) << "the rows' ids are kept";
    EXPECT_EQ(Text(resources, 7404, K_RES_COLUMN_NAME), "AA");
    EXPECT_EQ(Text(resources, 7000, K_RES_VALUE), "Line one\nline two");
    EXPECT_EQ(Text(resources, 7500, K_RES_TYPE), "Double");
    EXPECT_EQ(Text(resources, 7500, K_RES_NAME), "O_SIZE");
    EXPECT_EQ(Text(resources, 7501, K_RES_TYPE), "Integer");
    EXPECT_EQ(resources.GetResourceIds(K_RES_OPTIONS), (std::vector<int>{7500, 7501}));
}

// One bad row per case, each with a fresh KResource, so exactly one error is due and no id carries
// over. The limits are hit just past their edge: 64 characters where 63 fit, and type 4 where the
// last index is 3.
TEST(ResourceBuild, RowsTheDatabaseCannotHoldAsWrittenAreErrors) {
    struct Case {
        const char* what;
        ResourceRow row;
        const char* error;
    };
    const Case cases[] = {
        {"a column of another table", MakeRow(K_RES_STRINGS, 7000, {{"Label", "x"}}, "a.strings.tsv:3"),
         "a.strings.tsv:3: the String table has no column \"Label\""},
        {"a name too long", MakeRow(K_RES_FIELDS, 7001, {{"Name", wxString('n', 64)}}, "b.fields.tsv:9"),
         "b.fields.tsv:9: the Name is longer than its 63 characters"},
        {"an option without type", MakeRow(K_RES_OPTIONS, 7002, {{"Name", "O_A"}}, "c.options.tsv:2"),
         "c.options.tsv:2: an option needs a Type"},
        {"an unknown type", MakeRow(K_RES_OPTIONS, 7003, {{"Name", "O_B"}, {"Type", "Float"}}, "c.options.tsv:3"),
         "c.options.tsv:3: \"Float\" is no option type (String,Integer,Double,Date)"},
        {"a type number out of range",
         MakeRow(K_RES_OPTIONS, 7004, {{"Name", "O_C"}, {"Type", "4"}}, "c.options.tsv:4"),
         "c.options.tsv:4: \"4\" is no option type (String,Integer,Double,Date)"},
    };
    for (const Case& c : cases) {
        KResource resources;
        wxArrayString errors;
        EXPECT_FALSE(AddResourceRows(resources, {c.row}, errors)) << c.what;
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_EQ(errors[0], c.error) << c.what;
    }

    // Ids are unique over all tables, not per table. The later row gets the error, and the message
    // names the row that came first. Neither row has a Name, which raises no error at this stage.
    KResource resources;
    wxArrayString errors;
    EXPECT_FALSE(AddResourceRows(
        resources,
        {MakeRow(K_RES_STRINGS, 7000, {}, "a.strings.tsv:3"), MakeRow(K_RES_MENUS, 7000, {}, "b.menus.tsv:4")},
        errors));
    EXPECT_EQ(wxJoin(errors, '\n'), "b.menus.tsv:4: RID 7000 is taken by a.strings.tsv:3");
}

// An icon counts as drawn when the source folder holds it in at least one size. hops has
// hops24.png, so it gets no placeholder and the stale hops32.png is removed, while the copied
// hops24.png stays. up has no image and gets up32.png and up48.png. The menu without an icon file
// adds nothing.
TEST(ResourceBuild, PlaceholderIconsStandInOnlyForIconsWithoutImages) {
    KResource resources;
    wxArrayString errors;
    AddResourceRows(resources,
                    {MakeRow(K_RES_MENUS, 3509, {{"Name", "M_UP"}, {"Icon File", "up"}}),
                     MakeRow(K_RES_MENUS, 7403, {{"Name", "M_HOPS"}, {"Icon File", "hops"}}),
                     MakeRow(K_RES_MENUS, 7404, {{"Name", "M_NO_ICON"}})},
                    errors);
    resources.AssignAllIds();
    const wxString images = Folder("icon-sources");
    const wxString out = Folder("icon-out");
    // Plain text is enough as content: the file counts as an image of hops without holding PNG
    // data.
    wxFile(images + "hops24.png", wxFile::write).Write("a real image");
    wxFile(out + "hops24.png", wxFile::write).Write("its copy");
    wxFile(out + "hops32.png", wxFile::write).Write("a placeholder of an earlier build");

    EXPECT_TRUE(WritePlaceholderIcons(resources, images, out, errors)) << wxJoin(errors, '\n');
    wxArrayString written;
    wxDir::GetAllFiles(out, &written, "*", wxDIR_FILES);
    // Directory order is not specified, so the list is sorted before it is compared.
    written.Sort();
    for (wxString& path : written)
        path = wxFileName(path).GetFullName();
    EXPECT_EQ(wxJoin(written, ' '), "hops24.png up32.png up48.png");

    wxFile png(out + "up32.png");
    char signature[8] = {};
    ASSERT_EQ(png.Read(signature, sizeof signature), 8);
    // A PNG file starts with an eight-byte signature whose second to fourth bytes are the letters
    // "PNG".
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_FALSE(WritePlaceholderIcon(TestSandboxDir() + "no-such-folder/x32.png", "x", 32));
}
