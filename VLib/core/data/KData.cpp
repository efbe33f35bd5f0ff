// Record handles: construction, typed field access, blocks, reset and delete.
#include "VLib/core/data/KData.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "VLib/core/data/KChangeStamps.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KRecordWalk.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VClock.h"
#include "VLib/core/services/VDebugLog.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/xml/KStream.h"

// Reads and writes the fields of one record straight in its pool buffer. A call looks the field up
// in the schema, checks its type, and then passes the call on (an indirect field to the record its
// link names), runs the field's own function, or copies bytes at the field's offset. Memo and blob
// fields keep only a block id and a size in the record; their contents lie in a separate pool
// block. Writes that change something stamp the record by the id in its buffer, which is what
// ChangedSince relies on later. Delete and ChangedSince follow list items and links recursively,
// sharing one walk so that each record is entered once.
static_assert(sizeof(wchar_t) == 4, "text fields hold 32-bit characters");

namespace {

// The longest text, and blob in Base64, a record stores: the most the XML
// reader takes back. SetText and SetBlob refuse more, leaving the field as it
// was, so a saved table always reads.
constexpr size_t kMaxValueChars = KStream::kMaxTokenText;

// Bytes per stored character. Field and block sizes count bytes, so text capacities are divided by
// it: a 40-byte field has room for 10 characters, terminator included.
constexpr int kCharSize = 4;
constexpr int kListGrowth = 16;

// A function supplies the value of such a field. GetInt and GetDouble ask it, while SetInt,
// SetDouble, SetDate and ResetField leave the field alone.
bool IsComputedOrFormatter(const KField& field) { return field.Has(KF_COMPUTED) || field.Has(KF_FORMATTER); }

// Whole seconds only: 1999 milliseconds become 1.
int64_t MillisToSeconds(const wxDateTime& date) { return date.GetValue().GetValue() / 1000; }

// Every write ends by stamping its record; the id follows the table id at the
// start of every record (KSchema).
void StampChange(const KDb* db, const uint8_t* buffer) {
    int id = 0;
    // The second int of the record, bytes 4 to 7; bytes 0 to 3 hold the table id that Attach
    // reads.
    std::memcpy(&id, buffer + sizeof id, sizeof id);
    KNoteChange(*db, id);
}

// Writes the bytes and stamps the record, unless the field holds them already:
// a value written as it stands changes nothing, so that a record only read,
// or recalculated to the same values, stays as it was read.
void WriteChanged(const KDb* db, uint8_t* buffer, uint8_t* target, const void* bytes, size_t size) {
    // Compares bytes, not values: 0.0 written over -0.0 counts as a change, while a NaN with the
    // same bits does not.
    if (std::memcmp(target, bytes, size) == 0)
        return;
    std::memcpy(target, bytes, size);
    StampChange(db, buffer);
}

}  // namespace

// --- identity --------------------------------------------------------------

KData::KData(KDb* db, int recordId) { Attach(db, recordId); }

// Takes the pointers as given, without a lookup. The buffer must outlive the handle and start with
// the table id and the record id, because every stamp reads the id from there. A null among the
// three leaves the handle invalid.
KData::KData(KDb* db, KSchema* schema, uint8_t* buffer) : db_(db), schema_(schema), buffer_(buffer) {}

