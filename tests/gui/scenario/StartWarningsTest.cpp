// The program starts without a warning of the toolkit: each one is a window
// laid out at a size its parts cannot take (a scroll bar, the menu bar).
#include <wx/ffile.h>

#include "gui/scenario/BrewersEvening.h"
#include "support/TestSandbox.h"

namespace {

class StartWarnings : public BrewersEvening {
protected:
    StartWarnings() { programErrorFile_ = TestSandboxDir() + "program-errors.txt"; }

    wxString ProgramErrors() const {
        wxString text;
        wxFFile file(programErrorFile_, "r");
        if (!file.IsOpened() || !file.ReadAll(&text))
            ADD_FAILURE() << "the program's standard error was not kept in " << programErrorFile_;
        return text;
    }
};

}  // namespace

TEST_F(StartWarnings, TheMainWindowComesWithoutAToolkitWarning) {
    // Framed by the window manager, sized and drawn with its recipes.
    ASSERT_TRUE(WaitUntil(
        "recipes shown", [this] { return Probe().RowCount(kRecipeList) > 0; }, "the recipes list stayed empty"));
    const wxString errors = ProgramErrors();
    EXPECT_FALSE(errors.Contains("Gtk-CRITICAL")) << errors;
    EXPECT_FALSE(errors.Contains("Gtk-WARNING")) << errors;
}
