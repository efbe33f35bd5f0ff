#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/filedlg.h>

#include "VLib/gui/boxes/VGuiErrorSink.h"
#include "VLib/gui/boxes/VMessageBox.h"
#include "support/gui/DialogExpectations.h"
#include "support/gui/EventPump.h"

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