// Builds the record in stages: id and table id, linked records and lists, the modification date,
// empty block references, and only then the defaults. The last stage passes over links, since
// those records were just made with defaults of their own. Without a database or schema nothing is
// allocated and the handle stays invalid.
KData::KData(KDb* db, KSchema* schema) {
    if (!db || !schema)
        return;
    const int id = db->Allocate(schema->GetRecordSize(), schema->GetTableId());
    // Its allocation stamped it; writing its defaults stamps it once more, at the end.
    const KStampDeferral deferral(*db, id);
    db_ = db;
    schema_ = schema;
    // This pointer is kept while linked records and blocks are allocated further down, so the code
    // depends on an allocation leaving existing buffers where they are.
    buffer_ = db->Find(id);
    // The id first: every write stamps the record by it.
    WriteInt32(schema->FindField(K_FIELD_ID), id);
    WriteInt32(schema->FindField(K_FIELD_SCHEMA), schema->GetTableId());
    for (int pos = K_FIRST_FIELD_POS; pos < schema->FieldCount(); ++pos) {
        const KField& field = schema->FieldAt(pos);
        if (field.IsSystemOrDerived() || field.type != KT_LINK)
            continue;
        // A link field with neither a list nor a linked schema keeps 0, which Linked later turns
        // into an invalid handle.
        int linkId = 0;
        if (field.IsList())
            linkId = db->CreateTable(field.id, field.intDefault, field.name, true, kListGrowth);
        else if (field.linkedSchema)
            linkId = db->NewRecordOf(field.linkedSchema);
        WriteInt32(field, linkId);
    }
    WriteInt64(schema->FindField(K_FIELD_MOD), VClock::NowSeconds());
    for (int pos = K_FIRST_FIELD_POS; pos < schema->FieldCount(); ++pos) {
        const KField& field = schema->FieldAt(pos);
        // SetText, SetBlob and ClearBlock read the old id and size before they replace a block, so
        // both must be 0 before ResetFields reaches them; stray bytes would be taken for a block
        // to free. Alias and indirect fields have no reference of their own to clear.
        if ((field.type == KT_MEMO || field.type == KT_BLOB) && !field.Has(KF_ALIAS) && !field.IsIndirect())
            SetBlockRef(field, 0, 0);
    }
    ResetFields(false);
    WriteInt32(schema->FindField(K_FIELD_SCHEMA), schema->GetTableId());
}

// Dropping a handle never touches the record: it may have been deleted
// through another handle meanwhile.
KData::~KData() = default;

// Detaches first, so a failed lookup leaves an invalid handle instead of one on the previous
// record. The schema comes from the table id in the record's first four bytes; if none is found,
// IsValid answers false although the buffer is set.
void KData::Attach(KDb* db, int recordId) {
    Detach();
    if (!db || recordId == 0)
        return;
    uint8_t* buffer = db->Find(recordId);
    if (!buffer)
        return;
    db_ = db;
    buffer_ = buffer;
    int tableId = 0;
    std::memcpy(&tableId, buffer, sizeof tableId);
    schema_ = db->FindSchema(tableId);
}

void KData::Detach() {
    db_ = nullptr;
    schema_ = nullptr;
    buffer_ = nullptr;
}

int KData::GetId() const {
    if (!IsValid())
        return 0;
    return ReadInt32(schema_->FindField(K_FIELD_ID));
}

int KData::GetTableId() const { return IsValid() ? schema_->GetTableId() : 0; }

// Null stands both for an invalid handle and for an id the schema lacks, so one check by the
// caller covers both before the buffer is touched.
KField* KData::FieldOf(int fieldId) const { return IsValid() ? schema_->FindFieldOrNull(fieldId) : nullptr; }

int KData::GetFieldType(int fieldId) const {
    const KField* field = FieldOf(fieldId);
    return field ? field->type : KT_NONE;
}

bool KData::IsBool(int fieldId) const {
    const KField* field = FieldOf(fieldId);
    return field && field->type == KT_INT && field->Has(KF_BOOL);
}

// A bool is an int field with a flag, so it counts as numeric too. The type is the one declared in
// this record's schema; an indirect field is not followed to its target.
bool KData::IsNumeric(int fieldId) const {
    const int type = GetFieldType(fieldId);
    return type == KT_INT || type == KT_DOUBLE;
}

bool KData::IsText(int fieldId) const {
    const int type = GetFieldType(fieldId);
    return type == KT_TEXT || type == KT_MEMO;
}

// Points at the field's own bytes and follows no link, alias or function. The pointer may be
// unaligned, and a write through it does not stamp the record, so ChangedSince would not see it.
// An invalid handle asserts; an unknown id just answers null.
uint8_t* KData::GetFieldPtr(int fieldId) const {
    if (!schema_ || !buffer_) {
        VASSERT(false);
        return nullptr;
    }
    const KField* field = schema_->FindFieldOrNull(fieldId);
    return field ? buffer_ + field->offset : nullptr;
}

// --- raw access (buffers are unaligned: always memcpy) ----------------------

int KData::ReadInt32(const KField& field, int byteOffset) const {
    // Checks nothing: the caller must have a valid handle and a field with bytes in the record. An
    // offset of 4 reaches the size in a block reference.
    int32_t value = 0;
    std::memcpy(&value, buffer_ + field.offset + byteOffset, sizeof value);
    return value;
}

