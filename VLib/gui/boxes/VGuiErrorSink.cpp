/*
 * Shows errors, messages, choosers and progress, and holds back texts whose box must not open yet.
 * The error, message and chooser methods first consult state shared across the file:
 * timedStepDepth counts live guards, boxOpen marks an open error box, and held texts collect in
 * deferredReports. QueueSummary posts ShowSummary to the event loop, which empties that list into
 * a single box. None of this state is locked, so the code relies on running on one thread.
 * VInstallGuiErrorSink has to run before reports can arrive here.
 */
#include "VLib/gui/boxes/VGuiErrorSink.h"

#include <algorithm>
#include <vector>

#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/textdlg.h>

#include "VLib/gui/boxes/VMessageBox.h"
#include "VLib/gui/boxes/VProgressWindows.h"
#include "VLib/gui/boxes/VSplashWindow.h"
#include "VLib/gui/boxes/VToolkitAssert.h"

namespace {

const char* const kErrorCaption = "Error Message";
constexpr size_t kMaxListedInSummary = 5;

// A depth instead of a flag, because guards may nest: when an inner guard takes it from 2 to 1,
// the step still counts as running.
int timedStepDepth = 0;
bool boxOpen = false;
// True from posting the summary until ShowSummary starts, so that several requests lead to one
// pending call.
bool summaryQueued = false;
std::vector<wxString> deferredReports;

// A modal window is never covered by the splash window.
void HideSplash() {
    if (VSplashWindow)
        VSplashWindow->Hide();
}

// The modal box runs an event loop in which more errors can arrive; boxOpen makes ShowError defer
// them instead of stacking boxes. Callers must call QueueSummary afterwards, or those reports
// would wait for some later trigger.
void ShowErrorBox(const wxString& message) {
    HideSplash();
    boxOpen = true;
    VMessageBox(message, kErrorCaption, wxOK, nullptr);
    boxOpen = false;
}

wxString SummaryText(const std::vector<wxString>& reports) {
    wxString text = reports.size() == 1 ? wxString("An error was reported while working in the background:")
                                        : wxString::Format("%d errors were reported while working in the background:",
                                                           static_cast<int>(reports.size()));
    // With 7 reports, 5 are listed and the text ends with "(2 more not listed)".
    const size_t listed = std::min(reports.size(), kMaxListedInSummary);
    for (size_t i = 0; i < listed; ++i)
        text << "\n\n" << reports[i];
    if (reports.size() > listed)
        text << wxString::Format("\n\n(%d more not listed)", static_cast<int>(reports.size() - listed));
    return text;
}

void ShowSummary();

void QueueSummary() {
    // Without an application object there is no queue to post to; the reports then stay in the
    // list.
    if (summaryQueued || deferredReports.empty() || !wxTheApp)
        return;
    summaryQueued = true;
    wxTheApp->CallAfter([] { ShowSummary(); });
}

void ShowSummary() {
    // Cleared before the early return below; left set, it would make QueueSummary refuse every
    // later request.
    summaryQueued = false;
    if (timedStepDepth > 0 || boxOpen)
        return;  // queued again when the step or the box ends
    // The list is emptied before the box opens, so errors arriving meanwhile collect afresh and go
    // into the next summary, queued below.
    std::vector<wxString> reports;
    reports.swap(deferredReports);
    ShowErrorBox(SummaryText(reports));
    QueueSummary();
}

// A prompt that needs an answer cannot wait for the summary: inside a timed
// step it is answered as declined and named in the summary.
bool RefusedInTimedStep(const wxString& what) {
    // Looks at the timed step only: a question raised while an error box is open is still asked.
    if (timedStepDepth == 0)
        return false;
    deferredReports.push_back("Not asked while working in the background: " + what);
    return true;
}

}  // namespace

void VGuiErrorSink::ShowError(const wxString& message) {
    if (timedStepDepth > 0 || boxOpen) {
        // Nothing is queued here, because the end of the outermost guard or the code after the
        // open box does it.
        deferredReports.push_back(message);
        return;
    }
    ShowErrorBox(message);
    QueueSummary();
}

void VGuiErrorSink::AssertFailed(const wxString& text) {
    // Reported first, then signalled; the installed toolkit handler ignores that signal, so it
    // does not come back here as a new report.
    ShowError(text);
    VSignalToolkitAssertion(text);
}

int VGuiErrorSink::ShowMessage(const VMessagePrompt& prompt) {
    // Either a Cancel, a Yes or a No bit makes the prompt a question; a plain OK box is a message
    // that can wait.
    const bool asks = (prompt.buttons & (wxCANCEL | wxYES_NO)) != 0;
    if (!asks && timedStepDepth > 0) {
        deferredReports.push_back(prompt.text);
        return wxOK;
    }
    if (asks && RefusedInTimedStep(prompt.text))
        return VDeclinedAnswer(prompt.buttons);
    HideSplash();
    return VMessageBox(prompt);
}

bool VGuiErrorSink::ChooseFolder(VFolderPrompt& prompt) {
    if (RefusedInTimedStep(prompt.message))
        return false;
    HideSplash();
    wxDirDialog dialog(prompt.parent, prompt.message, prompt.folder,
                       wxDD_DEFAULT_STYLE | (prompt.mustExist ? wxDD_DIR_MUST_EXIST : 0));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Written only after OK, so a cancelled chooser leaves the caller's folder as it was.
    prompt.folder = dialog.GetPath();
    return true;
}

bool VGuiErrorSink::ChooseFile(VFilePrompt& prompt) {
    if (RefusedInTimedStep(prompt.title))
        return false;
    HideSplash();
    long style = wxFD_OPEN;
    if (prompt.save)
        style = wxFD_SAVE | (prompt.confirmOverwrite ? wxFD_OVERWRITE_PROMPT : 0);
    wxFileDialog dialog(prompt.parent, prompt.title, prompt.folder, prompt.name, prompt.types, style);
    dialog.SetFilterIndex(prompt.typeIndex);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    prompt.path = dialog.GetPath();
    prompt.typeIndex = dialog.GetFilterIndex();
    return true;
}

bool VGuiErrorSink::AskText(VTextPrompt& prompt) {
    if (RefusedInTimedStep(prompt.message))
        return false;
    HideSplash();
    wxTextEntryDialog dialog(prompt.parent, prompt.message, prompt.caption, prompt.offered);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    prompt.answer = dialog.GetValue();
    return true;
}

std::unique_ptr<VProgress> VGuiErrorSink::StartProgress(const VProgressPrompt& prompt) {
    // An image that does not load yields null here, with no fall-back to the dialog.
    if (!prompt.splashImage.empty())
        return VShowSplashProgress(prompt.splashImage);
    return VShowProgressDialog(prompt.title, prompt.message);
}

void VInstallGuiErrorSink() {
    // Static, so that the pointer handed to VSetErrorSink outlives this call.
    static VGuiErrorSink sink;
    VSetErrorSink(&sink);
    VRouteToolkitAssertions();
}

VTimedStepGuard::VTimedStepGuard() { ++timedStepDepth; }

VTimedStepGuard::~VTimedStepGuard() {
    if (--timedStepDepth == 0)
        QueueSummary();
}
