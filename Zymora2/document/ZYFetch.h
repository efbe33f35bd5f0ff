#pragma once

#include <wx/string.h>

// A synchronous transfer on the calling thread, for the add-on list and the
// add-on files: a GET, or a POST of the body, through the proxy of the
// options read anew. Text mode: the reply as UTF-8 text into `out`. File
// mode: the reply file's path into `out`, the caller then owning the file;
// after a failure there is none and `out` is empty. The libcurl result, 0 on
// success.
int ZYFetch(const wxString& url, const wxString& body, wxString& out, bool fileMode);
