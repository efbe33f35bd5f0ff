/*
 * Installs itself as the error sink for its lifetime and gathers error texts in order.
 */
#include "VLib/core/services/VErrorCollector.h"

#include "VLib/core/services/VProgress.h"

// The current sink is read before this one is installed; otherwise previous_ would refer to the
// collector itself.
VErrorCollector::VErrorCollector() : previous_(VGetErrorSink()), installedBefore_(VSetErrorSink(this)) {}

VErrorCollector::~VErrorCollector() { VSetErrorSink(installedBefore_); }

wxString VErrorCollector::Text() const {
    wxString text;
    for (const wxString& error : errors_) {
        if (!text.empty())
            text << "\n\n";
        text << error;
    }
    return text;
}

std::unique_ptr<VProgress> VErrorCollector::StartProgress(const VProgressPrompt& prompt) {
    return previous_.StartProgress(prompt);
}
