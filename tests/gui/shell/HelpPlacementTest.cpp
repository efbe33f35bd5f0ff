// Where help opens, as the brewer chooses it on the Options dialog's Colours
// and Views page: in the program's help window by default, in the browser
// where the brewer prefers it and one starts, else in the help window again.
#include <gtest/gtest.h>

#include <vector>

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/webview.h>

#include "VLib/core/resources/VHelp.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/resources/VBrowser.h"
#include "VLib/gui/resources/VHelpWindow.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/options/ZYOptionsTables.h"
#include "Zymora2/shell/options/ZYOptions.h"
#include "support/gui/EventPump.h"
#include "support/gui/OptionsDialog.h"
#include "support/gui/ScreenCapture.h"
#include "support/gui/Screenshot.h"
#include "support/gui/ToolPageFixture.h"
#include "support/gui/UserInput.h"
#include "support/gui/WebPageText.h"

namespace {

class HelpPlacement : public ToolPageFixture {
protected:
    void SetUp() override {
        ToolPageFixture::SetUp();
        previous_ = VSetBrowserLauncher([this](const wxString& url) {
            opened_.push_back(url);
            return browserStarts_;
        });
    }

    void TearDown() override {
        if (wxFrame* help = VOpenHelpWindow())
            help->Destroy();
        VSetBrowserLauncher(previous_);
        VSetHelpInBrowser(false);
        ToolPageFixture::TearDown();
    }

    // The Options dialog's Colours and Views page, its Help placement chosen
    // with the pointer and keys, then OK.
    void ChooseHelpPlacement(int entry) {
        const bool shown = ZyOnOptionsPage(frame_, FORM_OPT_VIEWS, [&](ZYOptions& dialog, VPanel& page) {
            auto* placement = dynamic_cast<wxChoice*>(page.FindControl(FO_VIEW_HELP));
            ASSERT_NE(placement, nullptr) << "no Help placement on the page";
            ASSERT_TRUE(ZyChooseEntry(placement, entry));
            ZySaveScreenshot(&dialog, "help-placement");
            ASSERT_TRUE(ZyClick(dialog.FindWindow(wxID_OK)));
        });
        ASSERT_TRUE(shown) << "no Options dialog";
        ZyRunPendingEvents();
    }

    // The main window's Help clicked; true once the page went to the browser
    // or the help window.
    bool ClickHelp() {
        const size_t before = opened_.size();
        return ZyClickCommand(frame_, CMD_HELP) &&
               ZyWaitFor("help shown", [&] { return opened_.size() > before || VOpenHelpWindow() != nullptr; });
    }

    std::vector<wxString> opened_;
    bool browserStarts_ = true;

private:
    VBrowserLauncher previous_;
};

TEST_F(HelpPlacement, TheBrowserChosenOnTheViewsPageTakesHelpAndTheHelpWindowIsTheDefault) {
    ASSERT_TRUE(ClickHelp());
    ASSERT_NE(VOpenHelpWindow(), nullptr) << "the program's window by default";
    EXPECT_TRUE(opened_.empty());
    // The page itself shows, not an empty frame.
    wxWebView* page = nullptr;
    for (wxWindow* child : VOpenHelpWindow()->GetChildren())
        if (auto* view = dynamic_cast<wxWebView*>(child))
            page = view;
    ASSERT_NE(page, nullptr) << "no web view in the help window";
    EXPECT_TRUE(ZyWaitFor("the help page's text", [&] { return !ZyWebPageText(*page).empty(); }));
    // The web engine paints in a process of its own, so the page is read off
    // the screen, not off the window's widgets.
    EXPECT_TRUE(
        ZyWaitFor("the help page drawn on the screen", [&] { return ZyScreenShowsInk(page->GetScreenRect()); }));
    ZySaveScreenScreenshot("help-window");
    VOpenHelpWindow()->Destroy();
    ZyRunPendingEvents();

    ChooseHelpPlacement(1);
    EXPECT_EQ(VOptionInt(OPT_HELP_IN_BROWSER), 1);
    ASSERT_TRUE(ClickHelp());
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_TRUE(opened_[0].StartsWith("file://") && opened_[0].EndsWith(".htm")) << opened_[0];
    EXPECT_EQ(VOpenHelpWindow(), nullptr);

    ChooseHelpPlacement(0);
    EXPECT_EQ(VOptionInt(OPT_HELP_IN_BROWSER), 0);
    ASSERT_TRUE(ClickHelp());
    EXPECT_NE(VOpenHelpWindow(), nullptr);
    EXPECT_EQ(opened_.size(), 1u) << "the browser again";
}

// Help is never lost: a browser that does not start leaves the page to the
// help window, without a box (an unexpected message fails the test).
TEST_F(HelpPlacement, WhereNoBrowserStartsTheHelpWindowShowsThePage) {
    browserStarts_ = false;
    ChooseHelpPlacement(1);
    ASSERT_TRUE(ClickHelp());
    EXPECT_TRUE(ZyWaitFor("the help window", [] { return VOpenHelpWindow() != nullptr; }));
    EXPECT_EQ(opened_.size(), 1u) << "the browser was tried first";
}

}  // namespace
