#pragma once

#include "VLib/core/services/VError.h"

// The application's prompts, with the toolkit's windows. Every error and
// failed assertion opens the modal "Error Message" box; messages and
// questions open a message box (VMessageBox); choosers open the toolkit's
// folder and file dialogs; progress shows a progress dialog, or the splash
// window with its gauge. The splash window is hidden before any modal box.
//
// No modal box opens while a timed background step runs (VTimedStepGuard):
// errors, assertions and plain messages of the step, already logged, are
// collected and shown in one summary box as soon as the event loop is free
// again; a question or a chooser is not shown but answered as declined
// (VDeclinedAnswer, a cancelled chooser) and named in the summary. Errors
// reported while one of the sink's error boxes is open wait for the summary
// as well.
class VGuiErrorSink : public VErrorSink {
public:
    void ShowError(const wxString& message) override;
    void AssertFailed(const wxString& text) override;
    int ShowMessage(const VMessagePrompt& prompt) override;
    bool ChooseFolder(VFolderPrompt& prompt) override;
    bool ChooseFile(VFilePrompt& prompt) override;
    bool AskText(VTextPrompt& prompt) override;
    std::unique_ptr<VProgress> StartProgress(const VProgressPrompt& prompt) override;
};

// Installs the process's GUI sink and routes the toolkit's assertions to it.
void VInstallGuiErrorSink();

// Marks the code that runs in its lifetime as a timed background step (an
// autosave tick), which must never open a modal box: a timer would fire again
// inside the box's event loop. When the outermost guard ends, what was
// reported meanwhile is shown in one summary box from the event loop.
class VTimedStepGuard {
public:
    VTimedStepGuard();
    ~VTimedStepGuard();
    VTimedStepGuard(const VTimedStepGuard&) = delete;
    VTimedStepGuard& operator=(const VTimedStepGuard&) = delete;
};
