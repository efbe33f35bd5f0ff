#include "support/RecordingErrorSink.h"

#include <gtest/gtest.h>

#include "VLib/core/services/VError.h"

namespace {
ExpectReports* activeGuard = nullptr;
}  // namespace

class RecordingSink : public VErrorSink {
public:
    void ShowError(const wxString& message) override {
        if (activeGuard)
            activeGuard->errors_.push_back(message);
        else
            ADD_FAILURE() << "unexpected error report: " << message.ToStdString();
    }
    void AssertFailed(const wxString& text) override {
        if (activeGuard)
            activeGuard->asserts_.push_back(text);
        else
            ADD_FAILURE() << "unexpected assertion: " << text.ToStdString();
    }
};

ExpectReports::ExpectReports() : outer_(activeGuard) { activeGuard = this; }

ExpectReports::~ExpectReports() { activeGuard = outer_; }

void InstallRecordingSink() {
    static RecordingSink sink;
    VSetErrorSink(&sink);
}
