#pragma once

#include <cstdint>
#include <string>

#include <wx/string.h>

// The file-system steps of replacing files without losing them: what a path
// holds, forcing written bytes to the disk, and atomic renames. Every answer
// of false leaves the file system as it was.
namespace VSafeFiles {

struct FileInfo {
    bool exists = false;     // any file-system object
    bool isFile = false;     // a regular file (links followed)
    int64_t modifiedMs = 0;  // modification time, milliseconds since 1970
    int64_t size = -1;
};

FileInfo Inspect(const wxString& path);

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
// it with the permission bits `mode`, synced, then renamed over it. On failure
// the old file stays as it was.
bool WriteWholeFile(const wxString& path, const std::string& bytes, int mode);

}  // namespace VSafeFiles
