// The build's check of the image table (resources/src/*.images.tsv) and the
// table it writes into the resources folder, read back as the windows read it.
#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filename.h>

#include "VLib/core/resources/VImageSources.h"
#include "buildtools/resgen/ImageSources.h"
#include "support/TestSandbox.h"

namespace {

// The path ends in a slash, so callers simply append file names. wxPATH_MKDIR_FULL creates the
// folder itself along with icons.
wxString NewFolder(const wxString& name) {
    const wxString folder = TestSandboxDir() + name + "/";
    wxFileName::Mkdir(folder + "icons", 0700, wxPATH_MKDIR_FULL);
    return folder;
}

// Returns void because ASSERT_TRUE needs that; a failure ends this helper but not the test that
// called it. Close is checked too, as buffered text may only be written then.
void Write(const wxString& path, const wxString& text) {
    wxFFile file(path, "w");
    ASSERT_TRUE(file.IsOpened() && file.Write(text) && file.Close()) << path;
}

}  // namespace

TEST(ImageSourceTable, GoodRowsAreWrittenAndEveryBadRowIsNamedWithItsLine) {
    const wxString folder = NewFolder("image-table");
    Write(folder + "icons/hops.svg", "<svg/>");
    Write(folder + "a.images.tsv",
          "# comment\n"
          "RID\tTheme Icon\tDrawing\tWhat\n"
          "7403\t\thops\thops\n"
          "7365\tdocument-print\t\tprint\n"
          "7442\tdocument-new\thops\tboth\n"
          "7365\tedit-copy\t\ttwice\n"
          "0\tedit-copy\t\tno id\n"
          "7366\tEdit Copy\t\tnot a name\n"
          "7367\t\tmissing\tno drawing\n"
          "7368\t\t\tneither\n");
    // Its name does not end in .images.tsv, so it must add neither a source nor an error.
    Write(folder + "ignored.menus.tsv", "RID\tName\n1\tM_X\n");
    std::vector<ImageSource> sources;
    wxArrayString errors;
    // False because of the bad rows, yet the three good ones are still collected.
    EXPECT_FALSE(ReadImageSources(folder, folder, sources, errors));
    const wxString table = folder + "a.images.tsv";
    const std::vector<wxString> expected = {
        table + ":6: RID 7365 has an image already", table + ":7: RID must be a positive whole number",
        table + ":8: \"Edit Copy\" is no icon name", table + ":9: no drawing icons/missing.svg",
        table + ":10: give a theme icon, a drawing or both"};
    EXPECT_EQ(std::vector<wxString>(errors.begin(), errors.end()), expected);
    ASSERT_EQ(sources.size(), 3u);
    // 7365 has only a theme icon and is left out.
    EXPECT_EQ(DrawnResources(sources), (std::set<int>{7403, 7442}));

    ASSERT_TRUE(WriteImageSources(sources, folder));
    VImageSources read;
    read.Load(folder);
    // The ids come back in ascending order, while the table began with 7403.
    EXPECT_EQ(read.GetIds(), (std::vector<int>{7365, 7403, 7442}));
    // Stops here on null, since the next lines dereference the result.
    ASSERT_NE(read.Find(7442), nullptr);
    EXPECT_EQ(read.Find(7442)->themeIcon, "document-new");
    EXPECT_EQ(read.DrawingPath(*read.Find(7442)), folder + "icons/hops.svg");
    EXPECT_EQ(read.DrawingPath(*read.Find(7365)), wxString());
    EXPECT_EQ(read.Find(7366), nullptr);
}
