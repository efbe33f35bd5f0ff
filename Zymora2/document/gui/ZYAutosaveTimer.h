#pragma once

#include <wx/timer.h>

class ZYDocument;

// The timer that drives autosave: it fires every option-8216 minutes while
// option 8215 is on, and each firing runs one autosave step of the document
// as a timed background step (no modal box opens inside it; what it reports
// is summed up afterwards). It is stopped while the step runs, so the next
// firing comes one whole interval after a save ends. While it lives it is the
// document's save-timer reset.
class ZYAutosaveTimer : public wxTimer {
public:
    explicit ZYAutosaveTimer(ZYDocument& document);
    ~ZYAutosaveTimer() override;
    ZYAutosaveTimer(const ZYAutosaveTimer&) = delete;
    ZYAutosaveTimer& operator=(const ZYAutosaveTimer&) = delete;

    // Stops the timer and starts it again with the interval the options give
    // now; stopped while autosave is off or the interval is not above 0.
    void Restart();
    void Notify() override;

private:
    ZYDocument& document_;
    bool saving_ = false;
};
