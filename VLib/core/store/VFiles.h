#pragma once

#include <wx/string.h>

// Copies every file below `source`, hidden ones included, to the same relative
// place below `target`, creating the subfolders it needs and replacing files of
// the same name. Both folders must exist. A folder inside the source that is the
// target itself is not copied into itself. Each file is written to a temporary
// file first and then renamed into place with the source's modification time,
// so a failed copy leaves the old target file as it was.
// Every problem is reported through VLibError in one message; the copy goes on
// with the other files and the answer is false.
bool VCopyFolder(const wxString& source, const wxString& target);
