/*
 * Tests how errors, questions, choosers and progress reach the user through the application's GUI
 * sink. Most tests use a fixture that installs this sink, run code inside wxTEST_DIALOG, and
 * compare what the box showed with what the caller got back. Reports made during a timed step or
 * while another box is open are held back and appear later in one summary box, which needs a
 * running event loop, so those tests pump events. The toolkit's own assertions are checked against
 * a recording sink instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/image.h>

#include "VLib/core/services/VProgress.h"
#include "VLib/gui/boxes/VGuiErrorSink.h"
#include "VLib/gui/boxes/VSplashWindow.h"
#include "VLib/gui/boxes/VToolkitAssert.h"
#include "support/RecordingErrorSink.h"
#include "support/TestSandbox.h"
#include "support/gui/DialogExpectations.h"
#include "support/gui/EventPump.h"
#include "support/gui/ScreenCapture.h"

namespace {

// Runs each test with the application's sink in place of the recording one.
class GuiErrorSinkTest : public testing::Test {
protected:
    void SetUp() override { previous_ = VSetErrorSink(&sink_); }
    // The sink is a member of the fixture, so the global pointer must leave it before the fixture
    // is destroyed.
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
    // The parentheses turn both steps into one macro argument. The flag is set only if VAssert
    // returns to its caller.
    wxTEST_DIALOG((VAssert(false, "/src/KData.cpp", 860, "Dec 14 2026"), continued = true),
                  ZyExpectMessageBox(wxID_OK, seen));
    EXPECT_TRUE(continued);
    EXPECT_EQ(seen.count, 1) << "the toolkit's assertion signal opens nothing more";
    EXPECT_EQ(seen.caption, "Error Message");
    EXPECT_EQ(seen.message, "Assertion Failed! - [File /src/KData.cpp:860 compiled Dec 14 2026]");
    // Masked to the button bits, so the icon and other style flags do not matter: OK has to be the
    // only button.
    EXPECT_EQ(seen.style & (wxOK | wxCANCEL | wxYES_NO), wxOK);
}

TEST_F(GuiErrorSinkTest, ErrorShowsTextEmptyLineAndDetail) {
    ZyMessageBoxSeen withDetail;
    ZyMessageBoxSeen empty;
    // The two errors open two boxes, and the expectations answer them in the order listed. An
    // empty text must still show its box.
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
    // Starts as true, so the check below fails if the callback never runs.
    bool splashShownWithBox = true;
    ZyMessageBoxSeen seen;
    wxTEST_DIALOG(VLibError("Cannot read", "hops.zymx"),
                  ZyExpectMessageBox(wxID_OK, seen, [&] { splashShownWithBox = splash->IsShown(); }));
    EXPECT_EQ(seen.count, 1);
    EXPECT_FALSE(splashShownWithBox);

    splash->Destroy();
    // The global clears itself once the frame is deleted, which happens only as events run.
    EXPECT_TRUE(ZyPumpUntil([] { return !VSplashWindow; })) << "no dangling splash window";
    ZyMessageBoxSeen later;
    // Reporting an error without a splash has to work as before.
    wxTEST_DIALOG(VLibError("Later"), ZyExpectMessageBox(wxID_OK, later));
    EXPECT_EQ(later.count, 1);
}

TEST_F(GuiErrorSinkTest, TimedStepShowsNoBoxAndOneSummaryAfterwards) {
    {
        VTimedStepGuard timedSave;
        VAssert(false, "/src/ZYDocument.cpp", 120, "Jan 1 2027");
        {
            // When the inner guard ends, the step goes on: the outer guard still holds the reports
            // back during the pump that follows.
            VTimedStepGuard nested;
            for (int i = 1; i <= 6; ++i)
                VLibError(wxString::Format("Could not save table %d", i), "recipes.zymx");
        }
        // Any box while the step runs fails the test (no expectation is set).
        ZyPumpUntil([] { return false; }, 50);
    }
    ZyMessageBoxSeen summary;
    bool summaryShown = false;
    // The expectation is set only after the guard is gone, and the box comes up from the event
    // loop, so events are pumped until it has been seen.
    wxTEST_DIALOG(summaryShown = ZyPumpUntil([&] { return summary.count > 0; }), ZyExpectMessageBox(wxID_OK, summary));
    EXPECT_TRUE(summaryShown);
    EXPECT_EQ(summary.caption, "Error Message");
    // One assertion and six failed saves make seven reports.
    EXPECT_TRUE(summary.message.StartsWith("7 errors were reported while working in the background:"))
        << summary.message;
    EXPECT_TRUE(
        Contains(summary.message, "\n\nAssertion Failed! - [File /src/ZYDocument.cpp:120 compiled Jan 1 2027]"));
    EXPECT_TRUE(Contains(summary.message, "\n\nCould not save table 4\n\nrecipes.zymx"));
    EXPECT_FALSE(Contains(summary.message, "table 5"));
    // The summary lists the first five reports, here the assertion and tables 1 to 4; tables 5 and
    // 6 are only counted.
    EXPECT_TRUE(summary.message.EndsWith("\n\n(2 more not listed)")) << summary.message;

    ZyPumpUntil([] { return false; }, 50);  // and nothing more
}

TEST_F(GuiErrorSinkTest, ReportWhileABoxIsOpenWaitsForASummary) {
    ZyMessageBoxSeen first;
    ZyMessageBoxSeen summary;
    bool summaryShown = false;
    // The second error is raised from the callback while the first box is open. It must not open a
    // box on top, so it comes up in the pump that follows.
    wxTEST_DIALOG((VLibError("First"), summaryShown = ZyPumpUntil([&] { return summary.count > 0; })),
                  ZyExpectMessageBox(wxID_OK, first, [] { VLibError("Second"); }),
                  ZyExpectMessageBox(wxID_OK, summary));
    EXPECT_TRUE(summaryShown);
    EXPECT_EQ(first.message, "First");
    // A single held-back report gets a heading in the singular and no count of unlisted ones.
    EXPECT_EQ(summary.message, "An error was reported while working in the background:\n\nSecond");
}

TEST(ToolkitAssertions, ReachTheErrorSinkInsteadOfTheToolkitDialog) {
    // This test has no GUI fixture; the object records reports so that they can be counted and
    // read without any box.
    ExpectReports reports;
    wxFAIL_MSG("broken sizer");
    ASSERT_EQ(reports.Asserts(), 1);
    EXPECT_TRUE(Contains(reports.AssertTexts()[0], "broken sizer"));
    EXPECT_TRUE(Contains(reports.AssertTexts()[0], "VGuiErrorSinkTest.cpp"));

    // The toolkit's own false check of nested event handling is no fault;
    // the same condition elsewhere still is.
    VToolkitAssertion("event.cpp", 1930, "SearchDynamicEventTable", "nNew != dynamicEvents.size()", "");
    // The count stays at 1, so the call above was ignored.
    EXPECT_EQ(reports.Asserts(), 1);
    // File, line and condition are the same as above and only the function name differs, so the
    // exception must depend on the function too.
    VToolkitAssertion("event.cpp", 1930, "ProcessEvent", "nNew != dynamicEvents.size()", "");
    EXPECT_EQ(reports.Asserts(), 2);
}

namespace {

// Answers the folder chooser with a folder (none: Cancel).
class ZyExpectDirDialog : public wxExpectModalBase<wxDirDialog, ZyExpectDirDialog> {
public:
    // An empty folder stands for pressing Cancel.
    explicit ZyExpectDirDialog(const wxString& folder) : folder_(folder) {}

protected:
    // The value returned here is what the code that opened the dialog receives as its modal
    // result.
    int OnInvoked(wxDirDialog* dialog) const override {
        if (folder_.empty())
            return wxID_CANCEL;
        dialog->wxDirDialogBase::SetPath(folder_);  // the native setter only moves the view
        return wxID_OK;
    }

private:
    wxString folder_;
};

// Cancels the file chooser after noting how it was set up (the native
// chooser gives no path back unless a user picks one).
struct ZyFileDialogSeen {
    wxString message;
    wxString wildcard;
    // No real filter has index -1, so a record that was never filled in stands out.
    int filterIndex = -1;
    long style = 0;
};
class ZyCancelFileDialog : public wxExpectModalBase<wxFileDialog, ZyCancelFileDialog> {
public:
    // OnInvoked is const, so the notes go through a pointer to the caller's record, which must
    // outlive the expectation.
    explicit ZyCancelFileDialog(ZyFileDialogSeen& seen) : seen_(&seen) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override {
        seen_->message = dialog->GetMessage();
        seen_->wildcard = dialog->GetWildcard();
        seen_->filterIndex = dialog->GetFilterIndex();
        seen_->style = dialog->GetWindowStyle();
        return wxID_CANCEL;
    }

private:
    ZyFileDialogSeen* seen_;
};

wxWindow* TopLevelTitled(const wxString& title) {
    for (wxWindow* window : wxTopLevelWindows)
        if (window->GetLabel() == title && !window->IsBeingDeleted())
            return window;
    return nullptr;
}

}  // namespace

TEST_F(GuiErrorSinkTest, AQuestionShowsItsOwnButtonLabelsAndAnswersTheButtonPressed) {
    VMessagePrompt prompt;
    prompt.text = "Create the folder?";
    prompt.buttons = wxYES_NO | wxCANCEL;
    // The No label is left unset to show that custom and usual labels can be mixed in one box.
    prompt.yesLabel = "Create";
    prompt.cancelLabel = "Quit";
    ZyMessageBoxSeen seen;
    int answer = 0;
    wxTEST_DIALOG(answer = VShowMessage(prompt), ZyExpectMessageBox(wxID_NO, seen));
    // The box reports the button id wxID_NO, while the caller gets the answer bit wxNO.
    EXPECT_EQ(answer, wxNO);
    // The prompt sets no caption, so this is the default one.
    EXPECT_EQ(seen.caption, "Message");
    EXPECT_EQ(seen.yesLabel, "Create");
    EXPECT_EQ(seen.noLabel, "No") << "a label not given keeps its usual text";
    EXPECT_EQ(seen.cancelLabel, "Quit");
}

TEST_F(GuiErrorSinkTest, ATimedStepAsksNothingAndNamesWhatItDidNotAsk) {
    int answer = 0;
    // Starts as true, so the false checked below must come from VChooseFolder.
    bool chosen = true;
    {
        VTimedStepGuard autosave;
        VShowMessage("Saved 3 tables");
        // Nobody is asked during the step; the caller gets wxNO, so an overwrite does not go ahead
        // unconfirmed.
        answer = VShowMessage("Overwrite Hops.zymx?", wxYES_NO);
        VFolderPrompt folder;
        folder.message = "Choose a folder";
        chosen = VChooseFolder(folder);
    }
    EXPECT_EQ(answer, wxNO);
    EXPECT_FALSE(chosen);
    ZyMessageBoxSeen summary;
    wxTEST_DIALOG(ZyPumpUntil([&] { return summary.count > 0; }), ZyExpectMessageBox(wxID_OK, summary));
    // The plain message, the question and the folder prompt count as one report each.
    EXPECT_TRUE(summary.message.StartsWith("3 errors were reported")) << summary.message;
    EXPECT_TRUE(Contains(summary.message, "\n\nSaved 3 tables"));
    // The two prompts that wanted an answer are marked as not asked, while the plain message is
    // listed with its own text.
    EXPECT_TRUE(Contains(summary.message, "\n\nNot asked while working in the background: Overwrite Hops.zymx?"));
    EXPECT_TRUE(Contains(summary.message, "Not asked while working in the background: Choose a folder"));
}

TEST_F(GuiErrorSinkTest, TheFolderChooserAnswersTheFolderChosenAndCancelChangesNothing) {
    VFolderPrompt prompt;
    prompt.message = "Where do you keep your data?";
    prompt.folder = TestSandboxDir();
    bool chosen = false;
    wxTEST_DIALOG(chosen = VChooseFolder(prompt), ZyExpectDirDialog("/srv/beer"));
    EXPECT_TRUE(chosen);
    EXPECT_EQ(prompt.folder, "/srv/beer");

    // The prompt still holds the folder from the first round, so a cancelled chooser that wrote to
    // it would be noticed.
    wxTEST_DIALOG(chosen = VChooseFolder(prompt), ZyExpectDirDialog(wxString()));
    EXPECT_FALSE(chosen);
    EXPECT_EQ(prompt.folder, "/srv/beer");
}

TEST_F(GuiErrorSinkTest, TheFileChooserOffersItsTypesAndAsksBeforeOverwriting) {
    VFilePrompt prompt;
    prompt.title = "Export";
    prompt.folder = TestSandboxDir();
    prompt.types = "Zymora files (*.zymx)|*.zymx|BeerXML (*.xml)|*.xml";
    // Filters count from 0, so 1 selects the second pair in the list, the XML one.
    prompt.typeIndex = 1;
    prompt.save = true;
    prompt.confirmOverwrite = true;
    ZyFileDialogSeen seen;
    bool chosen = true;
    wxTEST_DIALOG(chosen = VChooseFile(prompt), ZyCancelFileDialog(seen));
    EXPECT_FALSE(chosen);
    // A cancelled chooser leaves the path empty.
    EXPECT_TRUE(prompt.path.empty());
    EXPECT_EQ(seen.message, "Export");
    EXPECT_EQ(seen.wildcard, prompt.types);
    EXPECT_EQ(seen.filterIndex, 1);
    EXPECT_TRUE(seen.style & wxFD_SAVE);
    EXPECT_TRUE(seen.style & wxFD_OVERWRITE_PROMPT);
}

TEST_F(GuiErrorSinkTest, ProgressShowsADialogOrTheSplashWithItsGauge) {
    {
        std::unique_ptr<VProgress> progress = VStartProgress(VProgressPrompt{"Opening", "Reading the file", ""});
        ASSERT_NE(progress, nullptr);
        progress->SetPercent(50);
        // The dialog is found by its title, so the title in the prompt must match this text.
        EXPECT_NE(TopLevelTitled("Opening"), nullptr);
    }
    // Ending the scope destroys the progress object; pending events then finish removing its
    // dialog.
    ZyRunPendingEvents();
    EXPECT_EQ(TopLevelTitled("Opening"), nullptr);

    // The file does not exist. The result is null, so callers have to check the pointer before
    // they use it.
    EXPECT_EQ(VStartProgress(VProgressPrompt{"", "", TestSandboxDir() + "NoSplash.png"}), nullptr)
        << "no image, no splash, no message";

    const wxString image = TestSandboxDir() + "Splash.png";
    // The picture's size sets the layout checked below: the gauge starts 50 from the left and is
    // 512 - 2 * 50 = 412 wide.
    wxImage grey(512, 300);
    // One even colour makes it easy to tell the bare picture from text painted over it.
    grey.SetRGB(wxRect(0, 0, 512, 300), 128, 128, 128);
    ASSERT_TRUE(grey.SaveFile(image, wxBITMAP_TYPE_PNG));
    {
        std::unique_ptr<VProgress> splash = VStartProgress(VProgressPrompt{"", "", image});
        ASSERT_NE(splash, nullptr);
        ASSERT_TRUE(VSplashWindow);
        wxWindow* gauge = wxWindow::FindWindowByName("gauge", VSplashWindow);
        ASSERT_NE(gauge, nullptr);
        EXPECT_EQ(gauge->GetPosition(), wxPoint(50, 200));
        EXPECT_EQ(gauge->GetSize(), wxSize(412, 24));
        wxWindow* status = wxWindow::FindWindowByName("splash-status", VSplashWindow);
        ASSERT_NE(status, nullptr);
        // On screen once the server shows the picture's grey where the line
        // goes; the window manager may still move the window meanwhile.
        wxRect line;
        ASSERT_TRUE(ZyPumpUntil(
            [&line, status] {
                line = status->GetScreenRect();
                const wxImage shown = ZyScreenImage();
                const wxPoint middle(line.x + line.width / 2, line.y + line.height / 2);
                return shown.IsOk() && shown.GetRed(middle.x, middle.y) == 128 &&
                       shown.GetGreen(middle.x, middle.y) == 128 && shown.GetBlue(middle.x, middle.y) == 128;
            },
            30000));
        // The rectangle is the one from the try that matched, so this crop shows the status line's
        // place while it is still plain grey.
        const wxImage before = ZyScreenImage().GetSubImage(line);

        // Shown at once, though no event loop runs while the tables load.
        splash->SetMessage(wxString::FromUTF8("Reading recipes\u2026"));
        splash->SetPercent(42);
        // The gauge counts ten steps per percent, so 42 percent gives 420.
        EXPECT_EQ(static_cast<wxGauge*>(gauge)->GetValue(), 420) << "the real share, not a pulse";
        // SetMessage gives the text and SetPercent adds the share to it, so the label depends on
        // both calls.
        EXPECT_EQ(status->GetLabel(), wxString::FromUTF8("Reading recipes\u2026 42%"));
        EXPECT_TRUE(status->IsShownOnScreen());
        // The server draws what it was sent a moment later: looked at again
        // without running a single event, which would paint what was left undone.
        int white = 0;
        // Looks up to 200 times, with 50 ms between looks, so it gives up after about 10 seconds.
        // It stops early once more than 20 new white pixels are found.
        for (int look = 0; look < 200 && white <= 20; ++look) {
            if (look > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const wxImage after = ZyScreenImage().GetSubImage(line);
            ASSERT_TRUE(before.IsOk() && after.IsOk());
            // Reset for each look, so the count describes one picture and does not add up over
            // several.
            white = 0;
            // Counts pixels that are pure white now and were not before, so white that was already
            // there does not pass for letters.
            for (int y = 0; y < after.GetHeight(); ++y)
                for (int x = 0; x < after.GetWidth(); ++x)
                    white +=
                        after.GetRed(x, y) == 255 && after.GetGreen(x, y) == 255 && after.GetBlue(x, y) == 255 &&
                        (before.GetRed(x, y) != 255 || before.GetGreen(x, y) != 255 || before.GetBlue(x, y) != 255);
        }
        EXPECT_GT(white, 20) << "the line's letters are painted before SetPercent returns";
    }
    // Destroying the progress object takes the splash with it, and the global is empty without any
    // events being run.
    EXPECT_FALSE(VSplashWindow) << "gone with the progress";
}
