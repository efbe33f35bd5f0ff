// The options file "opts.xml", its five generations, and the secret options
// it holds sealed.
#include <wx/filename.h>
#include <wx/log.h>

#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VClock.h"
#include "VLib/core/services/VDebugLog.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/store/VSafeFiles.h"
#include "VLib/core/store/VSecretBox.h"

namespace {

const wxString kOptionsFile = "opts.xml";
const wxString kRootElement = "Opts";
const wxString kSecretKeyFile = "secrets.key";
constexpr unsigned kTemporaryNumbers = 10000;

VSecretBox SecretBox() { return VSecretBox(VPaths::UserConfigFolder() + kSecretKeyFile); }

}  // namespace

wxString KOpts::GetBackupName(int generation) {
    const wxString folder = GetDataFolder();
    return generation == 0 ? folder + kOptionsFile : folder + wxString::Format("opts%d.xml", generation);
}

wxString KOpts::GetFilePath(bool check, const wxString& name) {
    const wxString file = name.empty() ? kOptionsFile : name;
    const wxString path = GetDataFolder() + file;
    return check && !wxFileName::FileExists(path) ? GetResourceFolder() + file : path;
}

bool KOpts::LoadAll() {
    const bool optionsRead = Load();
    const bool reportsRead = LoadReportLists();
    return optionsRead || reportsRead;
}

bool KOpts::SaveAll() {
    const bool optionsWritten = Save();
    const bool reportsWritten = SaveReportLists();
    return optionsWritten && reportsWritten;
}

bool KOpts::Load() {
    bool found = false;
    for (int generation = 0; generation <= kGenerations; ++generation) {
        const wxString path = GetBackupName(generation);
        if (!wxFileName::FileExists(path))
            continue;
        found = true;
        if (ReadOptionsFile(path))
            return true;
        VDebugLog("Cannot read the options file %s", path);
    }
    if (found)
        VLibError(VTranslate("The options could not be read from the options file or any of its backups. "
                             "The program starts with the default options."),
                  GetBackupName(0));
    const wxString shipped = GetResourceFolder() + kOptionsFile;
    return wxFileName::FileExists(shipped) && ReadOptionsFile(shipped);
}

bool KOpts::ReadOptionsFile(const wxString& path) {
    KData scratch(this, options_.GetSchema());
    const bool read = scratch.LoadFile(path, kRootElement);
    if (read) {
        OpenSecrets(scratch);
        options_.CopyFrom(scratch);
    }
    scratch.Delete();
    return read;
}

bool KOpts::Save() {
    const wxString temporary =
        GetDataFolder() + wxString::Format("T-%u-Opts.xml", VClock::Random() % kTemporaryNumbers);
    bool placed = WriteOptionsFile(temporary);
    // The generations move up one; "opts.xml" keeps its name (a second link)
    // until the new file replaces it in one step.
    for (int generation = kGenerations; placed && generation >= 1; --generation) {
        const wxString older = GetBackupName(generation - 1);
        if (!VSafeFiles::Inspect(older).exists)
            continue;
        const wxString newer = GetBackupName(generation);
        placed = generation == 1 ? VSafeFiles::LinkOrCopy(older, newer) : VSafeFiles::Rename(older, newer);
    }
    placed = placed && VSafeFiles::Rename(temporary, GetBackupName(0));
    if (!placed) {
        VSafeFiles::Remove(temporary);
        VDebugLog("Cannot save the options file %s", GetBackupName(0));
        return false;
    }
    VSafeFiles::SyncFolderOf(temporary);
    return true;
}

bool KOpts::WriteOptionsFile(const wxString& path) {
    KData scratch(this, options_.GetSchema());
    scratch.CopyFrom(options_);
    SealSecrets(scratch);
    const bool written = scratch.SaveFile(path, kRootElement) && VSafeFiles::SyncFile(path);
    scratch.Delete();
    return written;
}

// A secret that cannot be sealed is left out of the file rather than written
// in clear text; the record keeps it for this session.
void KOpts::SealSecrets(KData& record) const {
    const VSecretBox box = SecretBox();
    for (int optionId : kSecretOptions) {
        const wxString clear = record.GetText(optionId);
        if (clear.empty())
            continue;
        wxString sealed;
        if (!box.Seal(clear, sealed))
            wxLogWarning("The secret option %d is not saved: its key file %s cannot be made.", optionId,
                         box.GetKeyPath());
        record.SetText(optionId, sealed);
    }
}

// A secret stored in clear text by an older file is taken as it is, and
// sealed at the next save. One that cannot be opened reads as empty: the
// other options are not lost for it.
void KOpts::OpenSecrets(KData& record) const {
    const VSecretBox box = SecretBox();
    for (int optionId : kSecretOptions) {
        const wxString stored = record.GetText(optionId);
        if (!VSecretBox::IsSealed(stored))
            continue;
        wxString clear;
        switch (box.Open(stored, clear)) {
        case VSecretBox::OpenResult::Opened:
            break;
        case VSecretBox::OpenResult::NoKey:
            wxLogWarning("The secret option %d reads as empty: its key file %s is missing or broken.", optionId,
                         box.GetKeyPath());
            break;
        case VSecretBox::OpenResult::Damaged:
            wxLogWarning("The secret option %d reads as empty: it was sealed with another key than %s, or damaged.",
                         optionId, box.GetKeyPath());
            break;
        }
        record.SetText(optionId, clear);
    }
}
