// Lists: records of the "Table" schema holding an ordered array of item ids.
#include <algorithm>
#include <cstring>
#include <vector>

#include "VLib/core/data/KChangeStamps.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KFilter.h"
#include "VLib/core/data/KRecordWalk.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/KSortKeys.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"

namespace {

// Ids are copied to and from int variables with memcpy, so this must stay equal to sizeof(int).
constexpr int kIdSize = 4;
// Allocinc is only a growth hint; one read from a damaged file must not ask
// for gigabytes or overflow.
constexpr int kMaxGrowthStep = 4096;

}  // namespace

// The item ids lie packed in the Data blob and Size says how many of them are in use. The block
// may be larger than the list, so its length alone is not the item count.
void KData::DefineTableSchema(KDb* db) {
    auto* schema = new KSchema(db, K_TABLE_LIST, "Table");
    schema->AddText(K_LIST_NAME, "Name", 256);
    schema->AddInt(K_LIST_TYPE, "Type", 0, 0);
    schema->AddInt(K_LIST_DIRTY, "Dirty", 0, 0);
    schema->AddInt(K_LIST_OWNDATA, "Owndata", 0, 0);
    schema->AddInt(K_LIST_TID, "TID", 0, 0);
    schema->AddInt(K_LIST_SIZE, "Size", 0, 0);
    schema->AddText(K_LIST_XNAME, "_XName", 64);
    schema->AddInt(K_LIST_ALLOCINC, "Allocinc", 16, 0);
    schema->AddBlob(K_LIST_DATA, "Data", 0, nullptr);
    schema->AddInt(K_LIST_EXPANDED, "_TExpanded", 1, 0);
}

bool KData::IsList() const { return IsValid() && GetTableId() == K_TABLE_LIST; }

// Never more items than the block holds, whatever a damaged file said.
int KData::ListSize() const { return std::max(0, std::min(GetInt(K_LIST_SIZE), GetBlobSize(K_LIST_DATA) / kIdSize)); }

int KData::GetItemCount() const { return IsList() ? ListSize() : 0; }

// Returns a copy, so a caller can go through the ids while the list itself changes. An empty list
// may have no block, hence the check before memcpy.
std::vector<int> KData::GetItemIds() const {
    std::vector<int> ids(static_cast<size_t>(GetItemCount()));
    if (!ids.empty())
        std::memcpy(ids.data(), GetBlobBytes(K_LIST_DATA), ids.size() * kIdSize);
    return ids;
}

// Appends the id and returns its position. The same id may be added more than once, as nothing
// here looks for duplicates.
int KData::AddItem(int recordId) {
    if (!IsList())
        return 0;
    const int n = ListSize();
    const int blockSize = GetBlobSize(K_LIST_DATA);
    // Grows by Allocinc items, or by 8 bytes (two ids) when the step is below 2. A step of 16 adds
    // 64 bytes. Even the smallest step makes room for one more id, because ListSize never counts
    // more than the block holds.
    if (blockSize < kIdSize * n + kIdSize) {
        const int step = std::min(GetInt(K_LIST_ALLOCINC), kMaxGrowthStep);
        ResizeBlock(K_LIST_DATA, blockSize + (step < 2 ? 8 : step * kIdSize), true);
    }
    // Fetched only after the resize, which may have moved the block.
    uint8_t* items = GetBlobBytes(K_LIST_DATA);
    std::memcpy(items + static_cast<size_t>(n) * kIdSize, &recordId, kIdSize);
    SetInt(K_LIST_SIZE, n + 1);
    SetDirty(true);
    return n;
}

// Resizes once to the exact need instead of step by step: 3 items and 5 new ones need 32 bytes.
// The size is written after the ids, so it never counts slots that are not filled yet.
void KData::AddItems(const std::vector<int>& recordIds) {
    if (!IsList() || recordIds.empty())
        return;
    const int n = ListSize();
    const size_t needed = (static_cast<size_t>(n) + recordIds.size()) * kIdSize;
    if (static_cast<size_t>(GetBlobSize(K_LIST_DATA)) < needed)
        ResizeBlock(K_LIST_DATA, static_cast<int>(needed), true);
    std::memcpy(GetBlobBytes(K_LIST_DATA) + static_cast<size_t>(n) * kIdSize, recordIds.data(),
                recordIds.size() * kIdSize);
    SetInt(K_LIST_SIZE, n + static_cast<int>(recordIds.size()));
    SetDirty(true);
}

