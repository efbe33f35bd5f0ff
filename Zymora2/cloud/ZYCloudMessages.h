#pragma once

#include <wx/string.h>

// What the user reads when a request of the sharing service fails: the
// program's own words for the cause; the technical text goes to the debug
// log only.

// A transfer that failed with this libcurl result.
wxString CloudTransferFailureText(int transferCode);
// A reply whose status line was no success: at most the first line of what
// the service said, markup stripped.
wxString CloudRefusalText(const wxString& reply);
