#include "VLib/gui/controls/VStopWatch.h"

VStopWatch::VStopWatch(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxStaticText(parent, id, wxString(), pos, size, style) {}

void VStopWatch::Run() {
    if (running_)
        return;
    sinceRun_.Start();
    running_ = true;
}

void VStopWatch::Stop() {
    before_ = GetElapsedMicroseconds();
    running_ = false;
}

void VStopWatch::SetElapsedMicroseconds(int64_t microseconds) {
    before_ = microseconds;
    sinceRun_.Start();
}

int64_t VStopWatch::GetElapsedMicroseconds() const {
    return running_ ? before_ + sinceRun_.TimeInMicro().GetValue() : before_;
}
