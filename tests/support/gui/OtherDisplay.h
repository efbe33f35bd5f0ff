#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Another display beside the test's, with its window manager, as
// own-display.sh gives a test case: a brewer's second screen session, for a
// program the test starts there (ZyOtherProgram sees the windows on the
// display its environment names). The test's X authority file admits it.
class ZyOtherDisplay {
public:
    // Starts it and waits until its window manager runs.
    ZyOtherDisplay();
    // Ends the display, its window manager and whatever still runs there.
    ~ZyOtherDisplay();
    ZyOtherDisplay(const ZyOtherDisplay&) = delete;
    ZyOtherDisplay& operator=(const ZyOtherDisplay&) = delete;

    bool Started() const { return !name_.empty(); }
    // Its DISPLAY, e.g. ":7".
    const std::string& Name() const { return name_; }

private:
    pid_t group_ = -1;
    std::string name_;
};

// The environment with DISPLAY naming the other display.
std::vector<std::string> ZyOnDisplay(std::vector<std::string> environment, const ZyOtherDisplay& display);
