#include "VLib/core/xml/KXmlRecordReader.h"

#include <cwchar>

#include "VLib/core/data/KChangeStamps.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VException.h"
#include "VLib/core/xml/KForeignValue.h"
#include "VLib/core/xml/KImportReport.h"
#include "VLib/core/xml/KStream.h"
#include "VLib/core/xml/VBase64.h"

namespace {

constexpr int kNestedListGrowth = 16;
const wxString kItemListTag = "Data";
const wxString kNestedListTag = "Table";

bool IsStoredLink(const KField& field) { return field.type == KT_LINK && !field.IsSystemOrDerived(); }

// Ids, derived fields and links are never read from text; nor is the
// bookkeeping of a list, which its items decide.
bool IsReadable(const KData& record, const KField& field) {
    if (field.id == K_FIELD_ID || field.IsSystemOrDerived() || field.type == KT_LINK)
        return false;
    return !record.IsList() || (field.id != K_LIST_TID && field.id != K_LIST_SIZE && field.id != K_LIST_DATA);
}

// A foreign element names a link field through the schema's tag links, its
// own name or its lower-cased name; the first field found decides.
const KField* ForeignLink(const KSchema& schema, const wxString& name) {
    const wxString lower = name.Lower();
    const KField* field = schema.FindFieldOrNull(schema.FindTagLink(lower));
    if (!field)
        field = schema.FindFieldByName(name);
    if (!field)
        field = schema.FindFieldByName(lower);
    return field && IsStoredLink(*field) ? field : nullptr;
}

// Two element names compared in one memory compare: the toolkit's own
// comparison takes two calls more to reach it, for each element read.
bool SameName(const wxString& a, const wxString& b) {
    return a.length() == b.length() && std::wmemcmp(a.wc_str(), b.wc_str(), a.length()) == 0;
}

}  // namespace

bool KXmlRecordReader::ReadToStartTag(KStream& stream, wxString& name) {
    wxString text;
    int attributeMode = 0;
    for (;;) {
        const int token = stream.ReadToken(name, text, attributeMode);
        if (token == KTOKEN_END)
            return false;
        if (token == KTOKEN_START_TAG)
            return true;
    }
}

KXmlRecordReader::Scratch& KXmlRecordReader::ScratchAt(int nesting) {
    while (scratch_.size() <= static_cast<size_t>(nesting))
        scratch_.emplace_back();
    return scratch_[static_cast<size_t>(nesting)];
}

KXmlRecordReader::FieldOrder& KXmlRecordReader::OrderAt(int nesting, const KSchema* schema) {
    while (orders_.size() <= static_cast<size_t>(nesting))
        orders_.emplace_back();
    std::deque<FieldOrder>& orders = orders_[static_cast<size_t>(nesting)];
    for (FieldOrder& order : orders)
        if (order.schema == schema)
            return order;
    orders.push_back(FieldOrder{schema, {}});
    return orders.back();
}

const KField* KXmlRecordReader::FieldNamed(FieldOrder& order, size_t position, const wxString& name) {
    if (position < order.fields.size() && SameName(order.fields[position].name, name))
        return order.fields[position].field;
    const KField* field = order.schema->FindFieldByName(name);
    if (position < kMaxRememberedNames) {
        if (position >= order.fields.size())
            order.fields.resize(position + 1);
        order.fields[position].name = name;
        order.fields[position].field = field;
    }
    return field;
}

void KXmlRecordReader::ReadRecord(KData& record, const wxString& root) {
    const KStampDeferral deferral(*db_, record.GetId());
    ReadRecord(record, root, 1);
}

void KXmlRecordReader::ReadItems(KData& list) {
    const KStampDeferral deferral(*db_, list.GetId());
    ReadItemElements(list, 0);
}

