#pragma once

#include <wx/string.h>

// The last step of a failed VAssert: a toolkit assertion whose condition is
// the constant false, carrying the text that was already reported, so that
// the toolkit's assertion handler (or a debugger) sees it too.
void VSignalToolkitAssertion(const wxString& text);

// A toolkit assertion report of the library's own: the failed condition of
// a function in a named source (such as "VLib/VButton") with its message. It
// reaches the error sink like the toolkit's own assertions.
void VToolkitAssertion(const char* source, int line, const char* function, const char* condition, const char* message);

// Installs the program's toolkit assertion handler in place of the toolkit's
// own, which would open a blocking dialog of its own. The toolkit's own failed
// assertions are reported through the error sink like VAssert's (only logged
// when they happen off the main thread); the signal of
// VSignalToolkitAssertion, already reported, ends there.
void VRouteToolkitAssertions();
