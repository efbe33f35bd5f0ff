// A brewer ends the evening with File, Exit and starts the program again:
// the window at the size and place it was left, the data as it was, and no
// question.
#include <map>

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include "gui/scenario/BrewersEvening.h"
#include "support/gui/ScreenCapture.h"

namespace {

// The bytes of every table file of the data folder, by name.
std::map<wxString, wxString> TableBytes(const wxString& folder) {
    std::map<wxString, wxString> tables;
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, "*.zymx", wxDIR_FILES);
    for (const wxString& file : files) {
        wxFFile read(file, "rb");
        wxString bytes;
        EXPECT_TRUE(read.IsOpened() && read.ReadAll(&bytes, wxConvISO8859_1)) << file;
        tables[wxFileName(file).GetFullName()] = bytes;
    }
    return tables;
}

}  // namespace

TEST_F(BrewersEvening, FileExitAndAStartAgainBringBackTheWindowSizeAndPlaceAndTheDataAndAskNothing) {
    ASSERT_TRUE(ResizeMainWindow(wxSize(180, 120)));
    ASSERT_TRUE(MoveMainWindow(wxPoint(60, 40)));
    const wxRect left = Program().ScreenRect(*MainWindow());
    const std::vector<wxString> listed = RowNames(kRecipeList);

    bool asked = false;
    ASSERT_TRUE(ExitFromFileMenu(asked));
    EXPECT_FALSE(asked) << "a question came at exit with nothing changed";
    if (asked) {
        ASSERT_TRUE(AnswerMessage("exit"));
    }
    ASSERT_EQ(WaitForExit("exit"), 0);
    const std::map<wxString, wxString> tables = TableBytes(DataFolder());
    ASSERT_FALSE(tables.empty());

    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(CloseStartPage());
    EXPECT_FALSE(DialogShown()) << "a question came at the second start";
    ASSERT_TRUE(MainWindow());
    // The window manager places the window first; it takes its own place then.
    wxRect back;
    WaitUntil(
        "second start", [&] { return (back = Program().ScreenRect(*MainWindow())) == left; },
        "the window did not come back where it was left");
    EXPECT_EQ(back, left) << "left at " << left.x << "," << left.y << " " << left.width << "x" << left.height
                          << ", back at " << back.x << "," << back.y << " " << back.width << "x" << back.height;
    ASSERT_TRUE(WaitUntil(
        "second start", [&] { return Probe().RowCount(kRecipeList) == static_cast<long>(listed.size()); },
        "the Recipes list is not as it was left"));
    EXPECT_EQ(RowNames(kRecipeList), listed);
    // The window as the brewer finds it again, for the eye.
    ZySaveScreenScreenshot("restored");
    EXPECT_TRUE(TableBytes(DataFolder()) == tables) << "a table file changed at the second start";
}
