#pragma once

#include <wx/string.h>

// Failure reporting of the library. Every failed assertion and every error the
// user must see goes through one replaceable sink: the application installs the
// real message box, tests install a recording sink, and the default sink writes
// to the log so that headless tools never block.
class VErrorSink {
public:
    virtual ~VErrorSink() = default;
    // An error for the user: the full message (text, blank line, detail).
    virtual void ShowError(const wxString& message) = 0;
    // A failed assertion; by default shown like any other error.
    virtual void AssertFailed(const wxString& text) { ShowError(text); }
};

// Installs a sink (none restores the default) and answers the previous one.
// The caller keeps ownership.
VErrorSink* VSetErrorSink(VErrorSink* sink);
VErrorSink& VGetErrorSink();

// Reports a failed condition and returns; the caller goes on.
void VAssert(bool condition, const char* sourceFile, int line, const char* buildDate);

// Shows an error: the text, and when a detail is given an empty line and the detail.
void VLibError(const wxString& text, const wxString& detail = wxString());

// The assertion text, "Assertion Failed! - [File %s:%d compiled %s]" filled in.
wxString VAssertText(const char* sourceFile, int line, const char* buildDate);

#define VASSERT(cond) VAssert((cond), __FILE__, __LINE__, __DATE__)
