// Safe saving of list files with numbered backup generations, and loading
// with fallback to the backups and to the copy shipped with the program.
#include <algorithm>
#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VClock.h"
#include "VLib/core/services/VDebugLog.h"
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

wxString TemporaryStem(const wxString& base) { return wxString::Format("T-%u", VClock::Random()) + base; }

struct Generations {
    wxString folder;
    wxString backupFolder;
    wxString base;
    wxString extension;

    wxString Path(int generation) const {
        return KData::MakeGenerationPath(generation == 0 ? folder : backupFolder, base, generation, extension);
    }
};

// Moves the backups up as planned, highest level first. Generation 0 is
// already the new file: the old one is held under `held`. Stops at the first
// failed rename, so that no backup is replaced that was not moved on first.
bool RotateBackups(const Generations& files, const std::vector<bool>& moves, const wxString& held) {
    bool moved = false;
    for (int k = static_cast<int>(moves.size()) - 2; k >= 1; --k) {
        if (!moves[k])
            continue;
        if (!VSafeFiles::Rename(k == 1 ? held : files.Path(k - 1), files.Path(k))) {
            VDebugLog("Cannot move a backup to %s", files.Path(k));
            if (moves[1])
                VSafeFiles::Remove(held);
            return false;
        }
        moved = true;
    }
    if (moved)
        VSafeFiles::SyncFolderOf(files.Path(1));
    return true;
}

}  // namespace

wxString KData::MakeGenerationPath(const wxString& folder, const wxString& base, int generation,
                                   const wxString& extension) {
    wxString name = base;
    if (generation < 0)
        name = TemporaryStem(base);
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
    const Generations files{folder, backupFolder, ListFileBaseName(), extension};
    if (db_->IsSaveRefused(GetId())) {
        VDebugLog("Not saving over the unreadable file %s", files.Path(0));
        return false;
    }
    std::vector<FileInfo> found;
    for (int k = 0; k <= ClampGenerations(generations); ++k)
        found.push_back(VSafeFiles::Inspect(files.Path(k)));
    const std::vector<bool> moves = PlanRotation(found);

    const wxString stem = TemporaryStem(files.base);
    const wxString temp = MakeGenerationPath(folder, stem, 0, extension);
    // The old generation 0 under a second name, so that it survives the rename
    // of the new file over it and can then become backup 1.
    const wxString held = MakeGenerationPath(backupFolder, stem, 1, extension);
    const bool wasDirty = GetInt(K_LIST_DIRTY) != 0;
    if (!WriteListFile(temp, std::move(progress)))
        return false;
    const bool holding = moves[1] && VSafeFiles::LinkOrCopy(files.Path(0), held);
    if ((moves[1] && !holding) || !VSafeFiles::Rename(temp, files.Path(0))) {
        VDebugLog("Cannot put the new file in place of %s", files.Path(0));
        VSafeFiles::Remove(temp);
        if (holding)
            VSafeFiles::Remove(held);
        SetDirty(wasDirty);
        return false;
    }
    VSafeFiles::SyncFolderOf(files.Path(0));
    if (RotateBackups(files, moves, held))
        return true;
    SetDirty(wasDirty);
    return false;
}

bool KData::LoadListFileSafe(const wxString& folder, const wxString& backupFolder, const wxString& extension,
                             int generations, VProgress* progress, KListLoadReport* report) {
    KListLoadReport found;
    if (report)
        *report = found;
    if (!IsList()) {
        VASSERT(false);
        return false;
    }
    const Generations files{folder, backupFolder, ListFileBaseName(), extension};
    struct Attempt {
        KListLoadReport::Source source;
        int generation;
        wxString path;
    };
    std::vector<Attempt> attempts{{KListLoadReport::Source::Current, 0, files.Path(0)}};
    for (int k = 1; k <= ClampGenerations(generations); ++k)
        attempts.push_back({KListLoadReport::Source::Backup, k, files.Path(k)});
    const wxString shipped = MakeGenerationPath(VPaths::ResourcesFolder(), files.base, 0, extension);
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
    if (report)
        *report = found;
    return loaded;
}
