// List files: a list record with its items as one native XML element.
#include <cstring>
#include <limits>
#include <vector>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VDebugLog.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/services/VProgress.h"
#include "VLib/core/store/KListIdentity.h"
#include "VLib/core/store/VSafeFiles.h"
#include "VLib/core/xml/KListXmlSteps.h"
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
    KListXmlSteps steps(*this, stream);
    const bool written = steps.Step(std::numeric_limits<int>::max());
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
    const bool wasDirty = GetInt(K_LIST_DIRTY) != 0;
    const bool written = VSafeFiles::WriteThroughStream(path, KS_XML, [&](KStream& stream) {
        if (progress)
            stream.SetProgress(progress.release(), true);
        return WriteListXML(stream);
    });
    if (!written) {
        SetDirty(wasDirty);
        VDebugLog("Cannot write the list file %s", path);
    }
    return written;
}

bool KData::SaveListFile(const wxString& path, std::unique_ptr<VProgress> progress) {
    if (!IsList() || path.empty()) {
        VASSERT(false);
        return false;
    }
    const bool wasDirty = GetInt(K_LIST_DIRTY) != 0;
    const bool saved = VSafeFiles::ReplaceThroughStream(path, KS_XML, [&](KStream& stream) {
        if (progress)
            stream.SetProgress(progress.release(), true);
        return WriteListXML(stream);
    });
    if (!saved)
        SetDirty(wasDirty);
    return saved;
}

bool KData::LoadListFile(const wxString& path, VProgress* progress, bool ownsProgress) {
    return ReadListFile(path, progress, ownsProgress, false);
}

bool KData::ReadListFile(const wxString& path, VProgress* progress, bool ownsProgress, bool asTable) {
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
    const KListIdentity identity(*this);
    // The table's records and texts come from slabs of their own.
    const KPool::SlabScope slabs(*db_);
    KXmlRecordReader reader(db_, stream);
    wxString rootName;
    const bool read = ReadListElement(*this, reader, stream, rootName);
    if (read && (!asTable || identity.SameItemTable(*this))) {
        if (asTable)
            identity.Restore(*this);
        return true;
    }
    VDebugLog(read ? "The list file %s holds another table" : "Cannot read the list file %s", path);
    if (asTable) {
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
