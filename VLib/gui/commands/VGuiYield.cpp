#include "VLib/gui/commands/VGuiYield.h"

#include <wx/app.h>
#include <wx/evtloop.h>

#include "VLib/core/services/VYield.h"

void VYieldToWindows() {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!loop || loop->IsYielding() || !wxTheApp)
        return;
    // Window updates only: input events are held by the category filter,
    // queued events by the suspension.
    wxTheApp->SuspendProcessingOfPendingEvents();
    loop->YieldFor(wxEVT_CATEGORY_UI);
    wxTheApp->ResumeProcessingOfPendingEvents();
}

void VInstallGuiYield() { VSetYieldFunction(VYieldToWindows); }
