// Deep copy and field-by-field comparison of records.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "VLib/core/data/KCompareValues.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KRecordWalk.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VError.h"

// --- copy ---------------------------------------------------------------------

void KData::CopyField(const KData& source, int fieldId) {
    // The walk starts with the source in it, so a linked list that leads back to this record
    // leaves it out instead of copying it into itself.
    KRecordWalk walk;
    walk.Enter(source.GetId());
    CopyFieldWalk(source, fieldId, walk);
}

// Copies one field through the getter and setter of its type. Both records must belong to the same
// table, because the field is looked up once, in this record's schema, and its type is then used
// to read the source too.
void KData::CopyFieldWalk(const KData& source, int fieldId, KRecordWalk& walk) {
    const KField* field = FieldOf(fieldId);
    if (!field || !source.IsValid() || source.GetTableId() != GetTableId()) {
        VASSERT(false);
        return;
    }
    if (field->IsSystemOrDerived())
        return;
    switch (field->type) {
    case KT_INT:
        SetInt(fieldId, source.GetInt(fieldId));
        break;
    case KT_DOUBLE:
        SetDouble(fieldId, source.GetDouble(fieldId));
        break;
    case KT_DATE: {
        wxDateTime date;
        source.GetDate(fieldId, date);
        SetDate(fieldId, date);
        break;
    }
    case KT_BLOB:
        SetBlob(fieldId, source.GetBlobBytes(fieldId), source.GetBlobSize(fieldId));
        break;
    // The linked record's contents are copied into the linked record this one already has. Copying
    // the stored id instead would leave both records sharing one target.
    case KT_LINK: {
        KData target = Linked(fieldId);
        target.CopyFromWalk(source.Linked(fieldId), walk);
        break;
    }
    case KT_TEXT:
    case KT_MEMO:
        SetText(fieldId, source.GetText(fieldId));
        break;
    default:
        break;
    }
}

void KData::CopyFrom(const KData& source) {
    KRecordWalk walk;
    CopyFromWalk(source, walk);
}

// The walk holds the records being copied, from the outermost in. A record met
// again inside its own copy (lists that hold each other) is left out of it, so
// the copy ends where the source goes round; a record shared by two lists that
// do not hold each other is copied for each.
void KData::CopyFromWalk(const KData& source, KRecordWalk& walk) {
    // Enter is tested last, so a return here never leaves an entry behind that Leave at the end
    // would have to remove. When Enter itself refuses, the entry belongs to an outer call and must
    // stay.
    if (!IsValid() || !source.IsValid() || source.GetTableId() != GetTableId() || !walk.Enter(source.GetId()))
        return;
    if (!IsList() || !source.IsList()) {
        for (int pos = K_FIRST_FIELD_POS; pos < schema_->FieldCount(); ++pos) {
            const KField& field = schema_->FieldAt(pos);
            if (!field.IsSystemOrDerived())
                CopyFieldWalk(source, field.id, walk);
        }
    } else {
        // Cleared before K_LIST_OWNDATA is copied: the old items must be deleted or just forgotten
        // by this list's own flag, not by the source's.
        ClearList(false);
        // Size and data are left out on purpose: AddItem builds them below from the duplicates.
        // Copied as they are, they would put the source's own item ids into this list.
        for (int fieldId : {K_LIST_NAME, K_LIST_TYPE, K_LIST_EXPANDED, K_LIST_OWNDATA, K_LIST_TID})
            CopyFieldWalk(source, fieldId, walk);
        const int size = source.GetItemCount();
        for (int i = 0; i < size; ++i) {
            KData item(source.GetDb(), source.GetItem(i));
            if (!walk.IsIn(item.GetId()))
                AddItem(item.DuplicateWalk(walk));
        }
    }
    // Without this, a record held by two sibling lists would be missing from the second one.
    walk.Leave(source.GetId());
}

// The id is looked up in this record's database, so it can't name a record of another one.
void KData::CopyFrom(int sourceId) {
    KData source(db_, sourceId);
    if (!IsValid() || !source.IsValid()) {
        VASSERT(false);
        return;
    }
    CopyFrom(source);
}

// Makes a record of the same schema in the same database, with none of this record's values
// copied. Returns 0 if this record is not valid.
int KData::NewRecordLike() const {
    if (!IsValid()) {
        VASSERT(false);
        return 0;
    }
    return db_->NewRecordOf(schema_);
}

// Returns the id of the new record, or 0 if none could be made. The walk starts empty, since
// CopyFromWalk enters this record itself.
int KData::Duplicate() const {
    KRecordWalk walk;
    return DuplicateWalk(walk);
}

// Works in turn with CopyFromWalk, which calls this for each item of a list, so nested lists are
// copied to their full depth under one shared walk.
int KData::DuplicateWalk(KRecordWalk& walk) const {
    const int id = NewRecordLike();
    if (id != 0) {
        KData copy(db_, id);
        copy.CopyFromWalk(*this, walk);
    }
    return id;
}

// --- comparison ---------------------------------------------------------------

