#include "support/gui/EventPump.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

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

bool ZyClickOnScreen(wxWindow* window) {
    if (!ZyPumpUntil([window] { return window->IsShownOnScreen(); }, 2000))
        return false;
    const wxRect rect = window->GetScreenRect();
    wxUIActionSimulator simulator;
    simulator.MouseMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
    ZyRunPendingEvents();
    simulator.MouseClick();
    return true;
}
