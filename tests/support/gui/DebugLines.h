/*
 * Gathers debug-level messages by standing in as the active log target, and puts the former target
 * back at its end, so nested collectors must end in reverse order.
 */
#pragma once

#include <vector>

#include <wx/log.h>

// Collects the toolkit's debug log lines while it lives.
class DebugLines : public wxLog {
public:
    DebugLines() : previous_(wxLog::SetActiveTarget(this)) {}
    ~DebugLines() override { wxLog::SetActiveTarget(previous_); }
    DebugLines(const DebugLines&) = delete;
    DebugLines& operator=(const DebugLines&) = delete;

    std::vector<wxString> lines;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override {
        // Messages of other levels are dropped, not passed on.
        if (level == wxLOG_Debug)
            lines.push_back(message);
    }

private:
    wxLog* previous_;
};