// Shifts within the present block and leaves any growth to AddItem. Inserting 5 at index 1 of {10,
// 20, 30} saves 30, moves 20 up to give {10, 5, 20}, then appends 30 again. An index past the end
// appends, a negative one inserts at the front.
void KData::InsertItem(int index, int recordId) {
    if (!IsList())
        return;
    const int size = ListSize();
    if (size == 0 || index >= size) {
        AddItem(recordId);
        return;
    }
    index = std::max(index, 0);
    const int last = GetItem(size - 1);
    uint8_t* items = GetBlobBytes(K_LIST_DATA);
    // The ranges overlap, so this has to be memmove. The last id is overwritten here, which is why
    // it was read first.
    std::memmove(items + static_cast<size_t>(index + 1) * kIdSize, items + static_cast<size_t>(index) * kIdSize,
                 static_cast<size_t>(size - 1 - index) * kIdSize);
    std::memcpy(items + static_cast<size_t>(index) * kIdSize, &recordId, kIdSize);
    SetDirty(true);
    AddItem(last);
}

// Only the id in the slot changes. The record it named before is not deleted, even if the list
// owns its items.
void KData::SetItem(int index, int recordId) {
    if (!IsList() || index < 0 || index >= ListSize())
        return;
    std::memcpy(GetBlobBytes(K_LIST_DATA) + static_cast<size_t>(index) * kIdSize, &recordId, kIdSize);
    SetDirty(true);
}

// Returns 0 for an index out of range; IndexOf does not accept 0 as a record id either.
int KData::GetItem(int index) const {
    if (!IsList() || index < 0 || index >= ListSize())
        return 0;
    int id = 0;
    std::memcpy(&id, GetBlobBytes(K_LIST_DATA) + static_cast<size_t>(index) * kIdSize, kIdSize);
    return id;
}

// Finds the first match only, so DetachItemById and RemoveItemById take out one occurrence per
// call.
int KData::IndexOf(int recordId) const {
    if (recordId == 0 || !IsList()) {
        VASSERT(false);
        return -1;
    }
    const int size = ListSize();
    for (int i = 0; i < size; ++i)
        if (GetItem(i) == recordId)
            return i;
    return -1;
}

// Takes the id out of the list without touching its record. For {10, 20, 30} and index 1, 30 moves
// down and the size becomes 2; the block keeps its length, so a later AddItem can reuse the slot.
bool KData::DetachItem(int index) {
    if (!IsList() || index < 0 || index >= ListSize())
        return false;
    const int size = ListSize();
    uint8_t* items = GetBlobBytes(K_LIST_DATA);
    std::memmove(items + static_cast<size_t>(index) * kIdSize, items + static_cast<size_t>(index + 1) * kIdSize,
                 static_cast<size_t>(size - 1 - index) * kIdSize);
    SetInt(K_LIST_SIZE, size - 1);
    SetDirty(true);
    return true;
}

bool KData::RemoveItem(int index) {
    // The deletion of the item must not enter this list: an item that holds
    // it would delete it from under this call.
    KRecordWalk walk;
    walk.Enter(GetId());
    return RemoveItemWalk(index, walk);
}

bool KData::RemoveItemWalk(int index, KRecordWalk& walk) {
    if (!IsList() || index < 0 || index >= ListSize())
        return false;
    // Read before the detach, which moves the next id into this slot. The item leaves the list
    // before it is deleted, so the list does not name a record that is on its way out.
    const int itemId = GetItem(index);
    DetachItem(index);
    // Only a list with Owndata 1 deletes its items. For the others the detach was the whole job,
    // so this counts as success.
    if (GetInt(K_LIST_OWNDATA) != 1)
        return true;
    KData item(db_, itemId);
    if (item.IsValid())
        item.DeleteWalk(walk);
    else
        db_->Free(itemId);
    return true;
}

bool KData::DetachItemById(int recordId) {
    const int index = IndexOf(recordId);
    return index >= 0 && DetachItem(index);
}

bool KData::RemoveItemById(int recordId) {
    const int index = IndexOf(recordId);
    return index >= 0 && RemoveItem(index);
}

