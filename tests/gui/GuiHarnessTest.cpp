/*
 * Tests the GUI test support itself: a dialog that nobody expected or nobody ended has to become a
 * test failure instead of a hang, and event pumping, dialog driving and screenshots have to work.
 * The helpers in the anonymous namespace each provoke one failure, and the tests run them inside
 * EXPECT_NONFATAL_FAILURE, which demands exactly one non-fatal failure containing the given text.
 * The remaining tests drive real dialogs through ZyDriveModal or ZyDriveNextModal and check the
 * result that comes back.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

#include "VLib/gui/boxes/VGuiErrorSink.h"
#include "VLib/gui/boxes/VMessageBox.h"
#include "support/gui/DialogExpectations.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"
#include "support/gui/Render.h"
#include "support/gui/Screenshot.h"

namespace {

void AssertUnderTheGuiSinkWithNoDialogExpected() {
    VGuiErrorSink sink;
    VErrorSink* previous = VSetErrorSink(&sink);
    VAssert(false, "/src/KPool.cpp", 42, "Jan 1 2027");
    // The sink is a local, so the old one has to be back before the return or the global would
    // point to a dead object.
    VSetErrorSink(previous);
}

void ShowABoxWhereAFileDialogIsExpected() {
    // The box opened is a message box while the only expectation is for a wxFileDialog, so the
    // mismatch has to be reported.
    wxTEST_DIALOG(VMessageBox("Surprise", "Caption"), wxExpectModal<wxFileDialog>("/tmp/x.zymx"));
}

// The helpers return nothing, so this carries the modal result out to the test that checks it.
int forgottenDialogResult = 0;

void ForgetToEndADrivenDialog() {
    wxDialog dialog(nullptr, wxID_ANY, "Forgotten");
    // The empty step never ends the dialog, so only the 50 ms guard can.
    forgottenDialogResult = ZyDriveModal(
        dialog, [] {}, 50);
}

void ForgetToEndADrivenMessageBox() {
    wxMessageDialog box(nullptr, "Left open", "Forgotten box", wxOK | wxCANCEL);
    forgottenDialogResult = ZyDriveModal(
        box, [] {}, 50);
}

}  // namespace

TEST(GuiHarness, AssertionUnderTheGuiSinkWithoutExpectationFailsInsteadOfHanging) {
    EXPECT_NONFATAL_FAILURE(AssertUnderTheGuiSinkWithNoDialogExpected(),
                            "unexpected modal dialog: message box \"Error Message\"");
}

TEST(GuiHarness, DialogThatNoExpectationAwaitsFailsInsteadOfHanging) {
    EXPECT_NONFATAL_FAILURE(ShowABoxWhereAFileDialogIsExpected(), "A message box \"Surprise\" was shown unexpectedly");
}

TEST(GuiHarness, PumpRunsQueuedCallsAndGivesUpAfterItsTime) {
    bool ran = false;
    // CallAfter only queues the lambda; the flag stays false until the pump handles events.
    wxTheApp->CallAfter([&ran] { ran = true; });
    EXPECT_TRUE(ZyPumpUntil([&] { return ran; }));
    wxStopWatch watch;
    EXPECT_FALSE(ZyPumpUntil([] { return false; }, 30));
    // Only a lower bound is checked, because a busy machine may take longer than 30 ms.
    EXPECT_GE(watch.Time(), 30);
}

TEST(GuiHarness, DrivenDialogRunsItsModalLoopWithBoxesStillAnswered) {
    wxDialog dialog(nullptr, wxID_ANY, "Driven");
    auto* ok = new wxButton(&dialog, wxID_OK, "OK");
    bool modalWhileDriven = false;
    ZyMessageBoxSeen seen;
    const int result = ZyDriveModal(dialog, [&] {
        modalWhileDriven = dialog.IsModal();
        // This box opens inside the dialog's own modal loop, which shows that expectations still
        // work when nested there.
        wxTEST_DIALOG(VMessageBox("Sure?", "Question", wxYES_NO), ZyExpectMessageBox(wxID_YES, seen));
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        click.SetEventObject(ok);
        ok->GetEventHandler()->ProcessEvent(click);  // the dialog's standard OK handling ends it
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(modalWhileDriven);
    EXPECT_EQ(seen.count, 1);
}

TEST(GuiHarness, DrivenDialogLeftOpenIsCancelledAndFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(ForgetToEndADrivenDialog(), "\"Forgotten\" was still open after 50 ms");
    EXPECT_EQ(forgottenDialogResult, wxID_CANCEL);
    // A message box runs in GTK's own loop, which EndModal cannot end.
    forgottenDialogResult = 0;
    EXPECT_NONFATAL_FAILURE(ForgetToEndADrivenMessageBox(), "was still open after 50 ms");
    // Zero was stored before this second run, so wxID_CANCEL cannot be left over from the first
    // dialog.
    EXPECT_EQ(forgottenDialogResult, wxID_CANCEL);
}

// A driver's steps wait as long as a busy machine makes them: the dialog's
// guard counts only once the driver has returned.
TEST(GuiHarness, ADriverStillAtWorkPastTheTimeoutEndsItsDialogItself) {
    constexpr long kGuardMs = 50;
    auto slowlyOk = [](wxDialog& dialog) {
        // Waits 4 * 50 = 200 ms before pressing OK. A guard counting from the start would cancel
        // at 50 ms, and the result would be wxID_CANCEL.
        ZyPumpUntil([] { return false; }, 4 * kGuardMs);
        ZyClickButton(&dialog, wxID_OK);
    };
    struct Case {
        const char* how;
        std::function<int(wxDialog&)> drive;
    };
    const Case cases[] = {
        {"ZyDriveModal",
         [&](wxDialog& dialog) {
             return ZyDriveModal(
                 dialog, [&] { slowlyOk(dialog); }, kGuardMs);
         }},
        {"ZyDriveNextModal",
         [&](wxDialog& dialog) {
             int result = 0;
             // The driver gets the dialog as its argument here, and the modal result comes from
             // the ShowModal call inside the first lambda.
             EXPECT_TRUE(ZyDriveNextModal([&] { result = dialog.ShowModal(); }, slowlyOk, kGuardMs));
             return result;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        wxDialog dialog(nullptr, wxID_ANY, "Slow");
        new wxButton(&dialog, wxID_OK, "OK");
        EXPECT_EQ(c.drive(dialog), wxID_OK);
    }
}

TEST(GuiHarness, ADrivenMessageBoxTakesTheAnswerGiven) {
    // With two different answers, a driver that returned one fixed result would fail in one of the
    // rounds.
    for (int answer : {wxID_YES, wxID_NO}) {
        wxMessageDialog box(nullptr, "Sure?", "Question", wxYES_NO);
        EXPECT_EQ(ZyDriveModal(box, [&] { ZyAnswerDialog(box, answer); }), answer);
    }
}

TEST(GuiHarness, EachScreenshotShowsItsOwnWindowAsItIsNow) {
    struct Shot {
        wxColour colour;
        wxPoint at;
    };
    // The second frame lies over the first; the first is shot again once recoloured.
    const Shot shots[] = {{wxColour(200, 30, 30), wxPoint(60, 60)},
                          {wxColour(30, 30, 200), wxPoint(100, 100)},
                          {wxColour(30, 160, 30), wxPoint(60, 60)}};
    std::vector<wxFrame*> frames;
    for (size_t i = 0; i < WXSIZEOF(shots); ++i) {
        const Shot& shot = shots[i];
        // Round 2 takes the first frame again. As requested, that frame spans x 60 to 360 and y 60
        // to 260, so its centre (210, 160) lies under the second frame, which starts at (100,
        // 100). A picture of whatever is on top would show the wrong colour.
        wxFrame* frame = i < 2 ? new wxFrame(nullptr, wxID_ANY, "shot", shot.at, wxSize(300, 200)) : frames[0];
        if (i < 2)
            frames.push_back(frame);
        frame->SetBackgroundColour(shot.colour);
        ASSERT_TRUE(ZyShowOnScreen(frame));
        const wxImage image(ZySaveScreenshot(frame, wxString::Format("frame%zu", i)), wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(image.IsOk());
        EXPECT_TRUE(ZyColourNear(image, image.GetWidth() / 2, image.GetHeight() / 2, shot.colour, 8)) << i;
    }
    for (wxFrame* frame : frames)
        frame->Destroy();
    // Destroy only schedules the deletion of a frame; running the events carries it out before the
    // next test.
    ZyRunPendingEvents();
}
