#include "support/gui/ModalDriver.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/timer.h>

namespace {

std::vector<const wxDialog*>& DrivenDialogs() {
    static std::vector<const wxDialog*> dialogs;
    return dialogs;
}

}  // namespace

bool ZyIsDrivenDialog(const wxDialog* dialog) {
    const std::vector<const wxDialog*>& dialogs = DrivenDialogs();
    return std::find(dialogs.begin(), dialogs.end(), dialog) != dialogs.end();
}

int ZyDriveModal(wxDialog& dialog, std::function<void()> drive, long timeoutMs) {
    DrivenDialogs().push_back(&dialog);
    // The queued call outlives this function when the loop never ran it.
    auto running = std::make_shared<bool>(true);
    wxTheApp->CallAfter([running, drive = std::move(drive)] {
        if (*running && drive)
            drive();
    });
    bool timedOut = false;
    wxTimer timeout;
    timeout.Bind(wxEVT_TIMER, [&dialog, &timedOut](wxTimerEvent&) {
        if (!dialog.IsModal())
            return;
        timedOut = true;
        dialog.EndModal(wxID_CANCEL);
    });
    timeout.StartOnce(timeoutMs);
    const int result = dialog.ShowModal();
    timeout.Stop();
    *running = false;
    std::vector<const wxDialog*>& dialogs = DrivenDialogs();
    dialogs.erase(std::find(dialogs.begin(), dialogs.end(), &dialog));
    if (timedOut)
        ADD_FAILURE() << "the driven dialog \"" << dialog.GetTitle().utf8_string() << "\" was still open after "
                      << timeoutMs << " ms and was cancelled";
    return result;
}
