#include "VLib/gui/boxes/VGuiErrorSink.h"

#include <algorithm>
#include <vector>

#include <wx/app.h>

#include "VLib/gui/boxes/VMessageBox.h"
#include "VLib/gui/boxes/VSplashWindow.h"
#include "VLib/gui/boxes/VToolkitAssert.h"

namespace {

const char* const kErrorCaption = "Error Message";
constexpr size_t kMaxListedInSummary = 5;

int timedStepDepth = 0;
bool boxOpen = false;
bool summaryQueued = false;
std::vector<wxString> deferredReports;

void ShowErrorBox(const wxString& message) {
    if (VSplashWindow)
        VSplashWindow->Hide();
    boxOpen = true;
    VMessageBox(message, kErrorCaption, wxOK, nullptr);
    boxOpen = false;
}

wxString SummaryText(const std::vector<wxString>& reports) {
    wxString text = reports.size() == 1 ? wxString("An error was reported while working in the background:")
                                        : wxString::Format("%d errors were reported while working in the background:",
                                                           static_cast<int>(reports.size()));
    const size_t listed = std::min(reports.size(), kMaxListedInSummary);
    for (size_t i = 0; i < listed; ++i)
        text << "\n\n" << reports[i];
    if (reports.size() > listed)
        text << wxString::Format("\n\n(%d more not listed)", static_cast<int>(reports.size() - listed));
    return text;
}

void ShowSummary();

void QueueSummary() {
    if (summaryQueued || deferredReports.empty() || !wxTheApp)
        return;
    summaryQueued = true;
    wxTheApp->CallAfter([] { ShowSummary(); });
}

void ShowSummary() {
    summaryQueued = false;
    if (timedStepDepth > 0 || boxOpen)
        return;  // queued again when the step or the box ends
    std::vector<wxString> reports;
    reports.swap(deferredReports);
    ShowErrorBox(SummaryText(reports));
    QueueSummary();
}

}  // namespace

void VGuiErrorSink::ShowError(const wxString& message) {
    if (timedStepDepth > 0 || boxOpen) {
        deferredReports.push_back(message);
        return;
    }
    ShowErrorBox(message);
    QueueSummary();
}

void VGuiErrorSink::AssertFailed(const wxString& text) {
    ShowError(text);
    VSignalToolkitAssertion(text);
}

void VInstallGuiErrorSink() {
    static VGuiErrorSink sink;
    VSetErrorSink(&sink);
    VRouteToolkitAssertions();
}

VTimedStepGuard::VTimedStepGuard() { ++timedStepDepth; }

VTimedStepGuard::~VTimedStepGuard() {
    if (--timedStepDepth == 0)
        QueueSummary();
}
