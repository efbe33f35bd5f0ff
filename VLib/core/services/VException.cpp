/*
 * Builds the exception carrying a code, texts and source position, and throws it either on a
 * condition or after reporting an error.
 */
#include "VLib/core/services/VException.h"

#include "VLib/core/services/VError.h"

VException::VException(const wxString& sourceFile_, int line_, const wxString& buildDate_, int code_,
                       const wxString& message_, const wxString& detail_)
    : code(code_), message(message_), detail(detail_), sourceFile(sourceFile_), line(line_), buildDate(buildDate_) {}

void VThrowIf(bool condition, int code, const wxString& message, const wxString& detail, const char* sourceFile,
              int line, const char* buildDate) {
    if (!condition)
        throw VException(sourceFile, line, buildDate, code, message, detail);
}

void VThrowReportedDataError(const wxString& text, const wxString& file, const char* sourceFile, int line,
                             const char* buildDate) {
    // The user sees the text with the file as detail before the throw; the exception then carries
    // the text as its own detail.
    VLibError(text, file);
    throw VException(sourceFile, line, buildDate, VEXC_FATAL, VEXC_DATA_MESSAGE, text);
}
