/*
 * Makes new, empty files under random names and removes them again; the caller keeps the path from
 * CreateExclusive and hands it to Discard when done.
 */
#include "VLib/core/store/VTempFiles.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "VLib/core/services/VClock.h"

namespace VTempFiles {

namespace {

constexpr int kAttempts = 100;

}  // namespace

bool CreateExclusive(const wxString& folder, const wxString& prefix, const wxString& extension, wxString& path,
                     wxString& error) {
    wxString base = folder;
    if (!base.empty() && !base.EndsWith("/") && !base.EndsWith("\\"))
        base += "/";
    int reason = EEXIST;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const wxString candidate = wxString::Format("%s%s%u%s", base, prefix, VClock::Random(), extension);
        // O_EXCL makes the test for a taken name and the creation one step, so no other process
        // can slip a file in between.
        const int descriptor = ::open(candidate.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor >= 0) {
            ::close(descriptor);
            path = candidate;
            return true;
        }
        reason = errno;
        // Only a taken name is worth another number.
        if (reason != EEXIST)
            break;
    }
    path.clear();
    error = wxString::Format("%s%s*%s: %s", base, prefix, extension, wxString(std::strerror(reason)));
    return false;
}

void Discard(wxString& path) {
    // An empty path is passed over, so a second Discard, or one after a failed creation, removes
    // nothing.
    if (!path.empty())
        ::unlink(path.fn_str());
    path.clear();
}

}  // namespace VTempFiles
