/*
 * Checks a stopwatch label: how seconds become padded text, how a tick changes the label and asks
 * the panel for an update pass, and how a second label shows the time left. The fixture stops the
 * widget's own timer, so the tests hand the seconds to Tick themselves and do not depend on real
 * time. The last test starts the timer again and pumps events until the label changes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "VLib/gui/controls/VStopWatch.h"
#include "support/gui/EventPump.h"
#include "support/gui/Screenshot.h"
#include "support/gui/ThemedTestPanel.h"

namespace {

constexpr int kWatchId = 8806;

class StopWatch : public testing::Test {
protected:
    StopWatch() : window(VTHEME_FORM) {
        // The panel is the parent and destroys the watch, so the fixture keeps a plain pointer and
        // never deletes it.
        watch = new VStopWatch(window.panel, kWatchId, wxPoint(20, 20), wxSize(240, -1));
        // The tests tick by hand; one test lets the timer run.
        watch->m_timer.Stop();
    }

    // Declared before window, so it is constructed first and destroyed last: the frame lives
    // wholly within the theme's scope.
    ZyScopedTheme scoped;
    ZyThemedFrame window;
    VStopWatch* watch;
};

}  // namespace

TEST(StopWatchTime, FormatsMinutesBelowAnHourAndHoursFromAnHour) {
    const struct {
        long seconds;
        const char* text;
    } cases[] = {
        {0, "   0:00  "},    {-5, "   0:00  "},     {59, "  0:59  "},      {61, "  1:01  "},
        {3599, "  59:59  "}, {3600, "  1:00:00  "}, {3661, "  1:01:01  "}, {36000, "  10:00:00  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VStopWatch::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST_F(StopWatch, NewWatchStandsAtZeroInADoubledFontWithItsTimerRunning) {
    auto* fresh = new VStopWatch(window.panel, wxID_ANY);
    EXPECT_EQ(fresh->GetLabel(), "00:00:00");
    EXPECT_EQ(fresh->GetName(), "KStaticText");
    EXPECT_EQ(fresh->GetFont().GetPointSize(), 2 * window.panel->GetFont().GetPointSize());
    EXPECT_TRUE(fresh->m_timer.IsRunning());
    EXPECT_EQ(fresh->m_timer.GetId(), 1827);
    EXPECT_EQ(fresh->m_timer.GetInterval(), 100);
    EXPECT_FALSE(fresh->m_running);
    EXPECT_EQ(fresh->GetElapsedSeconds(), 0);
    fresh->m_timer.Stop();

    // Made without a parent, this one has no window to destroy it, so the unique_ptr does.
    std::unique_ptr<wxObject> byName(wxCreateDynamicObject("VStopWatch"));
    auto* made = dynamic_cast<VStopWatch*>(byName.get());
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->m_timer.IsRunning()) << "made by class name, it waits for a parent";
}

TEST_F(StopWatch, TickShowsAChangedTimeAndRunsTheUpdatePassOnce) {
    // Even zero seconds counts as a change here: the label still holds its initial "00:00:00",
    // which differs from the formatted zero.
    watch->Tick(0);
    EXPECT_EQ(watch->GetLabel(), "   0:00  ");
    EXPECT_EQ(window.panel->updatePasses, std::vector<int>{kWatchId});

    watch->Tick(0);
    EXPECT_EQ(window.panel->updatePasses.size(), 1u) << "the same text: no update pass";

    watch->Tick(61);
    EXPECT_EQ(watch->GetLabel(), "  1:01  ");
    EXPECT_EQ(window.panel->updatePasses, (std::vector<int>{kWatchId, kWatchId}));
}

TEST_F(StopWatch, RemainingLabelShowsTheTotalLessTheElapsedTime) {
    auto* remaining = new VStaticText(window.panel, wxID_ANY, "?", wxPoint(20, 100));
    watch->UpdateRemaining();
    EXPECT_EQ(remaining->GetLabel(), "?") << "no remaining label set: nothing";

    watch->m_remaining_label = remaining;
    watch->m_total = 600;
    // 600 - 30 leaves 570 seconds, which is 9:30. At 700 the difference falls below zero and the
    // label stays at zero.
    watch->Tick(30);
    EXPECT_EQ(remaining->GetLabel(), "  9:30  ");
    watch->Tick(700);
    EXPECT_EQ(remaining->GetLabel(), "   0:00  ") << "past the total";

    // The application sets the watch to a time: restarted there, then paused.
    watch->m_watch.Start(90 * 1000);
    watch->UpdateRemaining();
    watch->m_watch.Pause();
    EXPECT_EQ(watch->GetElapsedSeconds(), 90);
    EXPECT_EQ(remaining->GetLabel(), "  8:30  ");
    ZySaveScreenshot(window.frame);
}

TEST_F(StopWatch, RunningTimerTicksOnItsOwn) {
    watch->m_running = true;
    watch->m_watch.Resume();
    watch->m_timer.Start(VStopWatch::kTickMs);
    // The first tick already replaces the initial text with the formatted zero, so no full second
    // has to pass.
    EXPECT_TRUE(ZyPumpUntil([this] { return watch->GetLabel() != "00:00:00"; }, 1000));
    EXPECT_FALSE(window.panel->updatePasses.empty());
}