void KData::WriteInt32(const KField& field, int value, int byteOffset) {
    const int32_t stored = value;
    WriteChanged(db_, buffer_, buffer_ + field.offset + byteOffset, &stored, sizeof stored);
}

int64_t KData::ReadInt64(const KField& field) const {
    int64_t value = 0;
    std::memcpy(&value, buffer_ + field.offset, sizeof value);
    return value;
}

void KData::WriteInt64(const KField& field, int64_t value) {
    WriteChanged(db_, buffer_, buffer_ + field.offset, &value, sizeof value);
}

// A block reference takes eight bytes: the block id at 0 and its size in bytes at 4. Only the
// reference changes here; freeing the former block is up to the caller, who must do it while the
// old id is still known.
void KData::SetBlockRef(const KField& field, int blockId, int size) {
    WriteInt32(field, blockId, 0);
    WriteInt32(field, size, 4);
}

// A link that leads nowhere gives an invalid handle. On that the getters answer 0 or leave the
// text alone and the setters do nothing, so the accessors call through it without a check.
KData KData::Via(const KField& field) const { return Linked(field.viaLinkFieldId); }

KData KData::Linked(int linkFieldId) const {
    const KField* link = FieldOf(linkFieldId);
    if (!link || link->type != KT_LINK || link->size == 0)
        return KData();
    return KData(db_, ReadInt32(*link));
}

// --- ints and doubles -------------------------------------------------------

int KData::GetInt(int fieldId, int flags) const {
    // A link field is read as an int as well and answers the id of the linked record.
    const KField* field = FieldOf(fieldId);
    if (!field || (field->type != KT_INT && field->type != KT_LINK))
        return 0;
    if (field->IsIndirect())
        return Via(*field).GetInt(field->viaTargetFieldId, flags);
    if (IsComputedOrFormatter(*field)) {
        if (!field->computedInt)
            return 0;
        // This method is const, so the function gets a copy of the handle; the copy shares the
        // buffer and sees the same record.
        KData self(*this);
        return field->computedInt(self);
    }
    return ReadInt32(*field);
}

void KData::SetInt(int fieldId, int value) {
    const KField* field = FieldOf(fieldId);
    if (!field || (field->type != KT_INT && field->type != KT_LINK))
        return;
    if (field->IsIndirect()) {
        Via(*field).SetInt(field->viaTargetFieldId, value);
        return;
    }
    // A field of size 0 has no bytes in the record, so a write at its offset would land on other
    // data.
    if (IsComputedOrFormatter(*field) || field->size == 0)
        return;
    WriteInt32(*field, value);
}

double KData::GetDouble(int fieldId) const {
    const KField* field = FieldOf(fieldId);
    if (!field || field->type != KT_DOUBLE)
        return 0.0;
    if (field->IsIndirect())
        return Via(*field).GetDouble(field->viaTargetFieldId);
    // Read by id once more, so a source that is itself indirect or computed is resolved in turn.
    if (field->Has(KF_ALIAS))
        return GetDouble(field->aliasSourceId);
    if (IsComputedOrFormatter(*field)) {
        KData self(*this);
        if (field->computedDouble)
            return field->computedDouble(self);
        // This form is told the field id, so one function can serve several fields. The form
        // without an id wins when both are set.
        if (field->computedDoubleId)
            return field->computedDoubleId(self, fieldId);
        return 0.0;
    }
    double value = 0.0;
    std::memcpy(&value, buffer_ + field->offset, sizeof value);
    return value;
}

void KData::SetDouble(int fieldId, double value) {
    const KField* field = FieldOf(fieldId);
    if (!field || field->type != KT_DOUBLE)
        return;
    if (field->IsIndirect()) {
        Via(*field).SetDouble(field->viaTargetFieldId, value);
        return;
    }
    if (IsComputedOrFormatter(*field))
        return;
    // Comes after the test for computed fields, the other way round from GetDouble: a field that
    // is both alias and computed reads its source but is not written.
    if (field->Has(KF_ALIAS)) {
        SetDouble(field->aliasSourceId, value);
        return;
    }
    WriteChanged(db_, buffer_, buffer_ + field->offset, &value, sizeof value);
}

