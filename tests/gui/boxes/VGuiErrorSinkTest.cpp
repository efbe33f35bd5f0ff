#include <gtest/gtest.h>

#include <wx/frame.h>

#include "VLib/gui/boxes/VGuiErrorSink.h"
#include "VLib/gui/boxes/VSplashWindow.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/DialogExpectations.h"
#include "support/gui/EventPump.h"

namespace {

// Runs each test with the application's sink in place of the recording one.
class GuiErrorSinkTest : public testing::Test {
protected:
    void SetUp() override { previous_ = VSetErrorSink(&sink_); }
    void TearDown() override { VSetErrorSink(previous_); }

private:
    VGuiErrorSink sink_;
    VErrorSink* previous_ = nullptr;
};

bool Contains(const wxString& text, const wxString& part) { return text.Find(part) != wxNOT_FOUND; }

}  // namespace

TEST_F(GuiErrorSinkTest, FailedAssertionShowsOneErrorMessageBoxAndTheCallerContinues) {
    VAssert(true, "/src/KData.cpp", 860, "Dec 14 2026");  // any box here fails the test

    ZyMessageBoxSeen seen;
    bool continued = false;
    wxTEST_DIALOG((VAssert(false, "/src/KData.cpp", 860, "Dec 14 2026"), continued = true),
                  ZyExpectMessageBox(wxID_OK, seen));
    EXPECT_TRUE(continued);
    EXPECT_EQ(seen.count, 1) << "the toolkit's assertion signal opens nothing more";
    EXPECT_EQ(seen.caption, "Error Message");
    EXPECT_EQ(seen.message, "Assertion Failed! - [File /src/KData.cpp:860 compiled Dec 14 2026]");
    EXPECT_EQ(seen.style & (wxOK | wxCANCEL | wxYES_NO), wxOK);
}

TEST_F(GuiErrorSinkTest, ErrorShowsTextEmptyLineAndDetail) {
    ZyMessageBoxSeen withDetail;
    ZyMessageBoxSeen empty;
    wxTEST_DIALOG((VLibError("Cannot read", "hops.zymx"), VLibError(wxString())),
                  ZyExpectMessageBox(wxID_OK, withDetail), ZyExpectMessageBox(wxID_OK, empty));
    EXPECT_EQ(withDetail.message, "Cannot read\n\nhops.zymx");
    EXPECT_EQ(withDetail.caption, "Error Message");
    EXPECT_EQ(empty.count, 1);
    EXPECT_EQ(empty.message, "");
}

TEST_F(GuiErrorSinkTest, HidesTheSplashWindowBeforeTheBoxAndForgetsItWhenItGoes) {
    auto* splash = new wxFrame(nullptr, wxID_ANY, "Loading");
    splash->Show();
    VSplashWindow = splash;
    bool splashShownWithBox = true;
    ZyMessageBoxSeen seen;
    wxTEST_DIALOG(VLibError("Cannot read", "hops.zymx"),
                  ZyExpectMessageBox(wxID_OK, seen, [&] { splashShownWithBox = splash->IsShown(); }));
    EXPECT_EQ(seen.count, 1);
    EXPECT_FALSE(splashShownWithBox);

    splash->Destroy();
    EXPECT_TRUE(ZyPumpUntil([] { return !VSplashWindow; })) << "no dangling splash window";
    ZyMessageBoxSeen later;
    wxTEST_DIALOG(VLibError("Later"), ZyExpectMessageBox(wxID_OK, later));
    EXPECT_EQ(later.count, 1);
}

TEST_F(GuiErrorSinkTest, TimedStepShowsNoBoxAndOneSummaryAfterwards) {
    {
        VTimedStepGuard timedSave;
        VAssert(false, "/src/ZYDocument.cpp", 120, "Jan 1 2027");
        {
            VTimedStepGuard nested;
            for (int i = 1; i <= 6; ++i)
                VLibError(wxString::Format("Could not save table %d", i), "recipes.zymx");
        }
        // Any box while the step runs fails the test (no expectation is set).
        ZyPumpUntil([] { return false; }, 50);
    }
    ZyMessageBoxSeen summary;
    bool summaryShown = false;
    wxTEST_DIALOG(summaryShown = ZyPumpUntil([&] { return summary.count > 0; }), ZyExpectMessageBox(wxID_OK, summary));
    EXPECT_TRUE(summaryShown);
    EXPECT_EQ(summary.caption, "Error Message");
    EXPECT_TRUE(summary.message.StartsWith("7 errors were reported while working in the background:"))
        << summary.message;
    EXPECT_TRUE(
        Contains(summary.message, "\n\nAssertion Failed! - [File /src/ZYDocument.cpp:120 compiled Jan 1 2027]"));
    EXPECT_TRUE(Contains(summary.message, "\n\nCould not save table 4\n\nrecipes.zymx"));
    EXPECT_FALSE(Contains(summary.message, "table 5"));
    EXPECT_TRUE(summary.message.EndsWith("\n\n(2 more not listed)")) << summary.message;

    ZyPumpUntil([] { return false; }, 50);  // and nothing more
}

TEST_F(GuiErrorSinkTest, ReportWhileABoxIsOpenWaitsForASummary) {
    ZyMessageBoxSeen first;
    ZyMessageBoxSeen summary;
    bool summaryShown = false;
    wxTEST_DIALOG((VLibError("First"), summaryShown = ZyPumpUntil([&] { return summary.count > 0; })),
                  ZyExpectMessageBox(wxID_OK, first, [] { VLibError("Second"); }),
                  ZyExpectMessageBox(wxID_OK, summary));
    EXPECT_TRUE(summaryShown);
    EXPECT_EQ(first.message, "First");
    EXPECT_EQ(summary.message, "An error was reported while working in the background:\n\nSecond");
}

TEST(ToolkitAssertions, ReachTheErrorSinkInsteadOfTheToolkitDialog) {
    ExpectReports reports;
    wxFAIL_MSG("broken sizer");
    ASSERT_EQ(reports.Asserts(), 1);
    EXPECT_TRUE(Contains(reports.AssertTexts()[0], "broken sizer"));
    EXPECT_TRUE(Contains(reports.AssertTexts()[0], "VGuiErrorSinkTest.cpp"));
}
