/*
 * Opens a recipe in the editor, brings up its timers page and checks the clocks there against the
 * fields of the editor's working record. A test moves a clock either by clicking the page's
 * buttons, with scripted answers for the prompt, or by setting its watch and ticking it by hand,
 * which makes the second exact. The ticks drive the step lists, the next step time and the alarm
 * count. Reading a typed time is tested apart, without a window.
 */
#include <gtest/gtest.h>

#include <optional>

#include <wx/utils.h>

#include "VLib/gui/controls/VStopWatch.h"
#include "VLib/gui/forms/VBook.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VFrame.h"
#include "Zymora2/editor/gui/ZYBrewTimersPage.h"
#include "Zymora2/editor/gui/ZYEditorIds.h"
#include "Zymora2/recipe/ZYBrewDayAlarm.h"
#include "support/RecipeBuilder.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/EditorPages.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/RecordForms.h"
#include "support/gui/Screenshot.h"

// The brew timers page of the recipe editor: its clocks as the buttons move
// them, the step lists that follow them, and the alarm (recorded, never
// played) at a step's start.
namespace {

// The order of the bases matters: RecordFormsFixture is constructed before RecipeBuilder, which is
// given its db.
class BrewTimersPage : public testing::Test, public RecordFormsFixture, public RecipeBuilder {
protected:
    BrewTimersPage() : RecipeBuilder(*db) {
        previousPlayer_ = SetStepAlarmPlayer([this] { ++alarms; });
        main = new VFrame(nullptr, "Zymora", document.get());
        main->SetSize(1400, 1150);
        main->Show();
    }
    ~BrewTimersPage() override {
        main->Destroy();
        // Destroying a top-level window is deferred until events are handled. Running them here
        // lets the window go while the document it shows still exists.
        ZyRunPendingEvents();
        SetStepAlarmPlayer(previousPlayer_);
    }

    // R1 with a hop for the last 15 minutes of its 60-minute boil.
    KData BoilRecipe() {
        KData recipe = BuildR1();
        AddHop(recipe, "Saaz", 4, 1, HOPUSE_BOIL, 15);
        return recipe;
    }

    // The editor over a working copy of the recipe, showing the timers page.
    VPanel* Open(KData& recipe) {
        OpenEditor(recipe);
        return ShowTimers();
    }
    // Separate from ShowTimers, so that a test can look at the working record before the timers
    // page is first shown.
    void OpenEditor(KData& recipe) {
        editor = new VPanel(main, wxID_ANY, wxDefaultPosition, main->GetClientSize(),
                            wxVSCROLL | wxHSCROLL | wxTAB_TRAVERSAL);
        editor->AttachRecord(db, recipe.GetId(), FORM_RECIPE_EDITOR);
        ZyRunPendingEvents();
    }
    // Returns null when the editor has no book or the page cannot be selected, so callers assert
    // on the result before using page.
    VPanel* ShowTimers() {
        VBook* book = ZyEditorBook(editor);
        if (!book || !book->SelectPageById(PAGE_RECIPE_BREW_TIMERS))
            return nullptr;
        ZyRunPendingEvents();
        page = dynamic_cast<VPanel*>(book->GetCurrentPage());
        EXPECT_NE(page, nullptr);
        return page;
    }
    KData& Work() { return editor->m_work; }
    VStopWatch* Clock(int id) {
        auto* clock = dynamic_cast<VStopWatch*>(page->FindWindow(id));
        EXPECT_NE(clock, nullptr) << id;
        return clock;
    }
    wxString Label(int id) { return page->FindWindow(id)->GetLabel(); }
    // Whether the clock counts: its reading moves while time passes.
    static bool Counting(VStopWatch* clock) {
        // Read in microseconds around a sleep that handles no events, so a change comes from the
        // watch itself and not from a timer tick.
        const auto before = clock->m_watch.TimeInMicro();
        wxMilliSleep(30);
        return clock->m_watch.TimeInMicro() > before;
    }
    // The clock standing at `seconds` as one timer tick finds it.
    void TickTo(VStopWatch* clock, long seconds) {
        // Start sets the reading but also lets the watch run, so Pause freezes it there before the
        // tick.
        clock->m_watch.Start(seconds * 1000);
        clock->m_watch.Pause();
        clock->Tick(seconds);
    }