// --- texts ------------------------------------------------------------------

void KData::GetText(int fieldId, wxString& text) const {
    // An unknown field, another type or a memo without a block leaves the caller's text as it was.
    // The overload that returns a string starts from an empty one.
    const KField* field = FieldOf(fieldId);
    if (!field || (field->type != KT_TEXT && field->type != KT_MEMO))
        return;
    if (field->IsIndirect()) {
        Via(*field).GetText(field->viaTargetFieldId, text);
        return;
    }
    KData self(*this);
    if (field->Has(KF_FORMATTER) && field->formatter) {
        // The last argument gives the direction: 1 here to produce the text, 0 in SetText to take
        // one in.
        field->formatter(self, text, 1);
        if (field->Has(KF_UNITS)) {
            wxString label;
            GetUnitsLabel(fieldId, label);
            text << " " << label;
        }
        return;
    }
    if (IsComputedOrFormatter(*field)) {
        VASSERT(field->computedText != nullptr);
        if (field->computedText)
            field->computedText(self, text);
        return;
    }
    const uint8_t* chars = nullptr;
    size_t capacity = 0;
    if (field->type == KT_MEMO) {
        chars = GetBlobBytes(fieldId);
        capacity = static_cast<size_t>(GetBlobSize(fieldId)) / kCharSize;
        if (!chars)
            return;
    } else {
        chars = buffer_ + field->offset;
        capacity = static_cast<size_t>(field->size) / kCharSize;
    }
    // Gathered in a buffer the thread keeps, then copied into the text's own
    // capacity: a table's save reads millions of texts.
    thread_local std::wstring value;
    // Drops the text of the previous call on this thread but keeps its capacity.
    value.clear();
    // Ends at the first zero character or at the capacity, so a text that fills its field without
    // a terminator is not read past its end.
    for (size_t i = 0; i < capacity; ++i) {
        uint32_t c = 0;
        std::memcpy(&c, chars + i * kCharSize, sizeof c);
        if (c == 0)
            break;
        value.push_back(static_cast<wchar_t>(c));
    }
    text.assign(value.data(), value.size());
}

wxString KData::GetText(int fieldId) const {
    wxString text;
    GetText(fieldId, text);
    return text;
}

void KData::SetText(int fieldId, const wxString& text) {
    const KField* field = FieldOf(fieldId);
    if (!field)
        return;
    // Tested before the type, so a field that is not a text can still be set from one when it has
    // a formatter. The formatter gets a copy because the caller's text is const.
    if (field->Has(KF_FORMATTER) && field->formatter) {
        wxString copy = text;
        KData self(*this);
        field->formatter(self, copy, 0);
        return;
    }
    if (field->type != KT_TEXT && field->type != KT_MEMO)
        return;
    if (IsComputedOrFormatter(*field))
        return;
    if (field->IsIndirect()) {
        Via(*field).SetText(field->viaTargetFieldId, text);
        return;
    }
    // Text aliases are not written, unlike double aliases, which pass the value on to their
    // source.
    if (field->Has(KF_ALIAS))
        return;
    // Characters straight from the text's own buffer: a long note is copied once.
    static_assert(wxUSE_UNICODE_WCHAR, "texts hold wide characters, so wc_str() copies nothing");
    const wchar_t* chars = text.wc_str();
    size_t length = text.length();
    uint8_t* target = nullptr;
    if (field->type == KT_TEXT) {
        const size_t capacity = static_cast<size_t>(field->size) / kCharSize;
        if (capacity == 0)
            return;
        // A longer text is cut to leave room for the terminator: 40 bytes hold 10 characters, so a
        // text of 12 is stored as its first 9.
        length = std::min(length, capacity - 1);
        target = buffer_ + field->offset;
    } else {
        if (length > kMaxValueChars) {
            VDebugLog("A text of %zu characters was not stored: a file holds at most %zu", length, kMaxValueChars);
            return;
        }
        // Room for the text and its terminator: 5 characters need 5 * 4 + 4 = 24 bytes.
        const int needed = static_cast<int>(length) * kCharSize + kCharSize;
        const int blockSize = GetBlobSize(fieldId);
        // An empty text needs no block when the memo has none yet.
        if (length == 0 && blockSize == 0)
            return;
        // The block only grows; a shorter text stays in the larger block, and the terminator marks
        // its end. The target is fetched afterwards because a resize puts the contents in a new
        // block.
        if (blockSize < needed)
            ResizeBlock(fieldId, needed, true);
        target = GetBlobBytes(fieldId);
        if (!target)
            return;
    }
    static_assert(sizeof(wchar_t) == kCharSize, "stored characters are the toolkit's wide characters");
    const uint32_t terminator = 0;
    // The terminator has to match too. Storing "ab" over "abc" finds the first two characters
    // equal, but the next one is "c" and not zero, so the text is written.
    if (std::memcmp(target, chars, length * kCharSize) == 0 &&
        std::memcmp(target + length * kCharSize, &terminator, sizeof terminator) == 0)
        return;
    std::memcpy(target, chars, length * kCharSize);
    std::memcpy(target + length * kCharSize, &terminator, sizeof terminator);
    // A memo's characters lie outside the record, and its reference stays the same when the block
    // is reused, so the record is stamped here directly.
    StampChange(db_, buffer_);
}

