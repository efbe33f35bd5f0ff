// The getting-started page as a brewer meets it at a start: the main window
// behind it already shows its view's commands and their state, and Escape
// closes the page as its Close does.
#include <wx/defs.h>

#include "Zymora2/common/ZYCommandIds.h"
#include "gui/scenario/ScenarioFixture.h"
#include "support/gui/ScreenCapture.h"
#include "support/gui/UserInput.h"

namespace {

const wxString kStartPageTitle = "Getting Started";

}  // namespace

using GettingStarted = ZyScenario;

TEST_F(GettingStarted, TheRibbonShowsTheViewBehindThePageAndEscapeClosesIt) {
    ASSERT_TRUE(WaitUntil(
        "start page", [this] { return HasTopLevel(kStartPageTitle); }, "the getting-started page was not shown"));
    // The Recipes view behind the page: its own group on the ribbon, and
    // nothing to undo or to go back to.
    ASSERT_TRUE(WaitUntil(
        "ribbon",
        [this] {
            const ZyProgramProbe::Control scale = Probe().WindowWithId(CMD_SCALE_RECIPE);
            if (!scale.found || !scale.shown)
                return false;
            for (int id : {CMD_UNDO, CMD_REDO, CMD_BACK, CMD_FORWARD}) {
                const ZyProgramProbe::Control button = Probe().WindowWithId(id);
                if (!button.found || button.enabled)
                    return false;
            }
            return true;
        },
        "the ribbon did not show the Recipes view's state"));
    ZySaveScreenScreenshot("getting-started");
    ASSERT_TRUE(ZyPressKeyAnywhere(WXK_ESCAPE));
    EXPECT_TRUE(WaitUntil(
        "escape", [this] { return !HasTopLevel(kStartPageTitle); }, "Escape left the getting-started page open"));
}
