// The database's own files: the "Database" XML document and the column layouts.
#include <algorithm>
#include <memory>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/VListColumns.h"
#include "VLib/core/services/VDebugLog.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/services/VException.h"
#include "VLib/core/store/KListIdentity.h"
#include "VLib/core/xml/KStream.h"

namespace {

const wxString kRootTag = "Database";
const wxString kBaseKeyTag = "_BaseKey";
const wxString kTableIdSeparators = ", \n\r";

bool IsWriting(const KStream& stream) { return stream.GetMode() == KS_WRITE || stream.GetMode() == KS_APPEND; }

}  // namespace

bool KDb::WriteXML(KStream& stream, bool withRoot) {
    if (withRoot)
        stream.BeginElement(kRootTag);
    stream.WriteElement(kBaseKeyTag, wxString::Format("%d", RecordCounter()));
    for (int listId : tableOrder_) {
        KData list(this, listId);
        const wxString name = list.GetText(K_LIST_NAME);
        stream.BeginElement(name);
        if (!list.WriteXML(stream, false, false))
            return false;
        stream.EndElement(name);
    }
    if (withRoot)
        stream.EndElement(kRootTag);
    return true;
}

bool KDb::ReadXML(KStream& stream, const wxString& endTag) {
    if (!IsValid() || !stream.IsOpen() || stream.GetMode() != KS_READ) {
        VASSERT(false);
        return false;
    }
    wxString tag;
    wxString text;
    int attributeMode = 0;
    for (;;) {
        const int token = stream.ReadToken(tag, text, attributeMode);
        if (token == KTOKEN_START_TAG) {
            const wxString name = KData::NameFromXMLTag(tag);
            if (HasListNamed(name)) {
                // A registered list keeps the names and the item table it is
                // registered under, whatever the file says: the database finds
                // it by them, and writes its element under its name.
                KData list(this, GetListByName(name));
                const KListIdentity identity(list);
                try {
                    list.ReadXML(stream, name);
                } catch (...) {
                    identity.Restore(list);
                    throw;
                }
                identity.Restore(list);
            }
        } else if (token == KTOKEN_END_TAG) {
            const wxString name = KData::NameFromXMLTag(tag);
            if (name == kBaseKeyTag) {
                // Only a counter inside the record range: above it, record ids
                // would run into the ids of memo and blob blocks.
                long counter = 0;
                if (text.Trim().Trim(false).ToLong(&counter) && counter >= IdFloor() && counter < kHighestRecordId)
                    SetRecordCounter(static_cast<int>(counter));
                else
                    VDebugLog("Ignored the record counter \"%s\"", text);
            } else if (name == endTag) {
                return true;
            }
        } else {
            return true;
        }
    }
}

bool KDb::ReadDatabaseXML(KStream& stream) {
    wxString tag;
    wxString text;
    int attributeMode = 0;
    try {
        for (;;) {
            const int token = stream.ReadToken(tag, text, attributeMode);
            if (token == KTOKEN_END)
                return false;
            if (token == KTOKEN_START_TAG && tag == kRootTag) {
                ReadXML(stream, kRootTag);
                return true;
            }
        }
    } catch (...) {
        // Whatever was read before the break stays; the caller tells the user.
        return false;
    }
}

bool KDb::SaveFile(const wxString& path) {
    KStream stream;
    if (path.empty() || !stream.Open(path, KS_WRITE, KS_XML))
        return false;
    const bool written = WriteDatabaseXML(stream);
    const bool closed = stream.Close();
    return written && closed;
}

bool KDb::LoadFile(const wxString& path) {
    KStream stream;
    if (path.empty() || !stream.Open(path, KS_READ, KS_XML))
        return false;
    return ReadDatabaseXML(stream);
}

bool KDb::SerializeColumns(KStream& stream, bool withSortKeys) {
    if (IsWriting(stream)) {
        std::vector<int> tableIds;
        for (const auto& entry : columns_)
            tableIds.push_back(entry.first);
        std::sort(tableIds.begin(), tableIds.end());
        for (int tableId : tableIds) {
            stream.WriteInt(tableId);
            stream.WriteRaw("\n");
            columns_[tableId]->Serialize(stream, withSortKeys);
        }
        return !stream.HadWriteError();
    }
    int tableId = 0;
    try {
        while (stream.ReadInt(tableId, kTableIdSeparators)) {
            VListColumns* layout = GetColumns(tableId);
            std::unique_ptr<VListColumns> scratch;
            if (!layout) {
                scratch = std::make_unique<VListColumns>();
                layout = scratch.get();
            }
            // After a broken block the next number is no table id: reading on
            // would hand column numbers to the layouts of other tables.
            if (!layout->Serialize(stream, withSortKeys))
                return false;
        }
    } catch (const VException&) {
        return false;  // a table id too long to be one, reported by the stream
    }
    return true;
}
