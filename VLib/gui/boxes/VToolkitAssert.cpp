#include "VLib/gui/boxes/VToolkitAssert.h"

#include <wx/debug.h>
#include <wx/log.h>
#include <wx/thread.h>

#include "VLib/core/services/VError.h"

namespace {

wxString ToolkitAssertionText(const wxString& file, int line, const wxString& function, const wxString& condition,
                              const wxString& message) {
    return wxString::Format("Toolkit assertion \"%s\" failed in %s() - [File %s:%d] %s", condition, function, file,
                            line, message);
}

}  // namespace

#if wxDEBUG_LEVEL

namespace {

// Set while VSignalToolkitAssertion raises its own assertion on this thread.
thread_local bool signallingReportedAssertion = false;

// wxWidgets 3.2 checks, after an event went through a handler's bindings,
// that the unbound entries it saw were pruned there; when a handler of that
// event processed another event on the same object, the inner call already
// pruned them and the check fails though nothing is wrong. Later versions
// dropped it.
bool IsFalseToolkitAssertion(const wxString& function, const wxString& condition) {
    return function == "SearchDynamicEventTable" && condition == "nNew != dynamicEvents.size()";
}

void HandleToolkitAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                            const wxString& message) {
    if (signallingReportedAssertion)
        return;
    const wxString text = ToolkitAssertionText(file, line, function, condition, message);
    wxLogDebug("%s", text);
    if (wxIsMainThread() && !IsFalseToolkitAssertion(function, condition))
        VGetErrorSink().AssertFailed(text);
}

}  // namespace

void VSignalToolkitAssertion(const wxString& text) {
    signallingReportedAssertion = true;
    wxASSERT_MSG(false, text);
    signallingReportedAssertion = false;
}

void VToolkitAssertion(const char* source, int line, const char* function, const char* condition, const char* message) {
    wxOnAssert(source, line, function, condition, message);
}

void VRouteToolkitAssertions() { wxSetAssertHandler(HandleToolkitAssertion); }

#else

void VSignalToolkitAssertion(const wxString&) {}

// Without the toolkit's assertions the report goes to the sink directly.
void VToolkitAssertion(const char* source, int line, const char* function, const char* condition, const char* message) {
    VGetErrorSink().AssertFailed(ToolkitAssertionText(source, line, function, condition, message));
}

void VRouteToolkitAssertions() {}

#endif