    VFrame* main = nullptr;
    VPanel* editor = nullptr;
    VPanel* page = nullptr;
    int alarms = 0;

private:
    StepAlarmPlayer previousPlayer_;
};

}  // namespace

TEST(BrewTimerEntry, TimesAreReadAsHoursMinutesAndSeconds) {
    // Parts count from the right as seconds, minutes and hours: "90:00" is 90 * 60 = 5400. A part
    // that is no number counts as 0, so "1:xy" is 60. An empty entry, a fourth part, a negative or
    // too large a time gives no value; 596524 hours are 2147486400 seconds, just above the 32-bit
    // limit of 2147483647.
    const struct {
        const char* entry;
        std::optional<long> seconds;
    } cases[] = {
        {"1:30:00", 5400},      {"90:00", 5400}, {"45", 45},           {"abc", 0},
        {"1:xy", 60},           {" 2:05", 125},  {"1:2:3:4", {}},      {"", {}},
        {"99999999999:00", {}}, {"-5", {}},      {"596524:00:00", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseTimerEntry(c.entry), c.seconds) << c.entry;
}

TEST_F(BrewTimersPage, TheButtonsStartPauseResetAndSetTheClock) {
    KData recipe = BoilRecipe();
    ASSERT_NE(Open(recipe), nullptr);
    VStopWatch* boil = Clock(RECIPE_BOIL_TIMER);
    ASSERT_NE(boil, nullptr);
    {
        ScriptPrompts prompts;
        // One answer for each click on Set, used in this order.
        prompts.Text("45:00").Text("1:2:3:4");
        ZyClickButton(page, BTN_BOIL_TIMER_SET);
        EXPECT_EQ(boil->GetElapsedSeconds(), 2700);
        EXPECT_EQ(Work().GetInt(RECIPE_BOIL_TIMER), 2700) << "the list follows a clock set by hand";
        // The hop goes in at 60 - 15 = 45 minutes, or 2700 seconds. A clock standing exactly there
        // has reached that step, so the next one is the end of the boil at 3600.
        EXPECT_EQ(Work().GetInt(RECIPE_BOIL_NEXT_STEP_TIME), 3600);
        ZyClickButton(page, BTN_BOIL_TIMER_SET);
        EXPECT_EQ(boil->GetElapsedSeconds(), 2700) << "an entry of four parts changes nothing";
        ASSERT_EQ(prompts.Texts().size(), 2u);
        EXPECT_EQ(prompts.Texts()[0].offered, "0:00:00");
        EXPECT_EQ(prompts.Texts()[0].caption, "Zymora");
    }
    EXPECT_FALSE(boil->m_running);
    EXPECT_EQ(Work().GetInt(RECIPE_BOIL_TIMER), 2700);

    ZyClickButton(page, BTN_BOIL_TIMER_START);
    ZyClickButton(page, BTN_BOIL_TIMER_START);
    EXPECT_TRUE(boil->m_running);
    // The clock is counting by now, so its reading may already be past 2700.
    EXPECT_GE(boil->GetElapsedSeconds(), 2700) << "a second Start does not restart the clock";
    EXPECT_TRUE(Counting(boil));

    ZyClickButton(page, BTN_BOIL_TIMER_PAUSE);
    // The exact reading is kept to show that a second Pause neither resumes the clock nor shifts
    // it.
    const auto paused = boil->m_watch.TimeInMicro();
    ZyClickButton(page, BTN_BOIL_TIMER_PAUSE);
    EXPECT_FALSE(boil->m_running);
    EXPECT_FALSE(Counting(boil));
    EXPECT_EQ(boil->m_watch.TimeInMicro(), paused);

    // Reset is clicked on a running clock, so it has to stop the clock as well as clear it.
    ZyClickButton(page, BTN_BOIL_TIMER_START);
    ZyClickButton(page, BTN_BOIL_TIMER_RESET);
    EXPECT_EQ(boil->GetElapsedSeconds(), 0);
    EXPECT_EQ(boil->GetLabel(), VStopWatch::FormatTime(0));
    EXPECT_FALSE(boil->m_running);
    EXPECT_FALSE(Counting(boil));
    EXPECT_EQ(Work().GetInt(RECIPE_BOIL_TIMER), 0);
    ZyClickButton(page, BTN_BOIL_TIMER_START);
    EXPECT_TRUE(boil->m_running) << "Start runs a reset clock again";
    EXPECT_TRUE(Counting(boil));
    EXPECT_EQ(Clock(RECIPE_MASH_TIMER)->m_running, false) << "the other clock stays as it was";
}

TEST_F(BrewTimersPage, AReopenedRecipeKeepsItsReadingsPaused) {
    KData recipe = BoilRecipe();
    recipe.SetInt(RECIPE_MASH_TIMER, 1800);
    // Stored as the editor leaves it: the lists have written their next steps.
    recipe.GetText(RECIPE_MASH_STEPS_HTML);
    recipe.GetText(RECIPE_BOIL_STEPS_HTML);
    OpenEditor(recipe);
    // Copied after the editor has opened and before the page is shown, so a difference found later
    // comes from the page.
    KData opened(db, Work().Duplicate());
    ASSERT_NE(ShowTimers(), nullptr);
    VStopWatch* mash = Clock(RECIPE_MASH_TIMER);
    ASSERT_NE(mash, nullptr);
    EXPECT_EQ(mash->GetElapsedSeconds(), 1800);
    EXPECT_EQ(mash->GetLabel(), VStopWatch::FormatTime(1800));
    EXPECT_FALSE(mash->m_running);
    EXPECT_FALSE(Counting(mash));
    // An update pass on a paused clock must keep the stored reading and not write a zero over it.
    page->UpdateControls(0);
    EXPECT_EQ(Work().GetInt(RECIPE_MASH_TIMER), 1800);
    EXPECT_TRUE(Work().IsEqual(opened)) << "showing the page changes nothing";
    opened.Delete();
}

TEST_F(BrewTimersPage, OnlyExtractRecipesOfferTheSteep) {
    KData recipe = BoilRecipe();
    ASSERT_NE(Open(recipe), nullptr);
    for (int id : {RECIPE_GRAIN_STEEP_TEMP, RECIPE_GRAIN_STEEP_TIME})
        EXPECT_FALSE(page->FindControl(id)->IsEnabled()) << id;
    // The type is set straight in the record, past the controls, so the update pass is needed
    // before the steep fields follow it.
    Work().SetInt(RECIPE_TYPE, RECIPE_EXTRACT);
    page->UpdateControls(0);
    for (int id : {RECIPE_GRAIN_STEEP_TEMP, RECIPE_GRAIN_STEEP_TIME})
        EXPECT_TRUE(page->FindControl(id)->IsEnabled()) << id;
}

TEST_F(BrewTimersPage, TheClockReachingAnAdditionMarksItAndRingsOnce) {
    KData recipe = BoilRecipe();
    ASSERT_NE(Open(recipe), nullptr);
    VStopWatch* boil = Clock(RECIPE_BOIL_TIMER);
    ASSERT_NE(boil, nullptr);
    // One second before the addition at 2700: no ring yet, and the addition is still the next
    // step.
    TickTo(boil, 2699);
    EXPECT_EQ(alarms, 0);
    EXPECT_EQ(Work().GetInt(RECIPE_BOIL_NEXT_STEP_TIME), 2700);
    TickTo(boil, 2700);
    EXPECT_EQ(alarms, 1);
    EXPECT_TRUE(Work().GetText(RECIPE_BOIL_STEPS_HTML).Contains("<font color='#0000ff'><b>45 min - Add Ingredients"));
    EXPECT_EQ(Work().GetInt(RECIPE_BOIL_NEXT_STEP_TIME), 3600);
    ZySaveScreenshot(page, "boil at 45 minutes");
    // The same second is passed over again, by an update pass and by another tick, and neither may
    // ring for a step already started.
    page->UpdateControls(0);
    TickTo(boil, 2700);
    EXPECT_EQ(alarms, 1) << "one ring per start";
    TickTo(boil, 2701);
    // The label counts down to the next step: 3600 - 2701 leaves 899 seconds, which is 14:59.
    EXPECT_EQ(Label(RECIPE_BOIL_NEXT_STEP_TIME), VStopWatch::FormatTime(3600 - 2701));
}
