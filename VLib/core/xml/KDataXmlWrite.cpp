// Native XML records: the writer and the record files.
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/xml/KListXmlSteps.h"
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

// Items from `first` up to `end` with their schema elements. A dangling item
// id is reported and left out, so that one bad id does not keep the rest of
// the list from being saved.
bool WriteItems(const KData& list, KStream& stream, bool progress, int nesting, int first, int end) {
    const int count = list.GetItemCount();
    for (int i = first; i < end; ++i) {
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

bool IsItemsField(const KData& record, const KField& field) { return field.id == K_LIST_DATA && record.IsList(); }

// One field's element; a link holds the linked record's fields, a list's
// items field every item.
bool WriteField(KData& record, const KField& field, KStream& stream, bool progress, int nesting) {
    wxString tag;
    record.GetXMLTag(field.id, tag);
    if (field.type == KT_LINK || IsItemsField(record, field)) {
        stream.BeginElement(tag);
        const bool written = field.type == KT_LINK
                                 ? WriteLinked(record, field, stream, nesting + 1)
                                 : WriteItems(record, stream, progress, nesting + 1, 0, record.GetItemCount());
        if (!written)
            return false;
        stream.EndElement(tag);
        return true;
    }
    wxString value;
    record.FormatField(field.id, value, KFMT_XML);
    stream.WriteElement(tag, value);
    return true;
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
    for (int pos = 0; pos < schema.FieldCount(); ++pos) {
        const KField& field = schema.FieldAt(pos);
        if (!field.IsSystemOrDerived() && !WriteField(record, field, stream, progress, nesting))
            return false;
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
    return WriteItems(*this, stream, progress, 1, 0, GetItemCount());
}

KListXmlSteps::KListXmlSteps(const KData& list, KStream& stream) : list_(list), stream_(stream) {}

bool KListXmlSteps::Begin() {
    tag_ = list_.IsList() ? ToTag(list_.TGetXMLName()) : wxString();
    // A list without an XML name would make a file no reader takes back.
    if (tag_.empty() || !IsWritable(stream_)) {
        VASSERT(false);
        return false;
    }
    stream_.BeginElement(tag_);
    frames_.push_back(Frame{list_});
    return true;
}

// The order of WriteRecord, with each folder among the items a frame of its
// own, so that a step can end inside it.
bool KListXmlSteps::Advance(int& records) {
    Frame& frame = frames_.back();
    const KSchema& schema = *frame.list.GetSchema();
    // The root is inside the element named after the list; a folder has its schema's element.
    const bool root = frames_.size() == 1;
    if (frame.field < 0) {
        if (frame.nesting > KData::kMaxXmlNesting) {
            VASSERT(false);
            return false;
        }
        if (schema.beforeSave)
            schema.beforeSave(frame.list);
        if (!root)
            stream_.BeginElement(ToTag(schema.GetName()));
        frame.field = 0;
        return true;
    }
    if (frame.field >= schema.FieldCount()) {
        if (!root)
            stream_.EndElement(ToTag(schema.GetName()));
        frames_.pop_back();
        if (frames_.size() == 1)
            stream_.UpdateProgress(frames_.back().item - 1, frames_.back().list.GetItemCount());
        return true;
    }
    const KField& field = schema.FieldAt(frame.field);
    if (field.IsSystemOrDerived()) {
        ++frame.field;
        return true;
    }
    if (!IsItemsField(frame.list, field)) {
        ++frame.field;
        return WriteField(frame.list, field, stream_, root, frame.nesting);
    }
    wxString tag;
    frame.list.GetXMLTag(field.id, tag);
    if (!frame.inItems) {
        stream_.BeginElement(tag);
        frame.inItems = true;
        frame.item = 0;
        return true;
    }
    const int count = frame.list.GetItemCount();
    if (frame.item >= count) {
        stream_.EndElement(tag);
        frame.inItems = false;
        ++frame.field;
        return true;
    }
    KData item(frame.list.GetDb(), frame.list.GetItem(frame.item++));
    const int nesting = frame.nesting + 1;
    if (!item.IsValid()) {
        // A dangling item id is reported and left out, so that one bad id
        // does not keep the rest of the list from being saved.
        VASSERT(false);
    } else if (item.IsList()) {
        frames_.push_back(Frame{item, nesting});
        return true;
    } else {
        if (!WriteRecord(item, stream_, true, false, nesting))
            return false;
        --records;
    }
    if (root)
        stream_.UpdateProgress(frame.item - 1, count);
    return true;
}

bool KListXmlSteps::Step(int records) {
    if (done_)
        return true;
    if (frames_.empty() && !Begin())
        return false;
    while (!frames_.empty()) {
        if (records <= 0 && frames_.back().inItems && frames_.back().item < frames_.back().list.GetItemCount())
            return !stream_.HadWriteError();
        if (!Advance(records))
            return false;
    }
    stream_.EndElement(tag_);
    done_ = true;
    return true;
}

bool KData::SaveFile(const wxString& path, const wxString& rootName) {
    return WriteRootFile(*this, path, rootName, KS_WRITE);
}

bool KData::AppendToFile(const wxString& path, const wxString& rootName) {
    return WriteRootFile(*this, path, rootName, KS_APPEND);
}
