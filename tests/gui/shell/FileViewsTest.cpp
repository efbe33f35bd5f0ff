// A file's view in the main window, opened as a file named on the command
// line or dropped is, and closed through the keys and the window manager:
// only a list that changed asks to be saved.
#include <gtest/gtest.h>

#include <wx/filefn.h>

#include "Zymora2/common/ZYCommandIds.h"
#include "support/ListFileHelpers.h"
#include "support/RecordingErrorSink.h"
#include "support/TestSandbox.h"
#include "support/gui/MainWindowFixture.h"
#include "support/gui/UserInput.h"

namespace {

class FileViews : public MainWindowFixture {
protected:
    void SetUp() override {
        programRouter_ = true;
        MainWindowFixture::SetUp();
        VSetOptionInt(OPT_CONFIRM_DELETE, 0);
    }

    // A copy of a BeerXML fixture in the sandbox.
    static wxString CopyOfFixture(const wxString& name) {
        const wxString path = TestSandboxDir() + name;
        EXPECT_TRUE(wxCopyFile(SourcePath("tests/fixtures/beerxml/" + name), path, true));
        return path;
    }

    // Opens the file as the program opens one it was given; its list, shown.
    VListCtrl* OpenFile(const wxString& path) {
        frame_->OpenFileInFrame(path, false);
        if (!ZyWaitFor("open file", [&] { return ShowsFile(path) && ShownList(); }))
            return nullptr;
        return ShownList();
    }

    bool ShowsFile(const wxString& path) const { return ShownView() && ShownView()->GetLocation() == path; }

    // Every row clicked in turn, as a brewer looks through a file, each
    // report shown below the list.
    static bool BrowseRows(VListCtrl* list) {
        for (long row = 0; row < list->GetItemCount(); ++row)
            if (!ZyClickListRow(list, row))
                return false;
        return true;
    }
};

}  // namespace

// Looked through and closed with Ctrl+W, or left open when the window closes,
// a file as read asks nothing and stays byte for byte as it was.
TEST_F(FileViews, AFileLeftAsReadClosesAndExitsWithoutAQuestion) {
    ShowMainWindow();
    const wxString path = CopyOfFixture("recipes.xml");
    const std::string bytes = listfiles::ReadBytes(path);
    ScriptPrompts noQuestion;

    VListCtrl* list = OpenFile(path);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(BrowseRows(list));
    ASSERT_TRUE(ZyPressKey('W', wxMOD_CONTROL));
    ASSERT_TRUE(ZyWaitFor("close the file's view", [&] { return !ShowsFile(path); }));

    list = OpenFile(path);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(BrowseRows(list));
    ASSERT_TRUE(ZyCloseAsWindowManager(frame_.get()));
    ASSERT_TRUE(ZyWaitFor("exit", [&] { return !frame_; }));

    EXPECT_TRUE(noQuestion.Messages().empty());
    EXPECT_EQ(listfiles::ReadBytes(path), bytes) << "the file was written";
}

// A record deleted from the file's list: closing asks about that file, and
// No leaves the file as it was.
TEST_F(FileViews, AFileWhoseListChangedAsksByNameAtClose) {
    ShowMainWindow();
    const wxString path = CopyOfFixture("hops.xml");
    const std::string bytes = listfiles::ReadBytes(path);
    ScriptPrompts prompts;
    prompts.Message(wxOK);  // what the import could not read
    prompts.Message(wxNO);

    VListCtrl* list = OpenFile(path);
    ASSERT_NE(list, nullptr);
    const int rows = list->GetItemCount();
    ASSERT_GE(rows, 2);
    ASSERT_TRUE(ZyClickListRow(list, 1));
    ASSERT_TRUE(ZyPressKey(WXK_DELETE));
    ASSERT_TRUE(ZyWaitFor("delete a row", [&] { return list->GetItemCount() == rows - 1; }));

    ASSERT_TRUE(ZyPressKey('W', wxMOD_CONTROL));
    ASSERT_TRUE(ZyWaitFor("close the file's view", [&] { return !ShowsFile(path); }));
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages()[1].text, "Save file 'hops.xml' before closing?");
    EXPECT_EQ(listfiles::ReadBytes(path), bytes);
}