void KXmlRecordReader::ReadRecord(KData& record, const wxString& root, int nesting) {
    VCHECK_DATA(nesting <= KData::kMaxXmlNesting);
    Scratch& scratch = ScratchAt(nesting);
    wxString* open = scratch.open;
    const KField* openField[Scratch::kOpenElements] = {};
    int depth = 0;
    open[depth] = root;
    KData::XMLTagToName(open[depth++]);
    wxString& tag = scratch.tag;
    wxString& text = scratch.text;
    FieldOrder& order = OrderAt(nesting, record.GetSchema());
    size_t position = 0;
    int attributeMode = 0;
    for (;;) {
        const int token = stream_.ReadToken(tag, text, attributeMode);
        // The record's end tag never came.
        VCHECK_DATA(token != KTOKEN_END);
        if (stream_.NameHasDash())
            KData::XMLTagToName(tag);
        if (token == KTOKEN_START_TAG) {
            // Foreign data sets a record's fields from its own elements only.
            // One of them holding elements is a block of another program
            // (its steps, its instructions): their names are not the record's.
            if (depth > 1 && stream_.IsForeignXml()) {
                SkipOpenElements(open[1], depth);
                depth = 1;
                continue;
            }
            const KField* field = FieldNamed(order, position++, tag);
            if (ReadNested(record, tag, nesting, field))
                continue;
            openField[depth] = field;
            open[depth++].swap(tag);
            VCHECK_DATA(depth < Scratch::kOpenElements);
        } else if (token == KTOKEN_END_TAG) {
            // An end tag closing another element than the one open.
            VCHECK_DATA(SameName(tag, open[depth - 1]));
            if (depth == 1)
                return;
            --depth;
            StoreValue(record, tag, text, openField[depth]);
        }
    }
}

bool KXmlRecordReader::ReadNested(KData& record, const wxString& name, int nesting, const KField*& field) {
    const KSchema& schema = *record.GetSchema();
    if (stream_.IsForeignXml()) {
        // A foreign list holds nothing but records; an element of no known
        // schema is passed over whole.
        if (record.IsList()) {
            if (KSchema* itemSchema = db_->FindSchemaByName(name))
                ReadNewItem(record, db_->NewRecordOf(itemSchema), name, nesting);
            else
                SkipElement(name);
            return true;
        }
        if (const KField* link = ForeignLink(schema, name)) {
            if (ReadLinked(record, *link, name, nesting))
                return true;
            return false;
        }
    }
    if (!field)
        return false;
    if (IsStoredLink(*field))
        return ReadLinked(record, *field, name, nesting);
    if (field->id == K_LIST_DATA && record.IsList()) {
        ReadItemElements(record, nesting);
        return true;
    }
    return false;
}

// Linked records are filled where they are, never created. Without one the
// element is skipped like an unknown one.
bool KXmlRecordReader::ReadLinked(KData& record, const KField& link, const wxString& name, int nesting) {
    KData linked(db_, record.GetInt(link.id));
    if (!linked.IsValid())
        return false;
    const KStampDeferral deferral(*db_, linked.GetId());
    ReadRecord(linked, name, nesting + 1);
    if (const auto afterLoad = linked.GetSchema()->afterLoad)
        afterLoad(linked);
    return true;
}

void KXmlRecordReader::ReadItemElements(KData& list, int nesting) {
    wxString tag;
    wxString text;
    int attributeMode = 0;
    for (;;) {
        const int token = stream_.ReadToken(tag, text, attributeMode);
        if (token == KTOKEN_END || (token == KTOKEN_END_TAG && tag == kItemListTag))
            return;
        if (token != KTOKEN_START_TAG)
            continue;
        if (tag == kNestedListTag)
            ReadNewItem(list, db_->CreateTable(1, 1, kNestedListTag, true, kNestedListGrowth), tag, nesting);
        else if (KSchema* schema = db_->FindSchemaByName(tag))
            ReadNewItem(list, db_->NewRecordOf(schema), tag, nesting);
    }
}

void KXmlRecordReader::ReadItem(KData& list, KSchema* schema, const wxString& root) {
    ReadNewItem(list, db_->NewRecordOf(schema), root, 0);
}

