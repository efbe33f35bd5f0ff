#include "VLib/gui/commands/VGuiYield.h"

#include <memory>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>

#include "VLib/core/services/VYield.h"

void VYieldToWindows() {
    if (!wxTheApp)
        return;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    // Before the main loop runs (the tables load from OnInit) a loop of the
    // moment takes its place, or nothing would ever be painted.
    std::unique_ptr<wxEventLoopBase> momentary;
    std::unique_ptr<wxEventLoopActivator> activation;
    if (!loop) {
        wxAppTraits* traits = wxTheApp->GetTraits();
        momentary.reset(traits ? traits->CreateEventLoop() : nullptr);
        if (!momentary)
            return;
        activation = std::make_unique<wxEventLoopActivator>(momentary.get());
        loop = momentary.get();
    }
    if (loop->IsYielding())
        return;
    // Window updates only: input events are held by the category filter,
    // queued events by the suspension.
    wxTheApp->SuspendProcessingOfPendingEvents();
    loop->YieldFor(wxEVT_CATEGORY_UI);
    wxTheApp->ResumeProcessingOfPendingEvents();
}

void VInstallGuiYield() { VSetYieldFunction(VYieldToWindows); }
