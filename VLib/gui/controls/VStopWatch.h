#pragma once

#include <wx/stopwatch.h>
#include <wx/timer.h>

#include "VLib/gui/controls/VStaticText.h"

// The brew-day timer: a large label of the elapsed time of a stopwatch,
// refreshed every 100 ms, with an optional second label of the time left
// of a total. The application starts, pauses and sets the watch (m_watch,
// m_running) and points it at its labels and fields; the value exchange
// stores the elapsed whole seconds and reads the total from m_total_field.
class VStopWatch : public VStaticText {
public:
    static constexpr int kTimerId = 1827;
    static constexpr int kTickMs = 100;

    // For creation by class name: no parent, and the timer does not run.
    VStopWatch();
    // "00:00:00" in twice the inherited font until the first tick; the watch
    // stands paused at 0 and the timer runs.
    VStopWatch(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0);
    ~VStopWatch() override;

    // "  m:ss  " below an hour, "  h:mm:ss  " from an hour, "   0:00  " for
    // no time or less.
    static wxString FormatTime(long seconds);

    // The whole seconds the watch has run.
    long GetElapsedSeconds() const;

    // Shows the time left of m_total in m_remaining_label, when there is one
    // and its text changes.
    void UpdateRemaining();

    // What one timer tick does at `elapsedSeconds`: a changed text is shown
    // and the parent's update pass runs with this control's id (see
    // VThemedWindow); then the remaining time follows.
    void Tick(long elapsedSeconds);

    wxTimer m_timer;
    wxStopWatch m_watch;
    bool m_running = false;
    wxString m_text;
    long m_total = 0;
    wxWindow* m_remaining_label = nullptr;
    int m_total_field = 0;

private:
    void ShowRemaining(long elapsedSeconds);
    void OnTimer(wxTimerEvent& event);

    wxDECLARE_DYNAMIC_CLASS(VStopWatch);
    wxDECLARE_EVENT_TABLE();
};
