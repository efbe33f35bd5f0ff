#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

class KDb;

// The add-ons of the update server: its list "/download/plugins.txt", one
// entry a line, "name|file|id", and the add-on files "/download/<file>",
// downloaded into the data folder's "Updates/".

// A file name taken from the list: letters, digits, ".", "_" and "-", not
// beginning with "." (nothing that reaches another folder or a hidden file).
bool IsPlainAddOnName(const wxString& name);

// Appends the list's entries to the three arrays: CR is ignored, an entry
// needs a name and a file, an id that is no number is 0, and a last line
// without LF counts only with all three fields. Entries whose file name is
// not plain are left out.
void ParseAddOnList(const wxString& text, wxArrayString& names, wxArrayString& files, std::vector<int>& ids);

// Fetches and parses the list; false when it brought no entry (not
// configured, a failed transfer, an empty list).
bool GetAddOnList(wxArrayString& names, wxArrayString& files, std::vector<int>& ids);

// Fetches one add-on file whole into "Updates/" (the complete reply renamed
// over an older copy) and names it in `path`. False, writing nothing, for a
// name that is not plain, a folder that cannot be made or a failed transfer.
bool DownloadAddOn(const wxString& file, wxString& path);

// Takes the records of a downloaded add-on file of "Updates/" into the
// top-level list of their table (`install`), or out of it again. Installing
// adds only records that match none of the list and never changes one the
// user has; uninstalling removes only records still equal to one of the
// add-on's. False, changing nothing, for a file elsewhere, one that does not
// load, a table the program keeps to itself or one without a list.
bool InstallAddOn(KDb* db, const wxString& path, int tableId, bool install);
