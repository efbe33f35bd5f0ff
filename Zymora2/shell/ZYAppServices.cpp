/*
 * Supports the application object with the list of frames, the reporting of exceptions and the
 * single-instance lock. Start-up, event dispatch and exit all run their work through one reporting
 * function, whose boolean says whether to go on. The lock functions build on each other: one look
 * at the lock, a timed wait made of such looks, and a loop that asks the running program again
 * between waits.
 */
#include "Zymora2/shell/ZYAppServices.h"

#include <algorithm>
#include <exception>

#include <wx/app.h>
#include <wx/snglinst.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/services/VException.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/gui/views/VFrame.h"
#include "Zymora2/shell/ZYFrame.h"

namespace {

constexpr int kUnknownExceptionText = 8667;

// A function-local static is made on first use, so a caller need not care about initialization
// order. The pointers are not owned, which is why a frame has to remove itself.
std::vector<ZYFrame*>& Frames() {
    static std::vector<ZYFrame*> frames;
    return frames;
}

wxString ExceptionText(const VException& exception, const char* ending) {
    return wxString::Format("%s -%s\n[%s:%d compiled %s]\n\n%s", exception.message, exception.detail,
                            exception.sourceFile, exception.line, exception.buildDate, ending);
}

// Only an explicit Cancel means quit; any other answer of the box counts as going on.
bool AskToContinue(const wxString& text) { return VShowMessage(text, wxOK | wxCANCEL, "Exception") != wxCANCEL; }

}  // namespace

wxString& PendingOpenFile() {
    static wxString path;
    return path;
}

void AddFrame(ZYFrame* frame) { Frames().push_back(frame); }

void RemoveFrame(ZYFrame* frame) {
    std::vector<ZYFrame*>& frames = Frames();
    frames.erase(std::remove(frames.begin(), frames.end(), frame), frames.end());
}

const std::vector<ZYFrame*>& GetFrames() { return Frames(); }

void RefreshAllFrames() {
    // The loop walks the live list, so nothing called from it may add or remove a frame.
    for (ZYFrame* frame : Frames()) {
        frame->ApplyColourScheme();
        frame->PostSizeEvent();
    }
}

bool ReportException(const VException* exception) {
    if (!exception)
        return AskToContinue(VResourceText(kUnknownExceptionText, K_RES_VALUE));
    if (exception->code == VEXC_FATAL) {
        VLibError(ExceptionText(*exception, "This is a fatal error - shutting down Zymora"));
        return false;
    }
    return AskToContinue(ExceptionText(*exception, "Press OK to continue, or CANCEL to Quit Zymora"));
}

bool RunReported(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const VException& exception) {
        return ReportException(&exception);
    } catch (...) {
        // Null stands for an exception of unknown type, which has no text of its own to show.
        return ReportException(nullptr);
    }
}

void DispatchReported(const std::function<void()>& dispatch) {
    if (RunReported(dispatch))
        return;
    wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (top)
        top->Close(false);
}

bool RunStartUp(const std::function<bool()>& steps) {
    bool answer = false;
    // Cleared only after the steps return, which tells a plain false from an exception: steps that
    // answer false leave this false, and their answer is passed on although the reporting function
    // itself answered true.
    bool thrown = true;
    const bool goOn = RunReported([&] {
        answer = steps();
        thrown = false;
    });
    if (!thrown)
        return answer;
    // Going on makes sense only with a window the user can see and close.
    return goOn && VFrame::GetMainFrame() != nullptr;
}

void RunExitSteps(const std::function<void()>& shutdownDocument, const std::function<void()>& saveOptions) {
    // The reporting function's result cannot serve here, since it is also true when the user
    // presses OK after an exception.
    bool completed = false;
    RunReported([&] {
        shutdownDocument();
        completed = true;
    });
    if (!completed)
        RunReported(saveOptions);
}

ZYInstanceLock InstanceLock() {
    const wxString folder = VPaths::UserConfigFolder();
    // The lock file lies in this folder, so the folder has to exist before a checker tries to
    // create it.
    VPaths::EnsureFolder(folder);
    return ZYInstanceLock{folder, wxString::Format("Zymora2-%s", wxGetUserId())};
}

bool IsAnotherInstanceRunning(wxSingleInstanceChecker& checker, const ZYInstanceLock& lock) {
    if (!checker.Create(lock.name, lock.folder))
        return false;
    return checker.IsAnotherRunning();
}

bool WaitForOtherInstanceToEnd(std::unique_ptr<wxSingleInstanceChecker>& checker, const ZYInstanceLock& lock,
                               long milliseconds) {
    constexpr long kLookMilliseconds = 50;
    const wxStopWatch waited;
    for (;;) {
        checker = std::make_unique<wxSingleInstanceChecker>();
        if (!IsAnotherInstanceRunning(*checker, lock))
            return true;
        // Tested after the look, so a limit of 0 still gives one look and no sleep. With 120 the
        // looks come at about 0, 50, 100 and 150 milliseconds, and the last one ends the wait.
        if (waited.Time() >= milliseconds)
            return false;
        wxMilliSleep(kLookMilliseconds);
    }
}

ZYHandOver WaitForEndingInstance(std::unique_ptr<wxSingleInstanceChecker>& checker, const ZYInstanceLock& lock,
                                 const std::function<ZYHandOver()>& handOver, long milliseconds) {
    for (;;) {
        const ZYHandOver answer = handOver();
        if (answer == ZYHandOver::Taken || answer == ZYHandOver::Later)
            return answer;
        const bool ending = answer == ZYHandOver::Ending;
        // A program that is not ending gets a single look, in case its lock has just gone. Only
        // one that says it is ending, and still holds the lock after the full wait, is asked
        // again.
        if (WaitForOtherInstanceToEnd(checker, lock, ending ? milliseconds : 0))
            return ZYHandOver::Ending;
        if (!ending)
            return ZYHandOver::NoAnswer;
    }
}