// Reads a record just created with its defaults and appends it to the list; a
// record whose read fails is deleted with whatever was read into it.
void KXmlRecordReader::ReadNewItem(KData& list, int recordId, const wxString& root, int nesting) {
    const Mark mark{created_.size(), appended_.size()};
    created_.push_back(recordId);
    KData item(db_, recordId);
    try {
        const KStampDeferral deferral(*db_, recordId);
        ReadRecord(item, root, nesting + 1);
        if (const auto afterLoad = item.GetSchema()->afterLoad)
            afterLoad(item);
    } catch (...) {
        RollBackTo(mark);
        throw;
    }
    list.AddItem(recordId);
    appended_.push_back(Append{list.GetId(), recordId});
}

void KXmlRecordReader::StoreValue(KData& record, const wxString& name, const wxString& text, const KField* field) {
    // A stored text ends at its first NUL: a value holding one would lose its rest.
    if (text.find(wxUniChar(0)) != wxString::npos)
        VREPORT_DATA_ERROR(VTranslate("A value in this file holds a NUL character, which no text may hold. The file "
                                      "is not read."),
                           stream_.GetFileName());
    if (stream_.IsForeignXml()) {
        StoreForeignValue(record, name, text, field);
        return;
    }
    if (!field || !IsReadable(record, *field))
        return;
    // A damaged blob is an error, not a silently shortened value.
    VCHECK_DATA(field->type != KT_BLOB || VBase64IsWellFormed(text));
    // Only a date that is no date fails; in our own files that is damage.
    VCHECK_DATA(record.ParseField(field->id, text, KFMT_XML));
}

// An empty element says nothing; the schema's hook has the first word; an
// element no field answers to is reported once for its kind of record; a
// value of a derived field is the program's to compute and is passed over.
void KXmlRecordReader::StoreForeignValue(KData& record, const wxString& name, const wxString& text,
                                         const KField* field) {
    if (KIsBlankText(text))
        return;
    const KSchema& schema = *record.GetSchema();
    if (schema.tagHandler) {
        // The handler may name the element anew for the field lookup.
        wxString renamed = name;
        if (schema.tagHandler(record, renamed, text))
            return;
        field = schema.FindFieldByName(renamed);
    }
    if (!field) {
        KImportReport::Note(wxString::Format(VTranslate("the element %s was skipped."), name), true);
        return;
    }
    if (IsReadable(record, *field))
        KStoreForeignValue(record, *field, name, text);
}

void KXmlRecordReader::SkipElement(const wxString& name) { SkipOpenElements(name, 1); }

void KXmlRecordReader::SkipOpenElements(const wxString& name, int open) {
    KImportReport::Note(wxString::Format(VTranslate("the element %s was skipped."), name), true);
    wxString tag;
    wxString text;
    int attributeMode = 0;
    for (int depth = open; depth > 0;) {
        const int token = stream_.ReadToken(tag, text, attributeMode);
        // The element's end tag never came.
        VCHECK_DATA(token != KTOKEN_END);
        if (token == KTOKEN_START_TAG)
            ++depth;
        else if (token == KTOKEN_END_TAG)
            --depth;
    }
}

void KXmlRecordReader::RollBackTo(const Mark& mark) {
    // Newest first: each item is then normally the last of its list.
    for (size_t i = appended_.size(); i > mark.appended; --i) {
        const Append& append = appended_[i - 1];
        KData list(db_, append.listId);
        if (!list.IsList())
            continue;
        const int last = list.GetItemCount() - 1;
        if (last >= 0 && list.GetItem(last) == append.itemId)
            list.DetachItem(last);
        else
            list.DetachItemById(append.itemId);
    }
    appended_.resize(mark.appended);
    // Oldest first: a record deleted with the list that owned it is gone
    // before its own turn comes.
    for (size_t i = mark.created; i < created_.size(); ++i) {
        KData record(db_, created_[i]);
        if (record.IsValid())
            record.Delete();
    }
    created_.resize(mark.created);
}
