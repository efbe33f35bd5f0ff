#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>

#include "VLib/gui/boxes/VGuiErrorSink.h"
#include "VLib/gui/boxes/VMessageBox.h"
#include "support/gui/DialogExpectations.h"
#include "support/gui/EventPump.h"
#include "support/gui/ModalDriver.h"

namespace {

void AssertUnderTheGuiSinkWithNoDialogExpected() {
    VGuiErrorSink sink;
    VErrorSink* previous = VSetErrorSink(&sink);
    VAssert(false, "/src/KPool.cpp", 42, "Jan 1 2027");
    VSetErrorSink(previous);
}

void ShowABoxWhereAFileDialogIsExpected() {
    wxTEST_DIALOG(VMessageBox("Surprise", "Caption"), wxExpectModal<wxFileDialog>("/tmp/x.zymx"));
}

int forgottenDialogResult = 0;

void ForgetToEndADrivenDialog() {
    wxDialog dialog(nullptr, wxID_ANY, "Forgotten");
    forgottenDialogResult = ZyDriveModal(
        dialog, [] {}, 50);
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
    wxTheApp->CallAfter([&ran] { ran = true; });
    EXPECT_TRUE(ZyPumpUntil([&] { return ran; }));
    wxStopWatch watch;
    EXPECT_FALSE(ZyPumpUntil([] { return false; }, 30));
    EXPECT_GE(watch.Time(), 30);
}

TEST(GuiHarness, DrivenDialogRunsItsModalLoopWithBoxesStillAnswered) {
    wxDialog dialog(nullptr, wxID_ANY, "Driven");
    auto* ok = new wxButton(&dialog, wxID_OK, "OK");
    bool modalWhileDriven = false;
    ZyMessageBoxSeen seen;
    const int result = ZyDriveModal(dialog, [&] {
        modalWhileDriven = dialog.IsModal();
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
}
