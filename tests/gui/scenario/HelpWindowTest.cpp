// Help as a brewer without a browser meets it: the help pages show in a
// window of the program, and no box of the toolkit's appears.
#include "Zymora2/common/ZYCommandIds.h"
#include "gui/scenario/BrewersEvening.h"
#include "support/gui/ScreenCapture.h"

namespace {

const wxString kHelpWindowTitle = "Zymora Help";

}  // namespace

class BrewersEveningWithoutBrowser : public BrewersEvening {
protected:
    void SetUp() override {
        // The test machine has no browser installed; none is named either.
        programEnvironment_ = {"BROWSER="};
        BrewersEvening::SetUp();
    }
};

TEST_F(BrewersEveningWithoutBrowser, HelpShowsItsPagesInAWindowOfTheProgram) {
    ASSERT_TRUE(ChooseMenuBarEntry("help contents", CMD_HELP_CONTENTS));
    // On screen, as the X server shows it, not only made.
    ASSERT_TRUE(WaitUntil(
        "help contents",
        [this] {
            for (const ZyOtherProgram::Window& window : Program().ShownWindows())
                if (window.title == kHelpWindowTitle)
                    return true;
            return false;
        },
        "no help window came up"));
    EXPECT_FALSE(DialogShown()) << "a message box came up beside the help window";
    // The page drawn inside it, not the blank a web view shows first; the
    // inset keeps the window manager's title bar out.
    EXPECT_TRUE(WaitUntil(
        "help page drawn",
        [this] {
            const std::optional<ZyProgramProbe::TopLevel> window = TopLevel(kHelpWindowTitle);
            return window && ZyScreenShowsInk(wxRect(window->rect).Deflate(40));
        },
        "the help window stayed blank"));
    ZySaveScreenScreenshot("help-window");
}
