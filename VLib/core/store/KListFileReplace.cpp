#include "VLib/core/store/KListFileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "VLib/core/store/VSafeFiles.h"
#include "VLib/core/xml/KStream.h"

namespace {

using VSafeFiles::FileInfo;

// Generation k replaces generation k + 1 only when it is at least this many
// whole days and more than this many hours beyond the whole days younger.
constexpr int kRotationDays[KData::kMaxGenerations] = {0,  1,  2,  5,  10, 20, 30, 30, 30, 30, 30, 30,
                                                       30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30};
constexpr int kRotationHours[KData::kMaxGenerations] = {4};

int ClampGenerations(int generations) { return std::clamp(generations, 0, KData::kMaxGenerations); }

bool FarEnoughApart(int level, int64_t youngerMs, int64_t olderMs) {
    const int64_t minutes = (youngerMs - olderMs) / 60000;
    const int64_t days = minutes / 1440;
    const int64_t hours = (minutes / 60) % 24;
    return days >= kRotationDays[level - 1] && hours > kRotationHours[level - 1];
}

// moves[k]: generation k - 1 becomes generation k. Decided from the top level
// down, as the renames are made: a generation moved up is gone when the level
// below is decided, so the one under it follows whatever its age.
std::vector<bool> PlanRotation(const std::vector<FileInfo>& generations) {
    const int top = static_cast<int>(generations.size()) - 1;
    std::vector<bool> moves(generations.size() + 1, false);
    for (int k = top; k >= 1; --k) {
        const FileInfo& younger = generations[k - 1];
        const FileInfo& older = generations[k];
        if (!younger.isFile)
            continue;
        const bool olderStays = older.exists && !moves[k + 1];
        moves[k] = !olderStays || FarEnoughApart(k, younger.modifiedMs, older.modifiedMs);
    }
    return moves;
}

// Moves each backup that the plan moves up one generation, the oldest first,
// so that each rename frees the name the next one takes. Stops at the first
// failed rename: a backup that could not move up is not replaced.
bool RotateOlderBackups(const KListFiles& files, const std::vector<bool>& moves) {
    bool moved = false;
    for (int k = static_cast<int>(moves.size()) - 2; k >= 2; --k) {
        if (!moves[k])
            continue;
        if (!VSafeFiles::Rename(files.Path(k - 1), files.Path(k)))
            return false;
        moved = true;
    }
    if (moved)
        VSafeFiles::SyncFolderOf(files.Path(1));
    return true;
}

// Generation 0 becomes backup 1 as well, through a second name renamed into
// place, so that backup 1 is complete, old or new, whenever the process stops.
bool CopyCurrentToBackup1(const KListFiles& files, const wxString& held) {
    if (!VSafeFiles::LinkOrCopy(files.Path(0), held) || !VSafeFiles::Rename(held, files.Path(1)))
        return false;
    VSafeFiles::SyncFolderOf(files.Path(1));
    return true;
}

}  // namespace

// The steps, in an order that keeps the previous file under a generation name
// at every moment: the new file is complete on the disk before anything moves;
// the older backups move up; generation 0 gets its second name as backup 1;
// only then does the new file replace generation 0.
bool KReplaceListFile(const KListFiles& files, int generations, const wxString& temporaryStem,
                      const KTemporaryWriter& writeTemporary, VSafeFiles::Failure& failure) {
    // A file that may not be written, or a folder where it belongs, is said before anything moves.
    int mode = VSafeFiles::kDefaultMode;
    if (!VSafeFiles::Replaceable(files.Path(0), mode)) {
        failure = VSafeFiles::LastFailure();
        return false;
    }
    std::vector<FileInfo> found;
    for (int k = 0; k <= ClampGenerations(generations); ++k)
        found.push_back(VSafeFiles::Inspect(files.Path(k)));
    const std::vector<bool> moves = PlanRotation(found);

    const wxString temp = KData::MakeGenerationPath(files.folder, temporaryStem, 0, files.extension);
    const wxString held = KData::MakeGenerationPath(files.backupFolder, temporaryStem, 1, files.extension);
    const bool saved = VSafeFiles::CreateWithMode(temp, mode) && writeTemporary(temp) &&
                       RotateOlderBackups(files, moves) && (!moves[1] || CopyCurrentToBackup1(files, held)) &&
                       VSafeFiles::Rename(temp, files.Path(0));
    if (!saved) {
        failure = VSafeFiles::LastFailure();
        VSafeFiles::Remove(temp);
        VSafeFiles::Remove(held);
        return false;
    }
    VSafeFiles::SyncFolderOf(files.Path(0));
    return true;
}

bool KWriteListBytes(const wxString& path, const KByteChunks& bytes, std::atomic<int64_t>* written) {
    return VSafeFiles::WriteThroughStream(path, KS_RAW, [&bytes, written](KStream& stream) {
        for (const std::string& chunk : bytes) {
            const int count = static_cast<int>(chunk.size());
            if (stream.WriteBytes(chunk.data(), count) != count)
                return false;
            if (written)
                *written += count;
        }
        return true;
    });
}

bool KFileHoldsBytes(const wxString& path, const KByteChunks& bytes) {
    const int fd = open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    bool same = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                static_cast<uint64_t>(status.st_size) == KByteCount(bytes);
    std::vector<char> read(1 << 20);
    for (auto chunk = bytes.begin(); same && chunk != bytes.end(); ++chunk) {
        for (size_t at = 0; same && at < chunk->size();) {
            const size_t wanted = std::min(read.size(), chunk->size() - at);
            const ssize_t got = ::read(fd, read.data(), wanted);
            if (got < 0 && errno == EINTR)
                continue;
            same = got > 0 && std::memcmp(read.data(), chunk->data() + at, static_cast<size_t>(got)) == 0;
            at += got > 0 ? static_cast<size_t>(got) : 0;
        }
    }
    close(fd);
    return same;
}
