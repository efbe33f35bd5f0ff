#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <wx/string.h>

class KStream;

// The file-system steps of replacing files without losing them: what a path
// holds, forcing written bytes to the disk, and atomic renames. Every answer
// of false leaves the file system as it was, and LastFailure tells why.
namespace VSafeFiles {

struct FileInfo {
    bool exists = false;     // any file-system object
    bool isFile = false;     // a regular file (links followed)
    int64_t modifiedMs = 0;  // modification time, milliseconds since 1970
    int64_t size = -1;
};

FileInfo Inspect(const wxString& path);

// Why the last step of this thread that answered false failed.
struct Failure {
    wxString path;    // what the step worked on
    wxString reason;  // the system's text for the error
    wxString Text() const { return path + ": " + reason; }
};
const Failure& LastFailure();

// Tells the user that the file could not be saved; the detail is the failure
// (LastFailure unless given).
void ReportFailedSave(const wxString& file, const Failure& failure = LastFailure());

// Test seam: before each step that changes the disk (opening a file for
// writing, syncing, renaming, linking) the injector gets the step's path; an
// answer other than 0 fails the step with that error number. An empty
// function removes it.
using FaultInjector = std::function<int(const wxString& path)>;
void SetFaultInjector(FaultInjector injector);

// Forces the file's written bytes to the disk.
bool SyncFile(const wxString& path);
// Forces the folder's entries (renames, new names) to the disk. Best effort:
// some file systems cannot sync a folder, and nothing is lost by that.
void SyncFolderOf(const wxString& path);

// Atomically replaces `to` by `from`; both must be on one file system.
bool Rename(const wxString& from, const wxString& to);
// True also when there was nothing to remove.
bool Remove(const wxString& path);

// A second name for the file. Where the file system has no hard links (or the
// names lie on different file systems) `to` becomes a synced copy with the
// same modification time. Whatever was called `to` before is replaced.
bool LinkOrCopy(const wxString& from, const wxString& to);

// Replaces the file's whole content by the bytes: written to a new file beside
// it with the permission bits `mode` (kDefaultMode: those the umask leaves),
// synced, then renamed over it. On failure the old file stays as it was.
bool WriteWholeFile(const wxString& path, const std::string& bytes, int mode);

// Permission bits a new file takes from the process (its umask).
constexpr int kDefaultMode = -1;

// Whether the file may be replaced, and the permission bits its replacement
// keeps (kDefaultMode when there is no file yet). A file this process may not
// write, or something that is no file, is refused: false, and LastFailure
// tells why.
bool Replaceable(const wxString& path, int& mode);

// Creates the file, empty, with exactly the permission bits `mode`; a writer
// that opens it afterwards keeps them. Nothing is created for kDefaultMode.
bool CreateWithMode(const wxString& path, int mode);

// A new file written through a stream of the type (KS_XML, KS_TEXT...):
// created with the permission bits `mode`, filled by `write`, closed and
// synced. On failure it is removed.
using StreamWriter = std::function<bool(KStream& stream)>;
bool WriteThroughStream(const wxString& path, int streamType, const StreamWriter& write, int mode = kDefaultMode);
// Replaces the file, when Replaceable, by one written as above under a
// temporary name beside it with the file's permission bits, then renamed over
// it; the folder is synced. On failure the old file stays as it was and the
// temporary file is gone.
bool ReplaceThroughStream(const wxString& path, int streamType, const StreamWriter& write);
// The same for a file often saved as it was: the bytes are made in memory
// first, and a file that already holds exactly them is left untouched (no
// write, no sync, its time and inode kept).
bool ReplaceThroughStreamWhenChanged(const wxString& path, int streamType, const StreamWriter& write);

// Whether the file holds exactly these bytes.
bool Holds(const wxString& path, const std::string& bytes);

// The name of a temporary file for `name`: "T-", a random number, the name.
wxString TemporaryName(const wxString& name);
// Removes the folder's temporary files left by saves of base + extension that
// did not end: the names "T-" + digits + base + (digits) + extension.
void RemoveStaleTemporaries(const wxString& folder, const wxString& base, const wxString& extension);

// Renames the file to the first free name of path + ".bad", ".bad2", ...,
// never replacing one. False, with the file where it was, when that fails.
bool KeepAside(const wxString& path, wxString& keptAs);

}  // namespace VSafeFiles
