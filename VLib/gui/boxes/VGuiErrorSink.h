#pragma once

#include "VLib/core/services/VError.h"

// The application's error sink: every error and failed assertion opens the
// modal "Error Message" box, after hiding the splash window. No box opens
// while a timed background step runs (VTimedStepGuard) or while one of the
// sink's boxes is open: those reports, already logged by VLibError and
// VAssert, are collected and shown in one summary box as soon as the event
// loop is free again.
class VGuiErrorSink : public VErrorSink {
public:
    void ShowError(const wxString& message) override;
    void AssertFailed(const wxString& text) override;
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
