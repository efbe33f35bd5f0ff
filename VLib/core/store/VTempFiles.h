#pragma once

#include <wx/string.h>

// Temporary files of reports and printed lists. Each is created new and
// empty, readable by its user alone, never through a link and never over a
// file that exists: a taken name is passed over for another number.
namespace VTempFiles {

// Creates `folder` + `prefix` + a number + `extension` (a "/" is put after
// the folder when it ends in neither "/" nor "\"). True with the new file's
// path; false when no name could be created, with the reason in `error`.
bool CreateExclusive(const wxString& folder, const wxString& prefix, const wxString& extension, wxString& path,
                     wxString& error);

// Removes the file when it is there; the path is emptied.
void Discard(wxString& path);

}  // namespace VTempFiles
