// Native XML records: the writer and the record files.
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/xml/KStream.h"

namespace {

wxString ToTag(const wxString& name) {
    wxString tag = name;
    for (auto character = tag.begin(); character != tag.end(); ++character)
        if (*character == ' ')
            *character = '-';
    return tag;
}

bool IsWritable(const KStream& stream) {
    return stream.IsOpen() && (stream.GetMode() == KS_WRITE || stream.GetMode() == KS_APPEND);
}

bool WriteRecord(KData& record, KStream& stream, bool withSchemaElement, bool progress, int nesting);

// Items with their schema elements. A dangling item id is reported and left out,
// so that one bad id does not keep the rest of the list from being saved.
bool WriteItems(const KData& list, KStream& stream, bool progress, int nesting) {
    const int count = list.GetItemCount();
    for (int i = 0; i < count; ++i) {
        KData item(list.GetDb(), list.GetItem(i));
        if (!item.IsValid())
            VASSERT(false);
        else if (!WriteRecord(item, stream, true, false, nesting))
            return false;
        if (progress)
            stream.UpdateProgress(i, count);
    }
    return true;
}

bool WriteLinked(const KData& record, const KField& link, KStream& stream, int nesting) {
    KData linked(record.GetDb(), record.GetInt(link.id));
    if (!linked.IsValid()) {
        VASSERT(false);
        return true;
    }
    return WriteRecord(linked, stream, false, false, nesting);
}

bool WriteRecord(KData& record, KStream& stream, bool withSchemaElement, bool progress, int nesting) {
    if (nesting > KData::kMaxXmlNesting) {
        VASSERT(false);
        return false;
    }
    const KSchema& schema = *record.GetSchema();
    const wxString schemaTag = ToTag(schema.GetName());
    if (schema.beforeSave)
        schema.beforeSave(record);
    if (withSchemaElement)
        stream.BeginElement(schemaTag);
    wxString tag;
    wxString value;
    for (int pos = 0; pos < schema.FieldCount(); ++pos) {
        const KField& field = schema.FieldAt(pos);
        if (field.IsSystemOrDerived())
            continue;
        record.GetXMLTag(field.id, tag);
        if (field.type == KT_LINK || (field.id == K_LIST_DATA && record.IsList())) {
            stream.BeginElement(tag);
            const bool written = field.type == KT_LINK ? WriteLinked(record, field, stream, nesting + 1)
                                                       : WriteItems(record, stream, progress, nesting + 1);
            if (!written)
                return false;
            stream.EndElement(tag);
        } else {
            record.FormatField(field.id, value, KFMT_XML);
            stream.WriteElement(tag, value);
        }
    }
    if (withSchemaElement)
        stream.EndElement(schemaTag);
    return true;
}

// One root element around the record's fields, in a file opened in `mode`.
bool WriteRootFile(KData& record, const wxString& path, const wxString& rootName, int mode) {
    if (!record.IsValid() || path.empty() || rootName.empty()) {
        VASSERT(false);
        return false;
    }
    KStream stream;
    if (!stream.Open(path, mode, KS_XML))
        return false;
    stream.BeginElement(rootName);
    const bool written = record.WriteXML(stream, false, false);
    stream.EndElement(rootName);
    const bool closed = stream.Close();
    return written && closed;
}

}  // namespace

void KData::GetXMLTag(int fieldId, wxString& tag) const {
    const KField* field = FieldOf(fieldId);
    tag = field ? ToTag(field->name) : wxString();
}

bool KData::WriteXML(KStream& stream, bool withSchemaElement, bool progress) {
    if (!IsValid() || !IsWritable(stream)) {
        VASSERT(false);
        return false;
    }
    return WriteRecord(*this, stream, withSchemaElement, progress, 1);
}

bool KData::WriteItemsXML(KStream& stream, bool progress) {
    if (!IsList() || !IsWritable(stream)) {
        VASSERT(false);
        return false;
    }
    return WriteItems(*this, stream, progress, 1);
}

bool KData::SaveFile(const wxString& path, const wxString& rootName) {
    return WriteRootFile(*this, path, rootName, KS_WRITE);
}

bool KData::AppendToFile(const wxString& path, const wxString& rootName) {
    return WriteRootFile(*this, path, rootName, KS_APPEND);
}
