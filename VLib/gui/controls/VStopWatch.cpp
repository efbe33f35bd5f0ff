/*
 * Shows a stopwatch by polling it: each timer tick reads the elapsed whole seconds, shows them
 * when their text differs from the last one, and then brings the remaining-time label up to date.
 * The timer ticks whether or not the watch runs, so a paused watch just yields the same text
 * again.
 */
#include "VLib/gui/controls/VStopWatch.h"

#include "VLib/gui/theme/VThemedWindow.h"

namespace {

const char* const kStartText = "00:00:00";
constexpr long kMicrosecondsPerSecond = 1000000;

// A label's new text, repainted without erasing; nothing when it shows it already.
void ShowText(wxWindow* label, const wxString& text) {
    if (label->GetLabel() == text)
        return;
    label->SetLabel(text);
    label->Refresh(false);
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(VStopWatch, wxGenericStaticText);

wxBEGIN_EVENT_TABLE(VStopWatch, VStaticText) EVT_TIMER(VStopWatch::kTimerId, VStopWatch::OnTimer) wxEND_EVENT_TABLE()

    VStopWatch::VStopWatch()
    : m_timer(this, kTimerId), m_text(kStartText) {
    m_watch.Pause();
}

VStopWatch::VStopWatch(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : VStaticText(parent, id, kStartText, pos, size, style, "KStaticText"),
      m_timer(this, kTimerId),
      m_text(kStartText) {
    SetFont(GetFont().Scaled(2.0f));
    m_watch.Start(0);
    UpdateRemaining();
    m_watch.Pause();
    m_timer.Start(kTickMs);
}

VStopWatch::~VStopWatch() { m_timer.Stop(); }

wxString VStopWatch::FormatTime(long seconds) {
    if (seconds <= 0)
        return "   0:00  ";
    // 3599 seconds read 59:59 and 3725 read 1:02:05, with the padding spaces as part of the text.
    if (seconds < 3600)
        return wxString::Format("  %ld:%02ld  ", seconds / 60, seconds % 60);
    return wxString::Format("  %ld:%02ld:%02ld  ", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
}

long VStopWatch::GetElapsedSeconds() const {
    return static_cast<long>(m_watch.TimeInMicro().GetValue() / kMicrosecondsPerSecond);
}

void VStopWatch::UpdateRemaining() { ShowRemaining(GetElapsedSeconds()); }

void VStopWatch::ShowRemaining(long elapsedSeconds) {
    // With a total of 600 and 630 elapsed the difference is -30, which FormatTime shows as 0:00.
    if (m_remaining_label)
        ShowText(m_remaining_label, FormatTime(m_total - elapsedSeconds));
}

void VStopWatch::Tick(long elapsedSeconds) {
    const wxString text = FormatTime(elapsedSeconds);
    // Ticks come far more often than the seconds change, so this test holds the parent's update
    // pass to about one run a second.
    if (text != m_text) {
        m_text = text;
        SetLabel(text);
        Refresh(false);
        // Computed fields and hooks of the form follow the clock.
        if (auto* themed = dynamic_cast<VThemedWindow*>(GetParent()))
            themed->RunUpdatePass(GetId());
    }
    ShowRemaining(elapsedSeconds);
}

void VStopWatch::OnTimer(wxTimerEvent&) {
    // The timer stands still during the work, so a slow update pass delays the next tick instead
    // of having one fall due meanwhile.
    m_timer.Stop();
    Tick(GetElapsedSeconds());
    m_timer.Start(kTickMs);
}
