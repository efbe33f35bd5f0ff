/*
 * Saves files by writing a temporary one in the same folder, syncing it and renaming it over the
 * target, so a reader finds either the old or the new content. ReplaceThroughStream chains the
 * steps: Replaceable yields the mode, WriteThroughStream fills and syncs the temporary file,
 * Rename swaps it in and SyncFolderOf makes the swap durable. WriteWholeFile does the same for
 * bytes at hand. Failing steps leave their reason in a per-thread record, which cleanup must not
 * overwrite. The fault injector is shared by all threads and has no lock, so it should be set
 * while no save is running.
 */
#include "VLib/core/store/VSafeFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/stream.h>

#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VClock.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/xml/KStream.h"

namespace VSafeFiles {

namespace {

// One record per thread, so a save on a worker cannot replace the reason another thread is about
// to read.
thread_local Failure lastFailure;
FaultInjector faultInjector;

std::string Native(const wxString& path) { return std::string(path.fn_str()); }

// 0666 less the process's umask. Read from /proc: umask() itself sets it,
// and the save worker creates files meanwhile.
mode_t NewFileMode() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // A line "Umask: 0022" is read as octal after its six-character label, giving 0666 & ~0022 =
    // 0644. The same value is the fallback when no such line is found.
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return 0666 & ~static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    return 0644;
}

// Records the failure and answers false; errno keeps the error.
bool Fail(const wxString& path, int error) {
    lastFailure.path = path;
    // The reentrant form: saves also run on a worker thread.
    char text[256];
    // This form of strerror_r returns the text's address, which need not be `text`, so the
    // returned pointer is what gets converted.
    lastFailure.reason = wxString(strerror_r(error, text, sizeof text), wxConvLocal);
    // Set last, because building the texts above may change errno.
    errno = error;
    return false;
}

bool FailBecause(const wxString& path, const wxString& reason) {
    lastFailure.path = path;
    lastFailure.reason = reason;
    return false;
}

// Cleans up after a failed step without hiding why it failed; answers false.
bool RemoveKeepingFailure(const wxString& path) {
    // Remove records its own failure when it fails, so the earlier one is copied first and put
    // back afterwards.
    const Failure failure = lastFailure;
    Remove(path);
    lastFailure = failure;
    return false;
}

// The error number the injector chose for this step; 0 to go on.
int InjectedFault(const wxString& path) { return faultInjector ? faultInjector(path) : 0; }

// fsync works on the file, not on one descriptor, so a fresh descriptor also flushes bytes written
// through one that is already closed.
bool SyncDescriptorOf(const std::string& path, int flags) {
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    // close may change errno, so the error of fsync is kept and restored when fsync was the step
    // that failed.
    const int error = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!synced)
        errno = error;
    return synced && closed;
}

// The errors of link(2) that mean "no hard link here", not "something is wrong".
bool LinksUnsupported(int error) {
    return error == EXDEV || error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK;
}

bool CopyWithTime(const std::string& from, const std::string& to) {
    struct stat source {};
    if (::stat(from.c_str(), &source) != 0)
        return false;
    std::error_code error;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        // LinkOrCopy reads errno after a failure, so the library's error code is carried over to
        // it.
        errno = error.value();
        return false;
    }
    // The times are set before the sync, so that they reach the disk together with the content.
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    return ::utimensat(AT_FDCWD, to.c_str(), times, 0) == 0 && SyncDescriptorOf(to, O_RDONLY);
}

// "T-", at least one digit, the base, digits (a generation), the extension.
bool IsTemporaryOf(const wxString& name, const wxString& base, const wxString& extension) {
    if (!name.StartsWith("T-") || !name.EndsWith(extension))
        return false;
    const wxString middle = name.Mid(2, name.length() - 2 - extension.length());
    auto allDigits = [](const wxString& text) {
        for (const wxUniChar c : text)
            if (c < '0' || c > '9')
                return false;
        return true;
    };
    // The base may itself start with digits, so each split is tried. For "T-12342024.xml" with
    // base "2024" the middle is "12342024"; the splits after 1, 2 and 3 digits fail, and the one
    // after 4 leaves "2024", a match.
    for (size_t digits = 1; digits < middle.length() && allDigits(middle.Left(digits)); ++digits) {
        const wxString rest = middle.Mid(digits);
        if (rest.StartsWith(base) && allDigits(rest.Mid(base.length())))
            return true;
    }
    return false;
}

}  // namespace

