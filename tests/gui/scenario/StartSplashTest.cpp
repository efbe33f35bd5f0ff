#include <vector>

#include <wx/regex.h>

#include "gui/scenario/ScenarioFixture.h"

namespace {

// The program started on a folder whose recipes take a while to read, its
// splash looked at each time the start is checked on.
class StartSplash : public ZyScenario {
protected:
    StartSplash() {
        whileStarting_ = [this] {
            const ZyProgramProbe::Control status = Probe().Window("splash-status");
            // Empty until the first table is begun.
            if (status.found && status.shown && !status.text.empty())
                seen_.push_back(status.text);
        };
    }

    wxString GeneratedData() const override { return ManyRecipesData(); }

    // The splash's line each time it was seen on screen, in order.
    std::vector<wxString> seen_;
};

}  // namespace

TEST_F(StartSplash, TheSplashSaysWhichTableItReadsWithTheShareReadWhileTheTablesLoad) {
    ASSERT_FALSE(seen_.empty()) << "the splash was never seen on screen with its line";
    const wxRegEx line(wxString::FromUTF8("^Reading (.+)\u2026 ([0-9]+)%$"));
    ASSERT_TRUE(line.IsValid());
    long previous = -1;
    bool recipes = false;
    for (const wxString& text : seen_) {
        ASSERT_TRUE(line.Matches(text)) << text;
        recipes = recipes || line.GetMatch(text, 1) == "recipes";
        long percent = 0;
        ASSERT_TRUE(line.GetMatch(text, 2).ToLong(&percent)) << text;
        EXPECT_GE(percent, previous) << "one share of every table's bytes, never going back: " << text;
        EXPECT_LE(percent, 100) << text;
        previous = percent;
    }
    EXPECT_TRUE(recipes) << "the recipes take most of the start; their line was never seen";
    EXPECT_FALSE(Probe().Window("splash-status").found) << "the splash goes when the main window comes";
}
