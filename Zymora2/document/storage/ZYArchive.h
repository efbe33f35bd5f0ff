#pragma once

#include <vector>

#include <wx/string.h>

class KCommand;
class KData;
class KDb;
class VDocument;
class VDocumentView;

// The recipe archive: dated snapshots of recipes, each a file of its own in
// the data folder's "Archive/" subfolder, listed in the Archive table (9057),
// whose index "Archive.zymx" the archive keeps itself: an entry is appended
// as it is made, and the whole index is rewritten after entries are deleted.

enum ArchiveField : int {
    ARCHIVE_RECIPE_NAME = 9058,
    ARCHIVE_DATE = 9059,     // when the snapshot was taken
    ARCHIVE_FILE = 9060,     // the snapshot, relative to the data folder
    ARCHIVE_COMMENT = 9061,  // why it was taken (an ArchiveComment text)
    ARCHIVE_FOLDER = 9062,   // where the recipe was (GetFolderPath)
};

// Texts that say why a snapshot was taken.
enum ArchiveComment : int {
    ARCHIVE_COMMENT_EDIT = 9064,
    ARCHIVE_COMMENT_DELETE = 9065,
    ARCHIVE_COMMENT_ADD = 9066,
    ARCHIVE_COMMENT_NEW_RECIPE = 9070,
    ARCHIVE_COMMENT_PASTE = 9071,
    ARCHIVE_COMMENT_MOVE_OR_COPY = 9076,
    ARCHIVE_COMMENT_BREW_LOG = 9077,
    ARCHIVE_COMMENT_FIRST_RUN = 9079,
};

// The folder path of a recipe on a list of the recipe-sharing service.
constexpr int kArchiveCloudPathText = 9072;
inline const char* const kArchiveIndexFile = "Archive.zymx";
inline const char* const kArchiveFolder = "Archive/";

// Declares the Archive schema (the archive slot of SchemaDefiners).
void ArchiveDefineTable(KDb* db);

// save: rewrites the index from the list (through a temporary file). load:
// appends the index's entries to the list, then prunes it. An index broken
// part-way keeps the entries read whole; the broken file is kept as
// "Archive.zymx.bad", the index rewritten and the user told. False when the
// file is missing or could not be written.
bool ArchiveLoadSaveIndex(KData& archive, bool save);
// Deletes the entries older than option 9086 months of 30 days, with their
// snapshots, and rewrites the index once when any went; 0 or less keeps all.
void ArchivePrune(KData& archive);

// Takes a snapshot of the recipe and lists it with the comment and the folder
// path; the recipe is not changed. False, reported, when the snapshot could
// not be written (no entry is made for it then).
bool ArchiveRecipe(const KData& recipe, const wxString& comment, const wxString& folderPath);
// A snapshot file name nobody has taken: in "Archive/", else in the data
// folder itself when that subfolder cannot be made; never an existing file.
void ArchiveMakeFileName(wxString& fullPath, wxString& relativeName);
// Whether a stored snapshot name may be read or deleted: "Ar-...zymx", alone
// or after "Archive/", and nothing that leaves that folder.
bool IsSnapshotName(const wxString& relativeName);
// The recipe of the entry's snapshot, a new record in no list; 0 when it
// cannot be read.
int LoadArchivedRecipe(const KData& entry);
// Removes the entry from the Archive list, and its snapshot when its name is
// one (IsSnapshotName). The index is not rewritten here. False for a record
// that is not an entry of the Archive list.
bool ArchiveDeleteEntry(KDb* db, int entryId);
// Deletes the entries with their snapshots, then rewrites the index once; a
// failed write is reported.
void ArchiveDeleteEntries(KDb* db, const std::vector<int>& entryIds);
// Archives every recipe of the list and its folders (first-run comment), the
// folder path growing by each folder's name and "/".
void ArchiveFolder(const KData& list, const wxString& folderPath);

// At the first start with an empty archive (option 9080 still 0): sets the
// option, then archives every recipe of the recipes table from the path "/".
void ArchiveFirstRun(KDb* db);

// The folder path of a list among the recipes: "/" for the recipes table
// itself, "/A/B/" for folder B inside folder A, text 9072 for a list of the
// sharing service. A table view opened with a location shows its own list as
// the top, after the location and "://".
wxString GetFolderPath(VDocument* document, VDocumentView* view, const KData& list);
// Looks for `target` in `list` and its folders; when found, `path` gets the
// names of the folders on the way, each followed by "/" (none for the list
// at the top). Not found: false and `path` unchanged.
bool FindFolderPath(const KData& list, int targetId, wxString& path, bool atTop);

// Empties `out`, then appends the linked local recipe of every record of the
// sharing service's list, in order.
void CollectLinkedRecipes(const KData& cloudRecords, KData& out);

// Shows the entry's snapshot: a copy of the command opening a report view of
// it goes to the document's command router; a snapshot that cannot be read
// gets message 9063. True when the router took the copy.
bool OpenArchivedRecipe(VDocument* document, const KCommand& command, int entryId);
