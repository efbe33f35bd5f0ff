#pragma once

#include <functional>

#include <wx/string.h>

// The library's debug log. Lines go to one writer, the debug log window while
// it is open; with no writer, logging costs nothing and writes nothing.

using VDebugLogWriter = std::function<void(const wxString& line)>;

// The window installs its writer when it opens and clears it (an empty
// function) when it is destroyed.
void VSetDebugLogWriter(VDebugLogWriter writer);
bool VHasDebugLogWriter();
void VWriteDebugLine(const wxString& line);

// Formats a line with printf-style placeholders and hands it to the writer.
template <typename... Values>
void VDebugLog(const wxString& format, const Values&... values) {
    if (VHasDebugLogWriter())
        VWriteDebugLine(wxString::Format(format, values...));
}
