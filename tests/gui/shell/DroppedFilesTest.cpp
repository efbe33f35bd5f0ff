// Files dragged from another window and dropped anywhere on the main
// window open there, through the display's own drag and drop, as a file
// manager's drag arrives; a drop of records keeps its meaning.
#include <gtest/gtest.h>

#include <wx/dnd.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/treectrl.h>
#include <wx/webview.h>

#include "VLib/gui/tabbook/VTabBook.h"
#include "VLib/gui/views/VPanelPreview.h"
#include "Zymora2/shell/ZYSidebar.h"
#include "support/RecordingErrorSink.h"
#include "support/TestSandbox.h"
#include "support/gui/MainWindowFixture.h"
#include "support/gui/UserInput.h"

namespace {

// A window of its own beside the main window that drags a file when the
// pointer moves with the left button down, as a file manager does.
class FileDragSource : public wxFrame {
public:
    FileDragSource() : wxFrame(nullptr, wxID_ANY, "files", wxPoint(1350, 950), wxSize(200, 150)) {
        panel_ = new wxPanel(this);
        panel_->Bind(wxEVT_MOTION, &FileDragSource::OnMotion, this);
    }
    wxWindow* Panel() const { return panel_; }
    void SetFile(const wxString& path) { path_ = path; }

private:
    // Does nothing until SetFile has armed a path, so plain motion or a button held with no file
    // set starts no drag.
    void OnMotion(wxMouseEvent& event) {
        if (!event.LeftIsDown() || path_.empty())
            return;
        wxFileDataObject files;
        files.AddFile(path_);
        wxDropSource drag(files, panel_);
        // Blocks until the drag ends, so the data object and the drop source can live on the
        // stack.
        drag.DoDragDrop(wxDrag_CopyOnly);
        // One SetFile gives one drag: with the path cleared, later motion with the button still
        // down starts no second one.
        path_.clear();
    }

    wxPanel* panel_;
    wxString path_;
};

class DroppedFiles : public MainWindowFixture {
protected:
    void SetUp() override {
        programRouter_ = true;
        MainWindowFixture::SetUp();
    }
    void TearDown() override {
        // Null when the test stopped before making the window, or when the window is already gone,
        // since the weak reference clears itself.
        if (source_)
            source_->Destroy();
        MainWindowFixture::TearDown();
    }
    // False while no view is shown, so it can be polled during a wait.
    bool ShowsFile(const wxString& path) const { return ShownView() && ShownView()->GetLocation() == path; }

    wxWeakRef<FileDragSource> source_;
};

}  // namespace

TEST_F(DroppedFiles, AFileDroppedOnAnyPartOfTheMainWindowOpens) {
    ShowMainWindow();
    VView* recipes = ShownView();
    ASSERT_NE(recipes, nullptr);
    ASSERT_NE(recipes->GetTablePreview(), nullptr);
    ASSERT_NE(recipes->GetTablePreview()->GetWebView(), nullptr);
    source_ = new FileDragSource;
    ASSERT_TRUE(ZyShowOnScreen(source_.get()));

    // Targets are functions, looked up in each pass once the recipes view is back in front, not
    // once before the loop.
    const struct {
        const char* where;
        std::function<wxWindow*()> target;
    } cases[] = {
        {"ribbon", [this] { return static_cast<wxWindow*>(frame_->GetRibbonNotebook()); }},
        {"sections", [this] { return static_cast<wxWindow*>(frame_->GetSidebar()->GetSectionTree()); }},
        {"recipes", [recipes] { return recipes->GetTablePanel()->GetList()->GetRowsWindow(); }},
        {"preview", [recipes] { return static_cast<wxWindow*>(recipes->GetTablePreview()->GetWebView()); }},
    };
    ScriptPrompts prompts;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // Each case has a file name of its own, such as ribbon.xml, so a view left open by an
        // earlier case can't satisfy ShowsFile.
        const wxString path = TestSandboxDir() + c.where + ".xml";
        ASSERT_TRUE(wxCopyFile(SourcePath("tests/fixtures/beerxml/recipes.xml"), path, true));
        // The previous case left its opened file in front, which would hide the list and preview
        // that later cases drop on.
        static_cast<VViewList*>(recipes->GetParent())->ShowView(recipes);
        ASSERT_TRUE(ZyWaitFor("the recipes shown", [&] { return ShownView() == recipes; }));
        source_->SetFile(path);
        wxWindow* target = c.target();
        // Drops at the middle of the target's width, 12 pixels below its top: a client area 800
        // wide gives (400, 12).
        ASSERT_TRUE(ZyDrag(source_->Panel(), wxPoint(100, 75), target, wxPoint(target->GetClientSize().x / 2, 12),
                           ZyDragEnd::Drop));
        // A failure here lets the remaining targets run, while the asserts above end the test.
        EXPECT_TRUE(ZyWaitFor(wxString("open the file dropped on the ") + c.where, [&] { return ShowsFile(path); }));
    }
}
