#include "support/gui/EventPump.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "support/gui/UserInput.h"

void ZyRunPendingEvents() {
    if (wxTheApp)
        wxTheApp->ProcessPendingEvents();
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->Yield(true);  // native events, then pending events and one idle pass
}

bool ZyPumpUntil(const std::function<bool()>& condition, long maxMilliseconds) {
    wxStopWatch watch;
    for (;;) {
        ZyRunPendingEvents();
        if (condition())
            return true;
        if (watch.Time() >= maxMilliseconds)
            return false;
        wxMilliSleep(2);
    }
}

bool ZyClickOnScreen(wxWindow* window) { return ZyClick(window); }