FileInfo Inspect(const wxString& path) {
    FileInfo info;
    struct stat status {};
    // Any failure of stat, not just a missing file, gives the default answer: not existing, size
    // -1.
    if (::stat(Native(path).c_str(), &status) != 0)
        return info;
    info.exists = true;
    info.isFile = S_ISREG(status.st_mode);
    // Fractions of a millisecond are cut off: 5 s and 1900000 ns give 5001.
    info.modifiedMs = int64_t(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
    info.size = status.st_size;
    return info;
}

const Failure& LastFailure() { return lastFailure; }

bool Replaceable(const wxString& path, int& mode) {
    mode = kDefaultMode;
    struct stat status {};
    // A missing file may be "replaced": the answer is true and the mode stays kDefaultMode. Other
    // errors are refusals.
    if (::stat(Native(path).c_str(), &status) != 0)
        return errno == ENOENT || Fail(path, errno);
    if (!S_ISREG(status.st_mode))
        return FailBecause(path, VTranslate("It is not a file."));
    // Renaming over a file needs only the folder's permission: the file's own
    // is asked here, so that a file made read-only is never replaced.
    const int descriptor = ::open(Native(path).c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    // Opened without O_TRUNC, so this check leaves the content alone.
    if (descriptor < 0)
        return Fail(path, errno);
    ::close(descriptor);
    // The mask drops the file type and keeps the permission and special bits: 0100644 becomes
    // 0644.
    mode = static_cast<int>(status.st_mode & 07777);
    return true;
}

void ReportFailedSave(const wxString& file, const Failure& failure) {
    VLibError(wxString::Format(VTranslate("The file \"%s\" could not be saved."), file), failure.Text());
}

void SetFaultInjector(FaultInjector injector) { faultInjector = std::move(injector); }

bool SyncFile(const wxString& path) {
    if (const int fault = InjectedFault(path))
        return Fail(path, fault);
    return SyncDescriptorOf(Native(path), O_RDONLY) || Fail(path, errno);
}

void SyncFolderOf(const wxString& path) {
    const wxString folder = wxFileName(path).GetPath();
    // A bare file name has no folder part, so the current folder is synced. The result is ignored
    // on purpose.
    SyncDescriptorOf(Native(folder.empty() ? wxString(".") : folder), O_RDONLY | O_DIRECTORY);
}

bool Rename(const wxString& from, const wxString& to) {
    if (const int fault = InjectedFault(to))
        return Fail(to, fault);
    return std::rename(Native(from).c_str(), Native(to).c_str()) == 0 || Fail(to, errno);
}

bool Remove(const wxString& path) {
    return ::unlink(Native(path).c_str()) == 0 || errno == ENOENT || Fail(path, errno);
}

bool LinkOrCopy(const wxString& from, const wxString& to) {
    if (const int fault = InjectedFault(to))
        return Fail(to, fault);
    const std::string source = Native(from);
    const std::string target = Native(to);
    // link refuses a name that exists, so the old `to` has to go first. From here on a failure no
    // longer brings it back.
    if (!Remove(to))
        return false;
    if (::link(source.c_str(), target.c_str()) == 0)
        return true;
    if (!LinksUnsupported(errno))
        return Fail(to, errno);
    if (CopyWithTime(source, target))
        return true;
    // Saved before Remove clears away a partial copy, since that call may change errno.
    const int error = errno;
    Remove(to);
    return Fail(to, error);
}

bool WriteWholeFile(const wxString& path, const std::string& bytes, int mode) {
    if (const int fault = InjectedFault(path))
        return Fail(path, fault);
    // Placed beside the target, so the final rename stays within one file system.
    std::string temporary = Native(path) + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
        return Fail(path, errno);
    // mkstemp made it 0600, whatever the umask.
    const mode_t bits = mode == kDefaultMode ? NewFileMode() : static_cast<mode_t>(mode);
    bool written = ::fchmod(descriptor, bits) == 0;
    // write may take fewer bytes than offered: if it takes 6 of 10, the next round offers 4 from
    // offset 6. An interrupted call is repeated, and a count of 0 ends the loop as a failure.
    for (size_t done = 0; written && done < bytes.size();) {
        const ssize_t count = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        written = count > 0;
        done += written ? static_cast<size_t>(count) : 0;
    }
    // The content must be on the disk before the rename; otherwise a crash could leave the new
    // name on incomplete data.
    written = written && ::fsync(descriptor) == 0;
    int error = errno;
    // close stands first in the condition, so the descriptor is released even after a failed
    // write.
    written = ::close(descriptor) == 0 && written;
    if (written && std::rename(temporary.c_str(), Native(path).c_str()) == 0) {
        SyncFolderOf(path);
        return true;
    }
    error = errno ? errno : error;
    ::unlink(temporary.c_str());
    return Fail(path, error ? error : EIO);
}

bool CreateWithMode(const wxString& path, int mode) {
    if (mode == kDefaultMode)
        return true;
    // The bits are set before a byte is written, so no reader ever gets more than the file it replaces allowed.
    const int descriptor = ::open(Native(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return Fail(path, errno);
    // The mode given to open is reduced by the umask; fchmod sets the bits exactly.
    const bool set = ::fchmod(descriptor, static_cast<mode_t>(mode)) == 0;
    const int error = errno;
    ::close(descriptor);
    if (set)
        return true;
    ::unlink(Native(path).c_str());
    return Fail(path, error);
}

bool WriteThroughStream(const wxString& path, int streamType, const StreamWriter& write, int mode) {
    if (const int fault = InjectedFault(path))
        return Fail(path, fault);
    if (!CreateWithMode(path, mode))
        return false;
    KStream stream;
    // Cleared so that an error left from an earlier call is not reported as this one; if errno is
    // still 0 after a failed open, EIO is used.
    errno = 0;
    if (!stream.Open(path, KS_WRITE, streamType)) {
        const int error = errno ? errno : EIO;
        if (mode != kDefaultMode)
            Remove(path);  // only the empty file made above
        return Fail(path, error);
    }
    const bool written = write(stream);
    const int writeError = errno;
    const bool closed = stream.Close();
    const int error = closed ? writeError : errno;
    // SyncFile opens the file by its path, so it comes after Close has handed over the stream's
    // bytes.
    if (written && closed && SyncFile(path))
        return true;
    // Here SyncFile failed and has already recorded why, so that record is kept. In the case below
    // the write or the close failed, and the reason is recorded after the cleanup.
    if (written && closed)
        return RemoveKeepingFailure(path);
    RemoveKeepingFailure(path);
    return Fail(path, error ? error : EIO);
}

bool ReplaceThroughStream(const wxString& path, int streamType, const StreamWriter& write) {
    int mode = kDefaultMode;
    // Asked before anything is written, so a refusal leaves no temporary file behind.
    if (!Replaceable(path, mode))
        return false;
    const wxFileName name(path);
    const wxString temporary = name.GetPathWithSep() + TemporaryName(name.GetFullName());
    if (!WriteThroughStream(temporary, streamType, write, mode))
        return false;
    if (!Rename(temporary, path))
        return RemoveKeepingFailure(temporary);
    SyncFolderOf(path);
    return true;
}

bool ReplaceThroughStreamWhenChanged(const wxString& path, int streamType, const StreamWriter& write) {
    wxMemoryOutputStream memory;
    bool made = false;
    {
        // The inner block destroys the buffered stream before `memory` is measured, so bytes still
        // in its buffer are counted.
        wxBufferedOutputStream buffered(memory);
        KStream stream;
        stream.OpenOutput(buffered, streamType);
        made = write(stream);
        // Close is called first, so it runs even when `write` failed.
        made = stream.Close() && made;
    }
    if (!made)
        return Fail(path, EIO);
    std::string bytes(memory.GetLength(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    if (Holds(path, bytes))
        return true;
    const int size = static_cast<int>(bytes.size());
    // The finished bytes are written as they are, so `write` runs just once.
    return ReplaceThroughStream(
        path, KS_RAW, [&bytes, size](KStream& stream) { return stream.WriteBytes(bytes.data(), size) == size; });
}

bool Holds(const wxString& path, const std::string& bytes) {
    const FileInfo info = Inspect(path);
    // Comparing sizes first spares reading a file that cannot match.
    if (!info.isFile || info.size != static_cast<int64_t>(bytes.size()))
        return false;
    std::ifstream file(Native(path), std::ios::binary);
    std::string held(bytes.size(), '\0');
    // For no bytes at all, reading zero bytes from an opened empty file succeeds and the answer is
    // true.
    return file.read(held.data(), static_cast<std::streamsize>(held.size())) && held == bytes;
}

wxString TemporaryName(const wxString& name) { return wxString::Format("T-%u", VClock::Random()) + name; }

// A temporary file of a save still in progress matches too, so this must not run while the same
// base is being saved in the folder.
void RemoveStaleTemporaries(const wxString& folder, const wxString& base, const wxString& extension) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Native(folder), error)) {
        const wxString name(entry.path().filename().c_str(), wxConvFile);
        if (IsTemporaryOf(name, base, extension) && entry.is_regular_file(error))
            Remove(wxString(entry.path().c_str(), wxConvFile));
    }
}

bool KeepAside(const wxString& path, wxString& keptAs) {
    for (int number = 1;; ++number) {
        keptAs = path + ".bad" + (number > 1 ? wxString::Format("%d", number) : wxString());
        // RENAME_NOREPLACE checks and renames in one step, so a file that appears meanwhile is not
        // overwritten. A taken name gives EEXIST, and the loop moves from ".bad" to ".bad2",
        // ".bad3" and so on.
        if (::renameat2(AT_FDCWD, Native(path).c_str(), AT_FDCWD, Native(keptAs).c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno == EINVAL || errno == ENOSYS) {
            // No such rename on this file system: look first, then rename.
            if (Inspect(keptAs).exists)
                continue;
            if (std::rename(Native(path).c_str(), Native(keptAs).c_str()) == 0)
                return true;
        }
        if (errno != EEXIST)
            return Fail(path, errno);
    }
}

}  // namespace VSafeFiles
