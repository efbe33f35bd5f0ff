#include "support/gui/InputWatch.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "support/gui/DisplayInput.h"
#include "support/gui/EventPump.h"
#include "support/gui/ScreenCapture.h"
#include "support/gui/UserInput.h"

namespace {

// Only a failing test waits this long; a machine running eight window tests
// on two processors was seen to take over 15 s to map a dialog.
long inputTimeout = 45000;

bool IsModifierKey(int keyCode) {
    return keyCode == WXK_SHIFT || keyCode == WXK_CONTROL || keyCode == WXK_ALT || keyCode == WXK_RAW_CONTROL ||
           keyCode == WXK_WINDOWS_LEFT || keyCode == WXK_WINDOWS_RIGHT;
}

// Runs what is queued until nothing is left (a bounded number of passes, as
// a repeating timer or an idle handler asking for more never settles).
void RunQueued() {
    for (int pass = 0; pass < 50; ++pass) {
        ZyRunPendingEvents();
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        if (!wxTheApp->HasPendingEvents() && !(loop && loop->Pending()))
            break;
    }
}

}  // namespace

ZyInputWatch::ZyInputWatch(const wxWindow* within) : within_(within) { wxEvtHandler::AddFilter(this); }

ZyInputWatch::~ZyInputWatch() { wxEvtHandler::RemoveFilter(this); }

int ZyInputWatch::Count(wxEventType type) const {
    const auto found = counts_.find(type);
    return found == counts_.end() ? 0 : found->second;
}

int ZyInputWatch::Commands(int id) const {
    const auto found = commands_.find(id);
    return found == commands_.end() ? 0 : found->second;
}

bool ZyInputWatch::Within(const wxEvent& event) const {
    if (!within_)
        return true;
    for (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()); window; window = window->GetParent()) {
        if (window == within_)
            return true;
        if (window->IsTopLevel())
            break;
    }
    return false;
}

int ZyInputWatch::FilterEvent(wxEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_MENU || type == wxEVT_BUTTON)
        ++commands_[event.GetId()];
    // Every press comes first as a hook to the focused window's top-level
    // window, handled or not.
    if (type == wxEVT_CHAR_HOOK && !IsModifierKey(static_cast<const wxKeyEvent&>(event).GetKeyCode()))
        ++keyPresses_;
    if (Within(event))
        ++counts_[type];
    return Event_Skip;
}

long ZyInputTimeout() { return inputTimeout; }

void ZySetInputTimeout(long milliseconds) { inputTimeout = milliseconds; }

bool ZyAwaitInput(const wxString& step, const std::function<bool()>& condition) {
    bool timedOut = false;
    wxTimer watchdog;
    watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // The timer also fires inside a loop the input started (a print
        // dialog, a message box): the program reacted and is still busy.
        if (timedOut || condition())
            return;
        timedOut = true;
        ZySaveScreenScreenshot(step);
        ZyDisplayInput::ReleaseAll();
        ZyDisplayInput::Key(WXK_ESCAPE, true);
        ZyDisplayInput::Key(WXK_ESCAPE, false);
    });
    watchdog.StartOnce(static_cast<int>(inputTimeout));
    const bool arrived = ZyPumpUntil([&] { return timedOut || condition(); }, inputTimeout + 5000) && !timedOut;
    watchdog.Stop();
    if (!arrived) {
        if (!timedOut)
            ZySaveScreenScreenshot(step);
        ADD_FAILURE() << step.utf8_string() << ": the program did not react within " << inputTimeout
                      << " ms (screenshot saved)";
        RunQueued();
        return false;
    }
    RunQueued();
    return true;
}

bool ZyWaitFor(const wxString& step, const std::function<bool()>& condition) { return ZyAwaitInput(step, condition); }

ZyScopedInputTimeout::ZyScopedInputTimeout(long milliseconds) : previous_(inputTimeout) { inputTimeout = milliseconds; }

ZyScopedInputTimeout::~ZyScopedInputTimeout() { inputTimeout = previous_; }
