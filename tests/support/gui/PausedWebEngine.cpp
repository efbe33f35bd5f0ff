/*
 * Freezes the web engine's processes with SIGSTOP and remembers those the signal reached, so that
 * Resume wakes just these with SIGCONT.
 */
#include "support/gui/PausedWebEngine.h"

#include <csignal>

#include "support/gui/WebEngineProcesses.h"

ZyPausedWebEngine::ZyPausedWebEngine() {
    for (const pid_t pid : ZyWebEngineProcesses())
        if (kill(pid, SIGSTOP) == 0)
            stopped_.push_back(pid);
}

ZyPausedWebEngine::~ZyPausedWebEngine() { Resume(); }

void ZyPausedWebEngine::Resume() {
    for (const pid_t pid : stopped_)
        kill(pid, SIGCONT);
    stopped_.clear();
}
