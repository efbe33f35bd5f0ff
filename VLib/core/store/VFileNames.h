#pragma once

#include <wx/string.h>

// A file name made from a record's name, as a save chooser proposes it: each
// character a file name cannot hold here or on a shared drive (the path
// separators, : * ? " < > |, control characters) becomes "_", and the rest of
// the name is kept. A name that is blank, "." or ".." gives `fallback`.
wxString VFileNameFromTitle(const wxString& title, const wxString& fallback);