// --- dates ------------------------------------------------------------------

void KData::StoreDateSeconds(const KField& field, int64_t seconds) { WriteInt64(field, seconds); }

void KData::SetDate(int fieldId, const wxDateTime& date) {
    const KField* field = FieldOf(fieldId);
    if (!field || field->type != KT_DATE || IsComputedOrFormatter(*field))
        return;
    if (field->IsIndirect()) {
        Via(*field).SetDate(field->viaTargetFieldId, date);
        return;
    }
    // Dates before 1970 or missing store the current time; there is no 2038 limit.
    const int64_t seconds = date.IsValid() ? MillisToSeconds(date) : -1;
    StoreDateSeconds(*field, seconds >= 0 ? seconds : VClock::NowSeconds());
}

void KData::SetDateSeconds(int fieldId, int64_t seconds) {
    if (seconds == -1)
        return;
    if (seconds == 0) {
        SetDate(fieldId, VClock::Now());
        return;
    }
    // Other negative values end as the current time too: -5 is a date before 1970, which SetDate
    // replaces.
    SetDate(fieldId, wxDateTime(static_cast<time_t>(seconds)));
}

void KData::Touch() {
    SetDate(K_FIELD_MOD, wxInvalidDateTime);
    // Modified now, even within the second its date already holds.
    if (IsValid())
        StampChange(db_, buffer_);
}

// --- blocks -------------------------------------------------------------------

uint8_t* KData::GetBlobBytes(int fieldId) const {
    const KField* field = FieldOf(fieldId);
    if (!field || (field->type != KT_MEMO && field->type != KT_BLOB) || field->size == 0)
        return nullptr;
    // The size decides whether there is a block, not the id. The pointer leads into the pool and
    // must be fetched again after ResizeBlock, ClearBlock or SetBlob on the same field.
    if (ReadInt32(*field, 4) == 0)
        return nullptr;
    return db_->Find(ReadInt32(*field, 0));
}

int KData::GetBlobSize(int fieldId) const {
    const KField* field = FieldOf(fieldId);
    if (!field || (field->type != KT_MEMO && field->type != KT_BLOB) || field->size == 0)
        return 0;
    return ReadInt32(*field, 4);
}

int KData::GetBlobId(int fieldId) const {
    const KField* field = FieldOf(fieldId);
    if (!field || (field->type != KT_MEMO && field->type != KT_BLOB) || field->size == 0)
        return 0;
    return ReadInt32(*field, 0);
}

// Always moves to a new block, even for the same size. The old block is freed only after its
// contents are copied, and the smaller size limits the copy: going from 24 to 40 bytes copies 24
// and writes nothing to the last 16.
void KData::ResizeBlock(int fieldId, int newSize, bool keepContents) {
    const KField* field = FieldOf(fieldId);
    if (!field || (field->type != KT_MEMO && field->type != KT_BLOB) || field->size == 0)
        return;
    const int oldId = ReadInt32(*field, 0);
    const int oldSize = ReadInt32(*field, 4);
    const int newId = db_->Allocate(newSize, KPool::kBlobTableId);
    uint8_t* newBlock = db_->Find(newId);
    const uint8_t* oldBlock = oldId ? db_->Find(oldId) : nullptr;
    if (keepContents && oldBlock)
        std::memcpy(newBlock, oldBlock, static_cast<size_t>(std::min(oldSize, newSize)));
    if (oldId != 0 && oldSize > 0)
        db_->Free(oldId);
    SetBlockRef(*field, newId, newSize);
}

