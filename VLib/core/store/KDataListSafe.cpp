// Safe saving of list files with numbered backup generations, and loading
// with fallback to the backups and to the copy shipped with the program.
#include <algorithm>
#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/services/VProgress.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/core/store/VSafeFiles.h"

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

wxString KListFiles::Path(int generation) const {
    return KData::MakeGenerationPath(generation == 0 ? folder : backupFolder, base, generation, extension);
}

wxString KData::MakeGenerationPath(const wxString& folder, const wxString& base, int generation,
                                   const wxString& extension) {
    wxString name = base;
    if (generation < 0)
        name = VSafeFiles::TemporaryName(base);
    else if (generation > 0)
        name << generation;
    const bool separate = folder.length() > 1 && !folder.EndsWith("/");
    return folder + (separate ? "/" : "") + name + extension;
}

wxString KData::ListFileBaseName() const {
    const KSchema* itemSchema = db_->FindSchema(GetInt(K_LIST_TYPE));
    return itemSchema ? itemSchema->GetName() : TGetName();
}

bool KData::SaveListFileSafe(const wxString& folder, const wxString& backupFolder, const wxString& extension,
                             int generations, std::unique_ptr<VProgress> progress) {
    if (!IsList()) {
        VASSERT(false);
        return false;
    }
    return SaveListFileSafe(KListFiles{folder, backupFolder, ListFileBaseName(), extension}, generations,
                            std::move(progress));
}

// The steps, in an order that keeps the previous file under a generation name
// at every moment: the new file is complete on the disk before anything moves;
// the older backups move up; generation 0 gets its second name as backup 1;
// only then does the new file replace generation 0.
bool KData::SaveListFileSafe(const KListFiles& files, int generations, std::unique_ptr<VProgress> progress) {
    if (!IsList()) {
        VASSERT(false);
        return false;
    }
    if (db_->IsSaveRefused(GetId())) {
        VSafeFiles::ReportFailedSave(
            files.Path(0),
            {files.Path(0), VTranslate("The file could not be read when the table was loaded; it is kept as it is.")});
        return false;
    }
    // A file that may not be written, or a folder where it belongs, is said before anything moves.
    int mode = VSafeFiles::kDefaultMode;
    if (!VSafeFiles::Replaceable(files.Path(0), mode)) {
        VSafeFiles::ReportFailedSave(files.Path(0));
        return false;
    }
    std::vector<FileInfo> found;
    for (int k = 0; k <= ClampGenerations(generations); ++k)
        found.push_back(VSafeFiles::Inspect(files.Path(k)));
    const std::vector<bool> moves = PlanRotation(found);

    const wxString stem = VSafeFiles::TemporaryName(files.base);
    const wxString temp = MakeGenerationPath(files.folder, stem, 0, files.extension);
    const wxString held = MakeGenerationPath(files.backupFolder, stem, 1, files.extension);
    const bool wasDirty = GetInt(K_LIST_DIRTY) != 0;
    const bool saved = VSafeFiles::CreateWithMode(temp, mode) && WriteListFile(temp, std::move(progress)) &&
                       RotateOlderBackups(files, moves) && (!moves[1] || CopyCurrentToBackup1(files, held)) &&
                       VSafeFiles::Rename(temp, files.Path(0));
    if (!saved) {
        const VSafeFiles::Failure failure = VSafeFiles::LastFailure();
        VSafeFiles::Remove(temp);
        VSafeFiles::Remove(held);
        SetDirty(wasDirty);
        VSafeFiles::ReportFailedSave(files.Path(0), failure);
        return false;
    }
    VSafeFiles::SyncFolderOf(files.Path(0));
    return true;
}

bool KData::LoadListFileSafe(const wxString& folder, const wxString& backupFolder, const wxString& extension,
                             int generations, VProgress* progress, KListLoadReport* report) {
    if (report)
        *report = KListLoadReport();
    if (!IsList()) {
        VASSERT(false);
        return false;
    }
    return LoadListFileSafe(KListFiles{folder, backupFolder, ListFileBaseName(), extension}, generations, progress,
                            report);
}

bool KData::LoadListFileSafe(const KListFiles& files, int generations, VProgress* progress, KListLoadReport* report) {
    KListLoadReport found;
    if (report)
        *report = found;
    if (!IsList()) {
        VASSERT(false);
        return false;
    }
    struct Attempt {
        KListLoadReport::Source source;
        int generation;
        wxString path;
    };
    std::vector<Attempt> attempts{{KListLoadReport::Source::Current, 0, files.Path(0)}};
    for (int k = 1; k <= ClampGenerations(generations); ++k)
        attempts.push_back({KListLoadReport::Source::Backup, k, files.Path(k)});
    const wxString shipped = MakeGenerationPath(VPaths::ResourcesFolder(), files.base, 0, files.extension);
    attempts.push_back({KListLoadReport::Source::Shipped, 0, shipped});

    bool loaded = false;
    for (const Attempt& attempt : attempts) {
        loaded = ReadListFile(attempt.path, progress, false, true);
        if (loaded) {
            found.source = attempt.source;
            found.generation = attempt.generation;
            found.path = attempt.path;
            break;
        }
        if (attempt.source == KListLoadReport::Source::Current)
            found.currentUnreadable = VSafeFiles::Inspect(attempt.path).exists;
    }
    db_->SetSaveRefused(GetId(), found.currentUnreadable);
    if (loaded) {
        VSafeFiles::RemoveStaleTemporaries(files.folder, files.base, files.extension);
        if (files.backupFolder != files.folder)
            VSafeFiles::RemoveStaleTemporaries(files.backupFolder, files.base, files.extension);
    }
    if (report)
        *report = found;
    return loaded;
}
