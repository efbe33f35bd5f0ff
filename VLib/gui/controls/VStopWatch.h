#pragma once

#include <cstdint>

#include <wx/stattext.h>
#include <wx/stopwatch.h>

// MINIMAL STAND-IN for the stopwatch label, holding only what the value
// exchange uses; the themed controls replace it. It keeps the elapsed time
// (running or stopped), a total time in seconds and the id of the field that
// holds the total (0 when none).
class VStopWatch : public wxStaticText {
public:
    VStopWatch(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0);

    void Run();
    void Stop();
    bool IsRunning() const { return running_; }
    void SetElapsedMicroseconds(int64_t microseconds);
    int64_t GetElapsedMicroseconds() const;

    void SetTotalSeconds(int seconds) { totalSeconds_ = seconds; }
    int GetTotalSeconds() const { return totalSeconds_; }
    void SetTotalFieldId(int fieldId) { totalFieldId_ = fieldId; }
    int GetTotalFieldId() const { return totalFieldId_; }

private:
    wxStopWatch sinceRun_;
    bool running_ = false;
    int64_t before_ = 0;  // elapsed before the current run
    int totalSeconds_ = 0;
    int totalFieldId_ = 0;
};