// The block is freed while its id can still be read; the zeroed reference then keeps a second call
// from freeing it again.
void KData::ClearBlock(int fieldId) {
    const KField* field = FieldOf(fieldId);
    if (!field || (field->type != KT_MEMO && field->type != KT_BLOB) || field->size == 0)
        return;
    if (const int blockId = ReadInt32(*field, 0))
        db_->Free(blockId);
    SetBlockRef(*field, 0, 0);
}

void KData::SetBlob(int fieldId, const void* bytes, int size) {
    const KField* field = FieldOf(fieldId);
    if (!field || field->type != KT_BLOB || field->IsSystemOrDerived())
        return;
    // A negative size counts as 0, which drops the block. The limit applies to the Base64 length:
    // 10 bytes make (10 + 2) / 3 * 4 = 16 characters.
    size = std::max(size, 0);
    // Written as Base64: four characters for every three bytes.
    if ((static_cast<size_t>(size) + 2) / 3 * 4 > kMaxValueChars) {
        VDebugLog("A blob of %d bytes was not stored: a file holds at most %zu characters", size, kMaxValueChars);
        return;
    }
    const int currentId = ReadInt32(*field, 0);
    const int currentSize = ReadInt32(*field, 4);
    if (size == 0 && currentSize == 0)
        return;
    if (currentId != 0) {
        if (size == 0) {
            ClearBlock(fieldId);
            return;
        }
        if (size == currentSize) {
            if (std::memcmp(GetBlobBytes(fieldId), bytes, static_cast<size_t>(size)) == 0)
                return;
            // The same size is overwritten in place, so the block id and the record's own bytes
            // stay as they are and the stamp has to be set by hand.
            db_->Write(currentId, bytes, size);
            StampChange(db_, buffer_);
            return;
        }
        // The old block goes before the new bytes are copied, so the caller's bytes must not lie
        // inside it. Zeroing the reference keeps the record from naming a freed block while the
        // new one is allocated.
        db_->Free(currentId);
        SetBlockRef(*field, 0, 0);
    }
    const int blockId = db_->Allocate(size, KPool::kBlobTableId);
    SetBlockRef(*field, blockId, size);
    db_->Write(blockId, bytes, size);
    StampChange(db_, buffer_);
}

// --- reset, clear, delete -----------------------------------------------------

void KData::Reset(int fieldId) {
    if (const KField* field = FieldOf(fieldId))
        ResetField(*field);
}

// Numbers are written as SetInt and SetDouble write them, once the checks
// they share with a reset are passed.
void KData::ResetField(const KField& field) {
    const int fieldId = field.id;
    // The id and table id must survive a reset, since stamping and Attach read them. An indirect
    // field belongs to another record, and a computed one has no stored value to reset.
    if (fieldId == 0 || fieldId == K_FIELD_ID || fieldId == K_FIELD_SCHEMA || field.IsIndirect() ||
        IsComputedOrFormatter(field))
        return;
    if (field.Has(KF_ALIAS)) {
        Reset(field.aliasSourceId);
        return;
    }
    switch (field.type) {
    case KT_INT:
        if (field.size != 0)
            WriteInt32(field, field.intDefault);
        break;
    case KT_DOUBLE:
        WriteChanged(db_, buffer_, buffer_ + field.offset, &field.doubleDefault, sizeof field.doubleDefault);
        break;
    case KT_TEXT:
    case KT_MEMO:
        SetText(fieldId, field.defaultText);
        break;
    case KT_DATE:
        // A default of 0 or -1 means the moment of the reset. Other defaults are stored as they
        // are, without the check for dates before 1970 that SetDate makes.
        StoreDateSeconds(field,
                         field.dateDefault == 0 || field.dateDefault == -1 ? VClock::NowSeconds() : field.dateDefault);
        break;
    case KT_BLOB:
        if (field.blobDefaultData)
            SetBlob(fieldId, field.blobDefaultData, field.blobDefaultSize);
        else
            ClearBlock(fieldId);
        break;
    case KT_LINK: {
        // The link itself stays: the linked record goes back to its defaults, or the linked list
        // is emptied, under the same id.
        KData linked = Linked(fieldId);
        if (linked.IsList())
            linked.ClearList(false);
        else
            linked.Clear();
        break;
    }
    default:
        break;
    }
}

