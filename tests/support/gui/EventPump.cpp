#include "support/gui/EventPump.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "VLib/gui/views/VPlaceOnMap.h"
#include "support/gui/UserInput.h"
#include "support/gui/gtk/ManagedFrame.h"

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

namespace {

// Mapped and framed, and both the toolkit's size and the inside of the
// manager's frame at `size`.
bool ManagedAt(wxTopLevelWindow* window, const wxSize& size) {
    const ZyManagedFrame frame = ZyManagedFrameOf(window->GetHandle());
    const wxSize inside(size.x - frame.left - frame.right, size.y - frame.top - frame.bottom);
    return window->IsShown() && frame.mapped && frame.framed && window->GetSize() == size &&
           wxSize(frame.insideWidth, frame.insideHeight) == inside;
}

}  // namespace

bool ZyWaitUntilManaged(wxTopLevelWindow* window, const wxSize& size) {
    const wxString step = wxString::Format("%s managed at %dx%d", window->GetTitle(), size.x, size.y);
    return ZyWaitFor(step, [window, size] { return ManagedAt(window, size); });
}

bool ZyWaitUntilSettled(wxTopLevelWindow* window) {
    return ZyWaitFor(window->GetTitle() + " settled", [window] {
        const ZyManagedFrame frame = ZyManagedFrameOf(window->GetHandle());
        const wxSize framed(frame.insideWidth + frame.left + frame.right,
                            frame.insideHeight + frame.top + frame.bottom);
        // The toolkit shows a new window at a few pixels for a moment, and the
        // manager may frame it at that size: settled is no less than its least size.
        const wxSize least = window->GetMinSize();
        return frame.sized && !VAwaitingPlace(window) && ManagedAt(window, framed) && framed.x >= least.x &&
               framed.y >= least.y;
    });
}

bool ZyShowOnScreen(wxTopLevelWindow* window) {
    const wxSize size = window->GetSize();
    window->Show();
    return ZyWaitUntilManaged(window, size);
}
