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
#include "VLib/core/store/KListFileReplace.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/core/store/VSafeFiles.h"

namespace {

// A negative count becomes 0, so no backup is tried, and a count above kMaxGenerations is cut to
// it.
int ClampGenerations(int generations) { return std::clamp(generations, 0, KData::kMaxGenerations); }

}  // namespace

// Only generation 0 lives in the main folder; with base "Items", generation 2 is "Items2" plus the
// extension in the backup folder.
wxString KListFiles::Path(int generation) const {
    return KData::MakeGenerationPath(generation == 0 ? folder : backupFolder, base, generation, extension);
}

wxString KData::MakeGenerationPath(const wxString& folder, const wxString& base, int generation,
                                   const wxString& extension) {
    wxString name = base;
    // A negative generation asks for a temporary name, and 0 leaves the base without a number.
    if (generation < 0)
        name = VSafeFiles::TemporaryName(base);
    else if (generation > 0)
        name << generation;
    // An empty folder gets no slash, so the result stays a relative name instead of pointing at
    // the root.
    const bool separate = folder.length() > 1 && !folder.EndsWith("/");
    return folder + (separate ? "/" : "") + name + extension;
}

// The file is named after the schema of the list's items; the list's own name serves only when
// that schema is not found.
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

bool KData::SaveListFileSafe(const KListFiles& files, int generations, std::unique_ptr<VProgress> progress) {
    if (!IsList()) {
        VASSERT(false);
        return false;
    }
    // LoadListFileSafe sets this refusal when the current file existed but could not be read.
    // Saving now would replace that file with a list that came from elsewhere.
    if (db_->IsSaveRefused(GetId())) {
        VSafeFiles::ReportFailedSave(
            files.Path(0),
            {files.Path(0), VTranslate("The file could not be read when the table was loaded; it is kept as it is.")});
        return false;
    }
    // Writing the temporary file already clears the dirty flag, yet a later rename can still fail.
    // The old value is kept so that a failed save leaves the list marked as it was.
    const bool wasDirty = GetInt(K_LIST_DIRTY) != 0;
    VSafeFiles::Failure failure;
    const bool saved = KReplaceListFile(
        files, generations, VSafeFiles::TemporaryName(files.base),
        [this, &progress](const wxString& temporary) { return WriteListFile(temporary, std::move(progress)); },
        failure);
    if (!saved) {
        SetDirty(wasDirty);
        VSafeFiles::ReportFailedSave(files.Path(0), failure);
        return false;
    }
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

// Tries the current file, then the backups by rising number, then the shipped copy, and stops at
// the first that reads. With 2 generations that makes four attempts. The report is filled on
// failure too.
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
        // The progress object stays the caller's, since several attempts may use it. Reading as a
        // table makes a failed attempt take back what it added, so the next one does not pile
        // records on top.
        loaded = ReadListFile(attempt.path, progress, false, true);
        if (loaded) {
            found.source = attempt.source;
            found.generation = attempt.generation;
            found.path = attempt.path;
            break;
        }
        // A missing current file does not count as unreadable, so a table that has no file yet can
        // still be saved.
        if (attempt.source == KListLoadReport::Source::Current)
            found.currentUnreadable = VSafeFiles::Inspect(attempt.path).exists;
    }
    // Set on every load, so reading the current file successfully also lifts an earlier refusal.
    db_->SetSaveRefused(GetId(), found.currentUnreadable);
    // Leftover temporary files are removed only once some copy has been read.
    if (loaded) {
        VSafeFiles::RemoveStaleTemporaries(files.folder, files.base, files.extension);
        if (files.backupFolder != files.folder)
            VSafeFiles::RemoveStaleTemporaries(files.backupFolder, files.base, files.extension);
    }
    if (report)
        *report = found;
    return loaded;
}
