#include "VLib/core/services/VError.h"

#include <wx/log.h>

namespace {

class LogSink : public VErrorSink {
public:
    void ShowError(const wxString& message) override { wxLogMessage("%s", message); }
};

LogSink defaultSink;
VErrorSink* currentSink = nullptr;

}  // namespace

VErrorSink* VSetErrorSink(VErrorSink* sink) {
    VErrorSink* previous = currentSink;
    currentSink = sink;
    return previous;
}

VErrorSink& VGetErrorSink() { return currentSink ? *currentSink : defaultSink; }

wxString VAssertText(const char* sourceFile, int line, const char* buildDate) {
    return wxString::Format("Assertion Failed! - [File %s:%d compiled %s]", sourceFile, line, buildDate);
}

void VAssert(bool condition, const char* sourceFile, int line, const char* buildDate) {
    if (condition)
        return;
    const wxString text = VAssertText(sourceFile, line, buildDate);
    wxLogDebug("%s", text);
    VGetErrorSink().AssertFailed(text);
}

void VLibError(const wxString& text, const wxString& detail) {
    wxString message = text;
    if (!detail.empty())
        message << "\n\n" << detail;
    wxLogDebug("%s", message);
    VGetErrorSink().ShowError(message);
}
