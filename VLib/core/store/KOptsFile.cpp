// The options file "opts.xml", its five generations, and the secret options
// it holds sealed.
#include <fstream>
#include <iterator>
#include <string>

#include <wx/filename.h>

#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VClock.h"
#include "VLib/core/services/VDebugLog.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/store/VSafeFiles.h"
#include "VLib/core/store/VSecretBox.h"
#include "VLib/core/xml/KStream.h"

namespace {

const wxString kOptionsFile = "opts.xml";
const wxString kRootElement = "Opts";
const wxString kSecretKeyFile = "secrets.key";
// Temporary options files are "T-" + number + "-Opts.xml".
const wxString kTemporaryBase = "-Opts";
const wxString kTemporaryExtension = ".xml";
constexpr unsigned kTemporaryNumbers = 10000;

wxString SecretKeyPath() { return VPaths::UserConfigFolder() + kSecretKeyFile; }

std::string FileBytes(const wxString& path) {
    std::ifstream file(std::string(path.fn_str()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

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
    // Left by saves that did not end; the generations are always complete.
    VSafeFiles::RemoveStaleTemporaries(GetDataFolder(), kTemporaryBase, kTemporaryExtension);
    bool found = false;
    for (int generation = 0; generation <= kGenerations; ++generation) {
        const wxString path = GetBackupName(generation);
        if (!wxFileName::FileExists(path))
            continue;
        found = true;
        if (ReadOptionsFile(path)) {
            // A secret an older version wrote in clear is sealed at the next save.
            if (generation == 0 && !HoldsClearSecret(FileBytes(path)))
                NoteOptionsWritten();
            return true;
        }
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

void KOpts::NoteOptionsWritten() {
    if (writtenOptions_ != 0)
        Record(writtenOptions_).Delete();
    writtenOptions_ = options_.Duplicate();
}

bool KOpts::OptionsFileCurrent() const {
    return writtenOptions_ != 0 && VSafeFiles::Inspect(GetBackupName(0)).exists &&
           options_.IsEqual(Record(writtenOptions_));
}

// Options that did not change since they were read or written keep their
// file and its generations as they are: rewriting them at every exit would
// push every older generation out within a few starts.
bool KOpts::Save() {
    if (OptionsFileCurrent()) {
        SealOlderGenerations(VSecretBox(SecretKeyPath()));
        return true;
    }
    const wxString temporary = GetDataFolder() + wxString::Format("T-%u", VClock::Random() % kTemporaryNumbers) +
                               kTemporaryBase + kTemporaryExtension;
    const VSecretBox box(SecretKeyPath());
    KData copy(this, options_.GetSchema());
    copy.CopyFrom(options_);
    bool placed = WriteSealed(copy, temporary, box, false);
    copy.Delete();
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
        const VSafeFiles::Failure failure = VSafeFiles::LastFailure();
        VSafeFiles::Remove(temporary);
        VSafeFiles::ReportFailedSave(GetBackupName(0), failure);
        return false;
    }
    VSafeFiles::SyncFolderOf(temporary);
    SealOlderGenerations(box);
    NoteOptionsWritten();
    return true;
}

bool KOpts::WriteSealed(KData& record, const wxString& path, const VSecretBox& box, bool generation) {
    SealSecrets(record, box, generation);
    const VSafeFiles::StreamWriter write = [&record](KStream& stream) {
        stream.BeginElement(kRootElement);
        const bool written = record.WriteXML(stream, false, false);
        stream.EndElement(kRootElement);
        return written;
    };
    return generation ? VSafeFiles::ReplaceThroughStream(path, KS_XML, write)
                      : VSafeFiles::WriteThroughStream(path, KS_XML, write);
}

// Older versions wrote the secrets in clear text, and their files move up
// through the generations: each generation that holds one is rewritten with
// its secrets sealed, or removed when it cannot be read or rewritten.
void KOpts::SealOlderGenerations(const VSecretBox& box) {
    for (int generation = 1; generation <= kGenerations; ++generation) {
        const wxString path = GetBackupName(generation);
        if (!HoldsClearSecret(FileBytes(path)))
            continue;
        KData scratch(this, options_.GetSchema());
        const bool sealed = scratch.LoadFile(path, kRootElement) && WriteSealed(scratch, path, box, true);
        scratch.Delete();
        if (sealed)
            continue;
        VDebugLog("Removing the options file %s, which holds a password in clear text", path);
        if (!VSafeFiles::Remove(path))
            VLibError(wxString::Format(VTranslate("The file \"%s\" holds a password in clear text and could not be "
                                                  "rewritten or removed."),
                                       path),
                      VSafeFiles::LastFailure().Text());
    }
}

// Whether a secret option's element has a content that is not sealed. The
// bytes are searched, not parsed, so that a broken file is found too.
bool KOpts::HoldsClearSecret(const std::string& bytes) const {
    for (int optionId : kSecretOptions) {
        wxString tag;
        options_.GetXMLTag(optionId, tag);
        if (tag.empty())
            continue;
        const std::string start = "<" + std::string(tag.utf8_str()) + ">";
        for (size_t at = bytes.find(start); at != std::string::npos; at = bytes.find(start, at + 1)) {
            const size_t content = at + start.size();
            const std::string text = bytes.substr(content, bytes.find('<', content) - content);
            if (!text.empty() && !VSecretBox::IsSealed(wxString::FromUTF8(text.c_str())))
                return true;
        }
    }
    return false;
}

// A secret that cannot be sealed is left out of the file rather than written
// in clear text; the record keeps it for this session. The box reports why.
// A generation read as it stands holds sealed secrets beside clear ones:
// those stay as they are (`keepSealed`).
void KOpts::SealSecrets(KData& record, const VSecretBox& box, bool keepSealed) const {
    for (int optionId : kSecretOptions) {
        const wxString clear = record.GetText(optionId);
        if (clear.empty() || (keepSealed && VSecretBox::IsSealed(clear)))
            continue;
        wxString sealed;
        box.Seal(clear, sealed);
        record.SetText(optionId, sealed);
    }
}

// A secret stored in clear text by an older file is taken as it is, and
// sealed at the next save. One that cannot be opened reads as empty: the
// other options are not lost for it.
void KOpts::OpenSecrets(KData& record) const {
    const VSecretBox box(SecretKeyPath());
    wxString damaged;
    for (int optionId : kSecretOptions) {
        const wxString stored = record.GetText(optionId);
        if (!VSecretBox::IsSealed(stored))
            continue;
        wxString clear;
        if (box.Open(stored, clear) == VSecretBox::OpenResult::Damaged) {
            wxString tag;
            record.GetXMLTag(optionId, tag);
            damaged << (damaged.empty() ? "" : ", ") << tag;
        }
        record.SetText(optionId, clear);
    }
    if (!damaged.empty())
        VLibError(VTranslate("The saved passwords could not be opened: they were sealed with another key, or are "
                             "damaged. They read as empty."),
                  damaged);
}
