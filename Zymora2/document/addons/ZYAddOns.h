#pragma once

#include <cstdint>

#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

class KDb;

// The add-ons of the update server: its list "/download/plugins.txt", one
// entry a line, "name|file|id", and the add-on files "/download/<file>",
// downloaded into the data folder's "Updates/".

// The data folder's "Updates/", where add-on files are kept.
wxString ZYAddOnFolder();

// The longest add-on file name the "Plugin" table holds whole.
constexpr size_t kMaxAddOnFileChars = 59;

// A file name taken from the list: letters, digits, ".", "_" and "-", not
// beginning with "." (nothing that reaches another folder or a hidden file).
bool IsPlainAddOnName(const wxString& name);

// Appends the list's entries to the three arrays: CR is ignored, an entry
// needs a name and a file, an id that is no number is 0, and a last line
// without LF counts only with all three fields. Entries whose file name is
// not plain, or longer than kMaxAddOnFileChars, are left out; names are cut
// to one line of at most 200 characters.
void ParseAddOnList(const wxString& text, wxArrayString& names, wxArrayString& files, std::vector<int>& ids);

// Fetches and parses the list; false when it brought no entry (not
// configured, a failed transfer, an empty list).
bool GetAddOnList(wxArrayString& names, wxArrayString& files, std::vector<int>& ids);

// The largest add-on file taken: a download stops there.
constexpr int64_t kMaxAddOnBytes = 16 * 1024 * 1024;

// Fetches one add-on file whole into "Updates/" (the complete reply renamed
// over an older copy) and names it in `path`. False, writing nothing, for a
// name that is not plain, a folder that cannot be made, a failed transfer or
// a download that cannot be put in its place; `failure` then says what
// happened in the user's words (empty: nothing more to say than that the
// download failed).
bool DownloadAddOn(const wxString& file, wxString& path, wxString& failure);

// The most records one add-on may bring.
constexpr int kMaxAddOnRecords = 100000;

// What an install recorded for the add-on's removal, and why a file was refused.
struct ZYAddOnChange {
    // The add-on's records the install added: their places among the file's
    // records in file order, folders' records included, one number a line.
    wxString added;
    // Told to the user instead of the general failure; empty for a failure
    // the caller reports its own way.
    wxString refusal;
};

// Takes the records of a downloaded add-on file of "Updates/" into the
// top-level list of their table, into folders of the same titles: only
// records that match none there, never changing one the user has. The
// records added are named in `change.added`. False, changing nothing, for a
// file elsewhere, one that does not load, a table the program keeps to
// itself or one without a list, a file holding an item of another table at
// any depth, or more than kMaxAddOnRecords records.
bool InstallAddOn(KDb* db, const wxString& path, int tableId, ZYAddOnChange& change);

// Takes out again the records an install of the file added (`added`), each
// only while it is still equal to the add-on's; folders this empties go too.
// A user's record equal to an add-on record was never added, so it stays.
bool UninstallAddOn(KDb* db, const wxString& path, int tableId, const wxString& added);
