#pragma once

#include <vector>

#include <wx/string.h>

// While a test runs, every failed assertion and every error box goes to a
// recording sink. A report that no ExpectReports guard is waiting for fails
// the running test at once, naming the report.
class ExpectReports {
public:
    ExpectReports();
    ~ExpectReports();
    ExpectReports(const ExpectReports&) = delete;
    ExpectReports& operator=(const ExpectReports&) = delete;

    int Asserts() const { return static_cast<int>(asserts_.size()); }
    int Errors() const { return static_cast<int>(errors_.size()); }
    const std::vector<wxString>& AssertTexts() const { return asserts_; }
    const std::vector<wxString>& ErrorTexts() const { return errors_; }

private:
    friend class RecordingSink;
    ExpectReports* outer_;
    std::vector<wxString> asserts_;
    std::vector<wxString> errors_;
};

// Installs the recording sink; called once by each test main.
void InstallRecordingSink();
