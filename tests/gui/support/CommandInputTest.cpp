// Commands given through the main window's own controls: a quick-access
// button clicked, a menu bar item chosen with the menu's keys.
#include <gtest/gtest.h>

#include <vector>

#include <wx/splitter.h>

#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "support/gui/MainWindowFixture.h"
#include "support/gui/UserInput.h"

namespace {

class CommandInput : public MainWindowFixture {
protected:
    // The ids of the menu commands that reach the main window.
    void RecordCommands(ZYFrame* frame) {
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
            arrived_.push_back(event.GetId());
            event.Skip();
        });
    }

    std::vector<int> arrived_;
};

}  // namespace

// The main window hands a command on to its view, which passes what it
// leaves back up: a handler on the window sees one click twice, while the
// router, which runs it, sees it once.
TEST_F(CommandInput, AQuickAccessButtonClickedArrivesAsItsCommand) {
    ZYFrame* frame = ShowMainWindow();
    RecordCommands(frame);
    ASSERT_TRUE(ZyPumpUntil([frame] { return frame->IsActive(); }, 10000));
    RunUpdatePass();
    int id = 0;
    for (wxWindow* child : frame->GetQuickAccessPanel()->GetChildren())
        if (id == 0 && child->GetId() > 0 && child->IsEnabled() && child->IsShownOnScreen())
            id = child->GetId();
    ASSERT_NE(id, 0) << "an enabled quick-access button";
    ASSERT_TRUE(ZyClickCommand(frame, id));
    EXPECT_EQ(router_->Ids(), std::vector<int>{id});
    EXPECT_FALSE(arrived_.empty()) << "it went through the main window";
}

TEST_F(CommandInput, AMenuBarItemIsChosenThroughItsMenu) {
    ZYFrame* frame = ShowMainWindow();
    RecordCommands(frame);
    ASSERT_TRUE(ZyPumpUntil([frame] { return frame->IsActive(); }, 10000));
    const bool split = frame->GetSidebarSplitter()->IsSplit();
    ASSERT_TRUE(ZyClickCommand(frame, CMD_TOGGLE_SIDEBAR));
    EXPECT_EQ(arrived_, std::vector<int>{CMD_TOGGLE_SIDEBAR});
    EXPECT_NE(frame->GetSidebarSplitter()->IsSplit(), split);
}
