#pragma once

#include <vector>

#include <sys/types.h>

// The web engine's content processes that this program started, stopped
// while it lives or until Resume: a page a web view is asked for meanwhile
// neither loads nor draws, however long the test takes, so a test can act
// in the moment between asking and loading that a busy machine opens.
class ZyPausedWebEngine {
public:
    ZyPausedWebEngine();
    ~ZyPausedWebEngine();
    ZyPausedWebEngine(const ZyPausedWebEngine&) = delete;
    ZyPausedWebEngine& operator=(const ZyPausedWebEngine&) = delete;

    // Whether any process was stopped (none: no web view had one yet).
    bool Paused() const { return !stopped_.empty(); }
    // Lets them run again; later calls do nothing.
    void Resume();

private:
    std::vector<pid_t> stopped_;
};
