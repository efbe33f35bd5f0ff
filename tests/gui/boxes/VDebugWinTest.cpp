/*
 * Tests the debug window through its free functions: opening, showing, hiding, writing, closing,
 * and destruction behind their back. The window is shared state, so each test closes or destroys
 * what it opened and waits until it is really gone. One test also follows log messages as they
 * pass through the window to the log target that was active before it.
 */
#include <gtest/gtest.h>

#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "VLib/core/services/VDebugLog.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/boxes/VDebugWin.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/EventPump.h"

namespace {

// Counts the messages that reach the log target that was active before.
class CountingLog : public wxLog {
public:
    int debugMessages = 0;

protected:
    // Overriding this method ends the record here, so messages are counted without being printed.
    void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override {
        if (level == wxLOG_Debug)
            ++debugMessages;
    }
};

wxString LogText() {
    // Needs an open window, since the pointer is used unchecked. If the control is missing, the
    // text returned matches none of the expected logs.
    auto* log = dynamic_cast<wxTextCtrl*>(VGetDebugWindow()->FindWindow("text"));
    return log ? log->GetValue() : wxString("no log control");
}

void CloseAndWait() {
    // The weak reference turns null when the frame is deleted, which a plain pointer could not
    // show.
    wxWeakRef<wxFrame> window(VGetDebugWindow());
    VCloseDebugWindow();
    EXPECT_EQ(VGetDebugWindow(), nullptr) << "forgotten as soon as it closes";
    EXPECT_TRUE(ZyPumpUntil([&] { return !window; })) << "and then destroyed";
}

}  // namespace

TEST(VDebugWin, ShowsDebugLinesWhileOpenAndNothingAfterItClosed) {
    EXPECT_EQ(VGetDebugWindow(), nullptr);
    VDebugLog("before %d", 1);  // no window: dropped
    // Closing and showing without a window must be harmless and must not create one.
    VCloseDebugWindow();
    VShowDebugWindow(true);

    VOpenDebugWindow();
    VDebugWin* window = VGetDebugWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTitle(), "Debug Log");
    EXPECT_EQ(window->GetSize(), wxSize(800, 600));
    EXPECT_TRUE(window->IsShown());
    VOpenDebugWindow();
    EXPECT_EQ(VGetDebugWindow(), window) << "at most one";

    VDebugLog("Autosave: table=%d", 7403);
    window->WriteLine("ends with a break\n");
    window->WriteLine(wxString());
    // A line that already ends with a break gets no second one, while an empty string still adds
    // an empty line.
    EXPECT_EQ(LogText(), "Debug Window Initialized\nAutosave: table=7403\nends with a break\n\n");

    VShowDebugWindow(false);
    EXPECT_FALSE(window->IsShown());
    VShowDebugWindow(true);
    EXPECT_TRUE(window->IsShown());

    CloseAndWait();
    VDebugLog("after %d", 2);  // no window again, and none reopened
    EXPECT_EQ(VGetDebugWindow(), nullptr);
}

TEST(VDebugWin, TakesTheToolkitsDebugMessagesAndPassesThemOn) {
    auto* counting = new CountingLog;
    wxLog* previous = wxLog::SetActiveTarget(counting);

    VOpenDebugWindow();
    {
        ExpectReports reports;
        VLibError("Cannot read", "hops.zymx");
        EXPECT_EQ(reports.Errors(), 1);
    }
    wxLogDebug("toolkit %s", "detail");
    EXPECT_EQ(LogText(), "Debug Window Initialized\nCannot read\n\nhops.zymx\ntoolkit detail\n");
    // One message comes from VLibError and one from wxLogDebug.
    EXPECT_EQ(counting->debugMessages, 2) << "the earlier log target still gets them";

    CloseAndWait();
    EXPECT_EQ(wxLog::GetActiveTarget(), counting) << "the earlier target is active again";
    wxLogDebug("after");
    EXPECT_EQ(counting->debugMessages, 3);

    // SetActiveTarget returns the target it replaces, here the counting one, so it is deleted only
    // after it is no longer active.
    delete wxLog::SetActiveTarget(previous);
}

TEST(VDebugWin, DestroyedWithoutClosingItForgetsItselfAndLaterLinesGoNowhere) {
    VOpenDebugWindow();
    wxWeakRef<wxFrame> window(VGetDebugWindow());
    ASSERT_TRUE(window);
    bool closed = false;
    window->Bind(wxEVT_CLOSE_WINDOW, [&closed](wxCloseEvent& event) {
        closed = true;
        // Skip lets the normal close handling go on, so the handler only observes.
        event.Skip();
    });

    window->Destroy();
    EXPECT_TRUE(ZyPumpUntil([&] { return !window; }));
    EXPECT_FALSE(closed) << "no close event on the way";
    EXPECT_EQ(VGetDebugWindow(), nullptr);
    // Both ways of writing are tried, the direct call and the toolkit's log, because each could
    // keep its own link to the window.
    VDebugLog("after %s", "destroy");  // would write into a freed window
    wxLogDebug("toolkit after destroy");
    EXPECT_EQ(VGetDebugWindow(), nullptr);

    VOpenDebugWindow();
    ASSERT_NE(VGetDebugWindow(), nullptr);
    VDebugLog("next %d", 3);
    EXPECT_EQ(LogText(), "Debug Window Initialized\nnext 3\n") << "a new window starts clean";
    CloseAndWait();
}
