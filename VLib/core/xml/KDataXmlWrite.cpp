// Native XML records: the writer and the record files.
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/xml/KListXmlSteps.h"
#include "VLib/core/xml/KStream.h"
#include "VLib/core/xml/KXmlMarkupCache.h"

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

// The stream being written and the markup its writer made so far.
struct XmlOutput {
    KStream& stream;
    KXmlMarkupCache& markup;
};

bool WriteRecord(KData& record, XmlOutput& out, bool withSchemaElement, bool progress, int nesting);

// Items from `first` up to `end` with their schema elements. A dangling item
// id is reported and left out, so that one bad id does not keep the rest of
// the list from being saved.
bool WriteItems(const KData& list, XmlOutput& out, bool progress, int nesting, int first, int end) {
    KStream& stream = out.stream;
    const int count = list.GetItemCount();
    for (int i = first; i < end; ++i) {
        KData item(list.GetDb(), list.GetItem(i));
        if (!item.IsValid())
            VASSERT(false);
        else if (!WriteRecord(item, out, true, false, nesting))
            return false;
        if (progress)
            stream.UpdateProgress(i, count);
    }
    return true;
}

bool WriteLinked(const KData& record, const KField& link, XmlOutput& out, int nesting) {
    KData linked(record.GetDb(), record.GetInt(link.id));
    if (!linked.IsValid()) {
        VASSERT(false);
        return true;
    }
    return WriteRecord(linked, out, false, false, nesting);
}

bool IsItemsField(const KData& record, const KField& field) { return field.id == K_LIST_DATA && record.IsList(); }

// One field's element; a link holds the linked record's fields, a list's
// items field every item.
bool WriteField(KData& record, const KField& field, const KElementMarkup& element, XmlOutput& out, bool progress,
                int nesting) {
    KStream& stream = out.stream;
    if (field.type == KT_LINK || IsItemsField(record, field)) {
        stream.BeginElement(element);
        const bool written = field.type == KT_LINK
                                 ? WriteLinked(record, field, out, nesting + 1)
                                 : WriteItems(record, out, progress, nesting + 1, 0, record.GetItemCount());
        if (!written)
            return false;
        stream.EndElement(element);
        return true;
    }
    wxString& value = out.markup.value;
    record.FormatField(field.id, value, KFMT_XML);
    stream.WriteElement(element, value);
    return true;
}

bool WriteRecord(KData& record, XmlOutput& out, bool withSchemaElement, bool progress, int nesting) {
    if (nesting > KData::kMaxXmlNesting) {
        VASSERT(false);
        return false;
    }
    const KSchema& schema = *record.GetSchema();
    const KXmlMarkupCache::SchemaMarkup& markup = out.markup.Of(schema);
    if (schema.beforeSave)
        schema.beforeSave(record);
    if (withSchemaElement)
        out.stream.BeginElement(markup.record);
    for (int pos = 0; pos < schema.FieldCount(); ++pos) {
        const KField& field = schema.FieldAt(pos);
        if (!field.IsSystemOrDerived() && !WriteField(record, field, markup.fields[pos], out, progress, nesting))
            return false;
    }
    if (withSchemaElement)
        out.stream.EndElement(markup.record);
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

const KXmlMarkupCache::SchemaMarkup& KXmlMarkupCache::Of(const KSchema& schema) {
    SchemaMarkup& made = bySchema_[&schema];
    // Made again when fields came meanwhile: a list may be written in steps with other work between them.
    if (!made.record.tag.empty() && made.fields.size() == static_cast<size_t>(schema.FieldCount()))
        return made;
    made.record = KElementMarkup(ToTag(schema.GetName()));
    made.fields.clear();
    made.fields.reserve(static_cast<size_t>(schema.FieldCount()));
    for (int pos = 0; pos < schema.FieldCount(); ++pos)
        made.fields.emplace_back(ToTag(schema.FieldAt(pos).name));
    return made;
}

void KData::GetXMLTag(int fieldId, wxString& tag) const {
    const KField* field = FieldOf(fieldId);
    tag = field ? ToTag(field->name) : wxString();
}

bool KData::WriteXML(KStream& stream, bool withSchemaElement, bool progress) {
    if (!IsValid() || !IsWritable(stream)) {
        VASSERT(false);
        return false;
    }
    KXmlMarkupCache markup;
    XmlOutput out{stream, markup};
    return WriteRecord(*this, out, withSchemaElement, progress, 1);
}

bool KData::WriteItemsXML(KStream& stream, bool progress) {
    if (!IsList() || !IsWritable(stream)) {
        VASSERT(false);
        return false;
    }
    KXmlMarkupCache markup;
    XmlOutput out{stream, markup};
    return WriteItems(*this, out, progress, 1, 0, GetItemCount());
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
            stream_.BeginElement(markup_.Of(schema).record);
        frame.field = 0;
        return true;
    }
    if (frame.field >= schema.FieldCount()) {
        if (!root)
            stream_.EndElement(markup_.Of(schema).record);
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
    const KElementMarkup& tag = markup_.Of(schema).fields[frame.field];
    if (!IsItemsField(frame.list, field)) {
        ++frame.field;
        XmlOutput out{stream_, markup_};
        return WriteField(frame.list, field, tag, out, root, frame.nesting);
    }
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
        XmlOutput out{stream_, markup_};
        if (!WriteRecord(item, out, true, false, nesting))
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
