/*
 * Checks that yielding during a long operation repaints windows but holds back menu commands and
 * queued calls until normal event handling resumes. The fixture installs the yield function under
 * test, and YieldUntil calls it repeatedly like a working loop.
 */
#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>

#include "VLib/core/services/VYield.h"
#include "VLib/gui/commands/VGuiYield.h"
#include "support/gui/EventPump.h"
#include "support/gui/FormRecord.h"

using namespace formrecord;

namespace {

// Yields as a long merge does, until the condition holds or 5 s have passed.
bool YieldUntil(const std::function<bool()>& condition) {
    wxStopWatch watch;
    while (!condition() && watch.Time() < 5000) {
        VYieldForProgress();
        wxMilliSleep(2);
    }
    return condition();
}

class GuiYield : public testing::Test, protected Fixture {
protected:
    // Installing an empty function first is how the current one is obtained, so that the
    // destructor can restore it.
    GuiYield() : previous_(VSetYieldFunction({})) { VInstallGuiYield(); }
    ~GuiYield() override { VSetYieldFunction(previous_); }

private:
    VYieldFunction previous_;
};

}  // namespace

TEST_F(GuiYield, WindowsRepaintWhileCommandsAndQueuedCallsWait) {
    auto* canvas = new wxWindow(panel, wxID_ANY, wxPoint(0, 0), wxSize(50, 50));
    int paints = 0;
    canvas->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
        // A paint handler has to create this object even if it draws nothing, or the area may stay
        // invalid and be painted again.
        wxPaintDC dc(canvas);
        ++paints;
    });
    ASSERT_TRUE(ZyPumpUntil([&] { return paints > 0; })) << "the canvas was never painted";

    int commands = 0;
    int calls = 0;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++commands; });
    frame->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, wxID_OPEN));
    frame->CallAfter([&] { ++calls; });
    // Reset after the first painting, so that only a repaint made while yielding counts.
    paints = 0;
    canvas->Refresh();

    EXPECT_TRUE(YieldUntil([&] { return paints > 0; })) << "no repaint while yielding";
    EXPECT_EQ(commands, 0) << "a command ran in the middle of the operation";
    EXPECT_EQ(calls, 0);

    EXPECT_TRUE(ZyPumpUntil([&] { return commands == 1 && calls == 1; })) << "all ran afterwards";
}
