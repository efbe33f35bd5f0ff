// List files: a list record with its items as one native XML element.
#include <cstring>
#include <vector>

#include <wx/filename.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VDebugLog.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/services/VProgress.h"
#include "VLib/core/store/VSafeFiles.h"
#include "VLib/core/xml/KStream.h"
#include "VLib/core/xml/KXmlRecordReader.h"

namespace {

// The first element of the stream into the list, through `reader`, which keeps
// the journal of what it added. False on a broken structure.
bool ReadListElement(KData& list, KXmlRecordReader& reader, KStream& stream, wxString& rootName) {
    wxString tag;
    if (!KXmlRecordReader::ReadToStartTag(stream, tag))
        return false;
    rootName = tag;
    rootName.Replace("-", " ");
    try {
        reader.ReadRecord(list, rootName);
    } catch (...) {
        return false;
    }
    list.SetDirty(false);
    return true;
}

}  // namespace

bool KData::WriteListXML(KStream& stream) {
    wxString tag = TGetXMLName();
    tag.Replace(" ", "-");
    const bool writable = stream.IsOpen() && (stream.GetMode() == KS_WRITE || stream.GetMode() == KS_APPEND);
    // A list without an XML name would make a file no reader takes back.
    if (!IsList() || !writable || tag.empty()) {
        VASSERT(false);
        return false;
    }
    stream.BeginElement(tag);
    const bool written = WriteXML(stream, false, true);
    stream.EndElement(tag);
    if (written && !stream.HadWriteError())
        SetDirty(false);
    return written;
}

bool KData::ReadListXML(KStream& stream, wxString& rootName) {
    rootName.clear();
    if (!IsList() || !stream.IsOpen() || stream.GetMode() != KS_READ) {
        VASSERT(false);
        return false;
    }
    KXmlRecordReader reader(db_, stream);
    return ReadListElement(*this, reader, stream, rootName);
}

bool KData::WriteListFile(const wxString& path, std::unique_ptr<VProgress> progress) {
    KStream stream;
    if (!stream.Open(path, KS_WRITE, KS_XML))
        return false;
    if (progress)
        stream.SetProgress(progress.release(), true);
    const bool wasDirty = GetInt(K_LIST_DIRTY) != 0;
    const bool written = WriteListXML(stream);
    const bool closed = stream.Close();
    if (written && closed && VSafeFiles::SyncFile(path))
        return true;
    SetDirty(wasDirty);
    VSafeFiles::Remove(path);
    VDebugLog("Cannot write the list file %s", path);
    return false;
}

bool KData::SaveListFile(const wxString& path, std::unique_ptr<VProgress> progress) {
    if (!IsList() || path.empty()) {
        VASSERT(false);
        return false;
    }
    const wxFileName name(path);
    const wxString temp = MakeGenerationPath(name.GetPath(wxPATH_GET_SEPARATOR), name.GetFullName(), -1, "");
    const bool wasDirty = GetInt(K_LIST_DIRTY) != 0;
    if (!WriteListFile(temp, std::move(progress)))
        return false;
    if (!VSafeFiles::Rename(temp, path)) {
        VSafeFiles::Remove(temp);
        SetDirty(wasDirty);
        return false;
    }
    VSafeFiles::SyncFolderOf(path);
    return true;
}

bool KData::LoadListFile(const wxString& path, VProgress* progress, bool ownsProgress) {
    return ReadListFile(path, progress, ownsProgress, false);
}

bool KData::ReadListFile(const wxString& path, VProgress* progress, bool ownsProgress, bool takeBackOnFailure) {
    KStream stream;
    if (progress)
        stream.SetProgress(progress, ownsProgress);
    if (!IsList()) {
        VASSERT(false);
        return false;
    }
    if (VSafeFiles::Inspect(path).size <= 0 || !stream.Open(path, KS_READ, KS_XML))
        return false;
    // The reader writes the list's own fields too; a failed read that is taken
    // back must not leave a stranger's name, item table or ownership behind.
    const std::vector<uint8_t> fieldsBefore(buffer_, buffer_ + schema_->GetRecordSize());
    KXmlRecordReader reader(db_, stream);
    wxString rootName;
    if (ReadListElement(*this, reader, stream, rootName))
        return true;
    VDebugLog("Cannot read the list file %s", path);
    if (takeBackOnFailure) {
        reader.TakeBack();
        // Everything but the item block, which follows the items taken back.
        const int blockId = GetBlobId(K_LIST_DATA);
        const int blockSize = GetBlobSize(K_LIST_DATA);
        const int itemCount = GetInt(K_LIST_SIZE);
        std::memcpy(buffer_, fieldsBefore.data(), fieldsBefore.size());
        SetBlockRef(*FieldOf(K_LIST_DATA), blockId, blockSize);
        WriteInt32(*FieldOf(K_LIST_SIZE), itemCount);
    }
    return false;
}
