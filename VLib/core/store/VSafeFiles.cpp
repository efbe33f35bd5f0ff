#include "VLib/core/store/VSafeFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>

namespace VSafeFiles {

namespace {

std::string Native(const wxString& path) { return std::string(path.fn_str()); }

bool SyncDescriptorOf(const std::string& path, int flags) {
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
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
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    return !error && ::utimensat(AT_FDCWD, to.c_str(), times, 0) == 0 && SyncDescriptorOf(to, O_RDONLY);
}

}  // namespace

FileInfo Inspect(const wxString& path) {
    FileInfo info;
    struct stat status {};
    if (::stat(Native(path).c_str(), &status) != 0)
        return info;
    info.exists = true;
    info.isFile = S_ISREG(status.st_mode);
    info.modifiedMs = int64_t(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
    info.size = status.st_size;
    return info;
}

bool SyncFile(const wxString& path) { return SyncDescriptorOf(Native(path), O_RDONLY); }

void SyncFolderOf(const wxString& path) {
    const wxString folder = wxFileName(path).GetPath();
    SyncDescriptorOf(Native(folder.empty() ? wxString(".") : folder), O_RDONLY | O_DIRECTORY);
}

bool Rename(const wxString& from, const wxString& to) {
    return std::rename(Native(from).c_str(), Native(to).c_str()) == 0;
}

bool Remove(const wxString& path) { return ::unlink(Native(path).c_str()) == 0 || errno == ENOENT; }

bool LinkOrCopy(const wxString& from, const wxString& to) {
    const std::string source = Native(from);
    const std::string target = Native(to);
    if (!Remove(to))
        return false;
    if (::link(source.c_str(), target.c_str()) == 0)
        return true;
    if (!LinksUnsupported(errno))
        return false;
    if (CopyWithTime(source, target))
        return true;
    Remove(to);
    return false;
}

bool WriteWholeFile(const wxString& path, const std::string& bytes, int mode) {
    std::string temporary = Native(path) + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
        return false;
    bool written = ::fchmod(descriptor, static_cast<mode_t>(mode)) == 0;
    for (size_t done = 0; written && done < bytes.size();) {
        const ssize_t count = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        written = count > 0;
        done += written ? static_cast<size_t>(count) : 0;
    }
    written = written && ::fsync(descriptor) == 0;
    written = ::close(descriptor) == 0 && written;
    if (written && std::rename(temporary.c_str(), Native(path).c_str()) == 0) {
        SyncFolderOf(path);
        return true;
    }
    ::unlink(temporary.c_str());
    return false;
}

}  // namespace VSafeFiles
