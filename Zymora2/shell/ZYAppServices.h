#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "Zymora2/shell/ZYInstanceChannel.h"

class VException;
class ZYFrame;
class wxSingleInstanceChecker;

// What the application object does around its windows, kept out of the
// program's own file so that the window tests reach it.

// A file to open once the main window exists (the command line's first
// argument); the main window takes it when it builds its client windows.
wxString& PendingOpenFile();

// The program's top-level windows: the main window first, then each pop-out
// window as it is made. A frame leaves the list in its destructor.
void AddFrame(ZYFrame* frame);
void RemoveFrame(ZYFrame* frame);
const std::vector<ZYFrame*>& GetFrames();
// After the Options dialog was confirmed: each frame takes the colour scheme
// again and lays itself out anew.
void RefreshAllFrames();

// Shows what went wrong: a fatal exception ends the program (false); any
// other, or an unknown one (null), lets the user continue (OK, true) or
// quit (Cancel, false).
bool ReportException(const VException* exception);

// Runs the step, reporting any exception; answers ReportException's answer,
// true when nothing was thrown.
bool RunReported(const std::function<void()>& step);

// An event's dispatch: an exception is reported, and when the user chose to
// quit, the top window is asked to close (its usual close, with its
// questions).
void DispatchReported(const std::function<void()>& dispatch);

// The start-up steps: their answer, or after an exception the user's
// answer, which keeps the program running only when the main window exists
// (a process without one would hold the single-instance lock unseen).
bool RunStartUp(const std::function<bool()>& steps);

// The exit steps: the document's shutdown (its tables, then the options),
// and when it threw, the options alone, each reported on its own.
void RunExitSteps(const std::function<void()>& shutdownDocument, const std::function<void()>& saveOptions);

// One running program per options folder (the user's, under HOME): its
// lock file lies there, and the hand-over socket is named after the folder
// (ZYInstanceSocketPath), so that a second start talks to the very program
// whose lock said that it runs. An empty folder is HOME.
struct ZYInstanceLock {
    wxString folder;
    wxString name;
};
// This user's: "Zymora2-<login>" in the options folder, which is made when missing.
ZYInstanceLock InstanceLock();
// Whether another process holds the lock, made by the checker; false when the
// lock cannot be made.
bool IsAnotherInstanceRunning(wxSingleInstanceChecker& checker, const ZYInstanceLock& lock);
// After a running program did not take a start's files, it may be ending (its
// window gone, its lock not yet): waits up to the time given for its lock to
// go, each look with a new checker. True, with the lock held by `checker`,
// when it went.
bool WaitForOtherInstanceToEnd(std::unique_ptr<wxSingleInstanceChecker>& checker, const ZYInstanceLock& lock,
                               long milliseconds);
// A second start: hands its files over through `handOver` (what the running
// program answered). A program that is ending lets go of its lock once its
// files are written, which takes as long as its tables need: the start waits
// for the lock while the program, asked again after each wait, still says
// that it is ending. One that did not answer may have let go of the lock
// just now, since it does so before it stops answering. Taken: the running
// program took the files; Later: it takes them once a window of its own is
// answered; Ending: the lock went and `checker` holds it;
// NoAnswer: it is held by a program that does not answer (another
// session's, or one starting).
ZYHandOver WaitForEndingInstance(std::unique_ptr<wxSingleInstanceChecker>& checker, const ZYInstanceLock& lock,
                                 const std::function<ZYHandOver()>& handOver, long milliseconds);
