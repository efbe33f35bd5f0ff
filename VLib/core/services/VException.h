#pragma once

#include <wx/string.h>

// The exception the library throws when it cannot go on (broken data while
// reading a file). Code 1 is fatal; any other code lets the user continue.
class VException {
public:
    VException(const wxString& sourceFile, int line, const wxString& buildDate, int code, const wxString& message,
               const wxString& detail = wxString());

    int code;
    wxString message;
    wxString detail;
    wxString sourceFile;
    int line;
    wxString buildDate;
};

// Throws a VException with these values when the condition is false.
void VThrowIf(bool condition, int code, const wxString& message, const wxString& detail, const char* sourceFile,
              int line, const char* buildDate);

// The code and message of every structure error in outside data.
constexpr int VEXC_FATAL = 1;
inline const wxString VEXC_DATA_MESSAGE = "ASSERT_E";

// Throws the data error when the condition is false.
// The condition is tested first: readers check every element, and a call per
// check would cost more than the check.
#define VCHECK_DATA(cond)                                                                             \
    do {                                                                                              \
        if (!(cond))                                                                                  \
            VThrowIf(false, VEXC_FATAL, VEXC_DATA_MESSAGE, wxString(), __FILE__, __LINE__, __DATE__); \
    } while (false)

// Damage the user must be told about: reports the text (with the file as
// detail) through the error sink, then throws the data error, whose detail is
// the text.
[[noreturn]] void VThrowReportedDataError(const wxString& text, const wxString& file, const char* sourceFile, int line,
                                          const char* buildDate);

#define VREPORT_DATA_ERROR(text, file) VThrowReportedDataError((text), (file), __FILE__, __LINE__, __DATE__)