void KData::ResetAllFields() { ResetFields(true); }

void KData::ResetFields(bool withLinks) {
    if (!IsValid())
        return;
    for (int pos = K_FIRST_FIELD_POS; pos < schema_->FieldCount(); ++pos) {
        const KField& field = schema_->FieldAt(pos);
        if (!field.IsSystemOrDerived() && (withLinks || field.type != KT_LINK))
            ResetField(field);
    }
}

// For a list only its items are dealt with here; the list's other fields are not reset.
void KData::Clear() {
    if (IsList())
        ClearList(false);
    else
        ResetAllFields();
}

// Clears this handle only. Other handles on the record keep their pointers and still answer true
// to IsValid, so they must not be used afterwards.
void KData::Delete() {
    KRecordWalk walk;
    DeleteWalk(walk);
}

// The walk keeps every record this deletion has entered: two owning lists that
// hold each other (a folder moved into its own subfolder) end it instead of
// sending it round for ever, and no record is freed twice.
void KData::DeleteWalk(KRecordWalk& walk) {
    if (!IsValid() || !walk.Enter(GetId()))
        return;
    // From last to first, so that removing an item does not shift the ones still to come.
    for (int i = GetItemCount() - 1; i >= 0; --i)
        RemoveItemWalk(i, walk);
    for (int pos = K_FIRST_FIELD_POS; pos < schema_->FieldCount(); ++pos) {
        const KField& field = schema_->FieldAt(pos);
        if (field.IsSystemOrDerived())
            continue;
        if (field.type == KT_LINK) {
            // A linked record belongs to this record: delete it whole, so that
            // its blocks, lists and owned items do not stay behind in the pool.
            const int linkId = ReadInt32(field);
            KData linked(db_, linkId);
            // A linked record the walk has entered already is left to the call that entered it.
            // The plain Free below is for an id that gives no valid handle, for example when no
            // schema is found for its table.
            if (linked.IsValid())
                linked.DeleteWalk(walk);
            else if (linkId != 0)
                db_->Free(linkId);
            WriteInt32(field, 0);
        } else if (field.type == KT_MEMO || field.type == KT_BLOB) {
            ClearBlock(field.id);
        }
    }
    // Comes last because items, links and block ids are read from this buffer, and so is the id
    // passed here.
    db_->Free(GetId());
    db_ = nullptr;
    schema_ = nullptr;
    buffer_ = nullptr;
}

bool KData::ChangedSince(uint64_t stamp) const {
    KRecordWalk walk;
    return ChangedSinceWalk(stamp, walk);
}

bool KData::ChangedSinceWalk(uint64_t stamp, KRecordWalk& walk) const {
    // A record met again answers false: its first visit already reports any change, and this ends
    // a cycle.
    if (!IsValid() || !walk.Enter(GetId()))
        return false;
    // Strictly later: a record stamped 7 has changed since 6, but not since 7.
    if (KChangeStamp(*db_, GetId()) > stamp)
        return true;
    for (int i = 0; i < GetItemCount(); ++i) {
        if (KData(db_, GetItem(i)).ChangedSinceWalk(stamp, walk))
            return true;
    }
    for (int pos = K_FIRST_FIELD_POS; pos < schema_->FieldCount(); ++pos) {
        const KField& field = schema_->FieldAt(pos);
        if (field.type == KT_LINK && !field.IsSystemOrDerived() &&
            KData(db_, ReadInt32(field)).ChangedSinceWalk(stamp, walk))
            return true;
    }
    return false;
}

const int* KData::GetTemplateFields(int templateId) const {
    if (!IsValid())
        return nullptr;
    // Null means either an invalid handle or a template the schema does not have. The array is the
    // form's own, so the caller must not free it.
    const KForm* form = schema_->FindDialogTemplate(templateId);
    return form ? form->GetFields() : nullptr;
}

bool KData::HasTemplate(int templateId) const {
    return IsValid() && schema_->FindDialogTemplate(templateId) != nullptr;
}