int KData::CompareField(const KData& other, int signedFieldId) const {
    // The sign of the id gives the direction. With key -12 and int values 3 and 5, the difference
    // is -2, its sign -1, and times s = -1 the result is 1: this record comes after the other.
    const int s = KSign(signedFieldId);
    const bool thisList = IsList();
    const bool otherList = other.IsList();
    // In ascending order lists come before other records, whatever field was asked for.
    if (thisList && !otherList)
        return -s;
    if (otherList && !thisList)
        return s;
    // Two lists are compared by name for whatever field is asked, so IsEqual on two lists also
    // comes down to their names.
    const int fieldId = thisList ? K_LIST_NAME : std::abs(signedFieldId);
    const KField* mine = FieldOf(fieldId);
    const KField* theirs = other.FieldOf(fieldId);
    // A field that either record lacks counts as equal, which lets the next key of a sort decide.
    if (!mine || !theirs)
        return 0;

    const auto formattedTexts = [&]() {
        wxString a, b;
        FormatField(fieldId, a, 0);
        other.FormatField(fieldId, b, 0);
        return s * KCompareTexts(a, b);
    };

    if (mine->type != theirs->type) {
        const bool anyChoice = mine->Has(KF_CHOICE) || theirs->Has(KF_CHOICE);
        if (anyChoice && (KIsTextType(mine->type) || KIsTextType(theirs->type)))
            return formattedTexts();
        if (KIsTextType(mine->type) && KIsTextType(theirs->type))
            return s * KCompareTexts(GetText(fieldId), other.GetText(fieldId));
        if (KIsTextType(mine->type) && theirs->type == KT_DOUBLE)
            return static_cast<int>(s * (0.0 - other.GetDouble(fieldId)));
        if (mine->type == KT_DOUBLE && KIsTextType(theirs->type))
            return static_cast<int>(s * GetDouble(fieldId));
        return 0;
    }
    // Choices are ordered by their formatted text, not by the stored value behind it.
    if (mine->Has(KF_CHOICE) && theirs->Has(KF_CHOICE))
        return formattedTexts();

    switch (mine->type) {
    case KT_INT:
        // Widened before subtracting: -2000000000 minus 2000000000 does not fit in an int, and a
        // wrapped result would turn the order round.
        return s * KSign(static_cast<long long>(GetInt(fieldId)) - other.GetInt(fieldId));
    case KT_DOUBLE:
        return s * KCompareDoubles(GetDouble(fieldId), other.GetDouble(fieldId));
    case KT_DATE: {
        wxDateTime a, b;
        GetDate(fieldId, a);
        other.GetDate(fieldId, b);
        // Equality has to be tested first, since IsLaterThan is false for equal dates and would
        // give -s.
        if (a == b)
            return 0;
        return a.IsLaterThan(b) ? s : -s;
    }
    case KT_BLOB: {
        const int sizeA = GetBlobSize(fieldId);
        const int sizeB = other.GetBlobSize(fieldId);
        // The shorter blob sorts first, so memcmp only ever sees two blocks of the same length.
        // Empty blobs return before it, as they may have no block to point at.
        if (sizeA != sizeB)
            return s * KSign(sizeA - sizeB);
        if (sizeA == 0)
            return 0;
        return s * KSign(std::memcmp(GetBlobBytes(fieldId), other.GetBlobBytes(fieldId), static_cast<size_t>(sizeA)));
    }
    case KT_LINK: {
        const KData a = Linked(fieldId);
        const KData b = other.Linked(fieldId);
        // Items are compared by position, so the same items in another order are not equal. The 1
        // for differing items says only "not equal" and carries no direction, unlike the result
        // for differing counts.
        if (mine->IsList()) {
            const int countA = a.GetItemCount();
            const int countB = b.GetItemCount();
            if (countA != countB)
                return s * KSign(countA - countB);
            for (int i = 0; i < countA; ++i) {
                const KData itemA(db_, a.GetItem(i));
                const KData itemB(other.GetDb(), b.GetItem(i));
                if (!itemA.IsValid() || !itemB.IsValid() || !itemA.IsEqual(itemB))
                    return 1;
            }
            return 0;
        }
        // Two links that lead nowhere are equal; one that does and one that does not are
        // different.
        if (!a.IsValid() && !b.IsValid())
            return 0;
        return a.IsValid() && b.IsValid() && a.IsEqual(b) ? 0 : 1;
    }
    case KT_TEXT:
    case KT_MEMO:
        return s * KCompareTexts(GetText(fieldId), other.GetText(fieldId));
    default:
        return 0;
    }
}

// Keys are tried in order and the first that differs decides. With {5, -7}, field 7 counts only
// when field 5 is equal, and then in descending order. An empty spec makes all records equal.
int KData::CompareBySpec(const KData& other, const std::vector<int>& spec) const {
    for (int key : spec)
        if (const int result = CompareField(other, key))
            return result;
    return 0;
}

bool KData::IsEqual(const KData& other) const {
    if (!IsValid() || !other.IsValid()) {
        VASSERT(false);
        return false;
    }
    if (GetTableId() != other.GetTableId())
        return false;
    // Skips the same fields that copying skips, so a duplicate is not told apart from its source
    // by values it was never given.
    for (int pos = K_FIRST_FIELD_POS; pos < schema_->FieldCount(); ++pos) {
        const KField& field = schema_->FieldAt(pos);
        if (!field.IsSystemOrDerived() && CompareField(other, field.id) != 0)
            return false;
    }
    return true;
}