// With detachOnly the records survive whatever Owndata says; otherwise an owning list deletes them
// one by one.
void KData::ClearList(bool detachOnly) {
    if (!IsList())
        return;
    // Detaching every item only forgets them: one write.
    if (detachOnly || GetInt(K_LIST_OWNDATA) != 1) {
        // A list that is already empty is not marked dirty.
        if (ListSize() > 0) {
            SetInt(K_LIST_SIZE, 0);
            SetDirty(true);
        }
        return;
    }
    // From the end, so the ids still to be handled keep their positions and nothing has to be
    // moved down.
    for (int i = ListSize() - 1; i >= 0; --i) {
        if (detachOnly)
            DetachItem(i);
        else
            RemoveItem(i);
    }
}

void KData::SetDirty(bool dirty) { SetInt(K_LIST_DIRTY, dirty ? 1 : 0); }

// Returns the id of the first matching item, not its position, and 0 if there is none.
int KData::FindItemByField(int fieldId, int value) const {
    const int size = GetItemCount();
    for (int i = 0; i < size; ++i) {
        KData item(db_, GetItem(i));
        if (item.GetInt(fieldId) == value)
            return item.GetId();
    }
    return 0;
}

// The title is the first field after the leading system positions. GetTitle and SetTitle both go
// through this, so they read and write the same field.
int KData::GetTitleFieldId() const {
    if (!IsValid() || schema_->FieldCount() <= K_FIRST_FIELD_POS)
        return 0;
    return schema_->FieldAt(K_FIRST_FIELD_POS).id;
}

void KData::GetTitle(wxString& text) const { FormatField(GetTitleFieldId(), text, 0); }

bool KData::SetTitle(const wxString& text) { return ParseField(GetTitleFieldId(), text, 0); }

int KData::GetIconIndex() const {
    const int resId = GetIconId();
    return resId >= 0 ? VResourceImageIndex(resId) : -1;
}

// Sorts a copy of the ids; the item records themselves are neither moved nor changed.
void KData::SortList(const std::vector<int>& sortSpec, KKeptSortValues* kept) {
    if (!IsList()) {
        VASSERT(false);
        return;
    }
    const int size = ListSize();
    std::vector<int> items(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i)
        items[static_cast<size_t>(i)] = GetItem(i);
    const std::vector<int> before = items;
    KSortIdsBySpec(db_, items, sortSpec, kept);
    // An empty list may have no block at all; a list already in order is left as it was.
    if (items.empty() || items == before)
        return;
    // The ids are written straight into the block with no setter involved, so the change has to be
    // noted by hand. The dirty flag stays as it was.
    std::memcpy(GetBlobBytes(K_LIST_DATA), items.data(), items.size() * kIdSize);
    KNoteChange(*db_, GetId());
}

// Fills this list with the source's items that pass, or with every valid one if filters is null,
// and returns the resulting count. Both must share a database, as an id means nothing outside its
// own.
int KData::FilterList(KData& source, const KFilter* filters, void* context) {
    if (!IsList() || !source.IsValid() || source.GetDb() != db_) {
        VASSERT(false);
        return 0;
    }
    // Done before the source is read, so the source must be another list. If this list owns its
    // items they are deleted here, and any that the source also held fail the validity check
    // below.
    ClearList(false);
    std::vector<int> passed;
    passed.reserve(static_cast<size_t>(source.GetItemCount()));
    for (int id : source.GetItemIds()) {
        KData item(db_, id);
        if (item.IsValid() && (!filters || filters->Passes(item, context)))
            passed.push_back(id);
    }
    // Added in one go, so the block is resized at most once and the source's order is kept.
    AddItems(passed);
    return ListSize();
}

// Gives each item the next free id from IdFloor() up. With the floor at 100 and ids 100 and 102
// taken, the first item gets 101 and the second 103.
void KData::RenumberItems() {
    if (!IsList())
        return;
    int cursor = db_->IdFloor();
    const int size = ListSize();
    for (int i = 0; i < size; ++i) {
        const int oldId = GetItem(i);
        while (db_->Exists(cursor))
            ++cursor;
        db_->Move(oldId, cursor);
        // The slot must follow the move at once, or the list would go on naming the old id.
        SetItem(i, cursor);
        KData item(db_, cursor);
        // The record also carries its id in a field of its own, which has to match the id it is
        // now stored under.
        if (item.IsValid())
            item.WriteInt32(item.schema_->FindField(K_FIELD_ID), cursor);
    }
}

wxString KData::TGetName() const { return GetText(K_LIST_NAME); }

wxString KData::TGetXMLName() const { return GetText(K_LIST_XNAME); }
