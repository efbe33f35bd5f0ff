/*
 * Keeps the schemas, the top-level lists and the refused-save marks of one database, on top of the
 * pool that stores its records. Schemas are filed by table id, which owns them, and by name. Lists
 * are records themselves: CreateTable makes one on the list schema, and RegisterList must then
 * file it before the lookups by item table or name can find it.
 */
#include "VLib/core/data/KDb.h"

#include <algorithm>
#include <cstring>

#include "VLib/core/data/KChangeStamps.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"

// Records go while their schemas still exist, and the name map, which holds bare pointers, is
// emptied before the id map deletes the schemas.
KDb::~KDb() {
    KForgetCompanions(*this);
    FreeAllRecords();
    schemaNames_.clear();
    schemas_.clear();
}

// Takes ownership of the schema, except when the id is already filed: then neither the pointer nor
// its name is taken.
void KDb::AddSchema(int tableId, KSchema* schema) {
    if (schemas_.count(tableId))
        return;
    schemas_[tableId].reset(schema);
    schemaNames_[schema->GetName()] = schema;
}

void KDb::AddSchemaName(KSchema* schema, const wxString& name) { schemaNames_[name] = schema; }

KSchema* KDb::FindSchema(int tableId) const {
    auto found = schemas_.find(tableId);
    return found == schemas_.end() ? nullptr : found->second.get();
}

KSchema* KDb::FindSchemaByName(const wxString& name) const {
    auto found = schemaNames_.find(name);
    return found == schemaNames_.end() ? nullptr : found->second;
}

std::vector<KSchema*> KDb::GetSchemas() const {
    std::vector<KSchema*> schemas;
    for (const auto& entry : schemas_)
        schemas.push_back(entry.second.get());
    // The map has no order of its own, so the sort makes the result repeatable.
    std::sort(schemas.begin(), schemas.end(),
              [](const KSchema* a, const KSchema* b) { return a->GetTableId() < b->GetTableId(); });
    return schemas;
}

KSchema* KDb::EnsureListSchema() {
    if (!HasSchema(K_TABLE_LIST))
        KData::DefineTableSchema(this);
    return FindSchema(K_TABLE_LIST);
}

// Reads the table id from the first four bytes of the record. Records of other tables count, and
// so do lists as long as the owning field's place is unknown. The copies by memcpy put no demand
// on the buffer's alignment.
bool KDb::CountsChangesOf(const uint8_t* buffer) const {
    int32_t tableId = 0;
    std::memcpy(&tableId, buffer, sizeof tableId);
    if (tableId != K_TABLE_LIST)
        return true;
    if (listOwnsOffset_ < 0) {
        const KSchema* lists = FindSchema(K_TABLE_LIST);
        const KField* owns = lists ? lists->FindFieldOrNull(K_LIST_OWNDATA) : nullptr;
        if (!owns)
            return true;
        // Looked up once and kept, so the field's offset must not change after this.
        listOwnsOffset_ = owns->offset;
    }
    int32_t owns = 0;
    std::memcpy(&owns, buffer + listOwnsOffset_, sizeof owns);
    return owns != 0;
}

int KDb::NewRecordOf(KSchema* schema) {
    KData record(this, schema);
    return record.GetId();
}

int KDb::NewRecord(int tableId) {
    KSchema* schema = FindSchema(tableId);
    return schema ? NewRecordOf(schema) : 0;
}

int KDb::CreateTable(int tid, int itemTableId, const wxString& name, bool ownsItems, int growthStep) {
    if (tid == 0)
        return 0;
    const wxString listName = name.empty() ? VResourceText(itemTableId, K_RES_SHORT_NAME) : name;
    KData list(this, EnsureListSchema());
    list.SetInt(K_LIST_TID, tid);
    list.SetInt(K_LIST_TYPE, itemTableId);
    list.SetInt(K_LIST_SIZE, 0);
    list.SetInt(K_LIST_ALLOCINC, growthStep);
    list.SetText(K_LIST_NAME, listName);
    list.SetInt(K_LIST_OWNDATA, ownsItems ? 1 : 0);
    // RegisterList files the list under this field, not under K_LIST_NAME.
    list.SetText(K_LIST_XNAME, listName);
    return list.GetId();
}

// Both checks come before the first write, so a refused list leaves the two maps and the order as
// they were.
void KDb::RegisterList(int listId) {
    KData list(this, listId);
    const int itemTable = list.GetInt(K_LIST_TYPE);
    if (tables_.count(itemTable)) {
        VASSERT(false);
        return;
    }
    wxString name;
    list.GetText(K_LIST_XNAME, name);
    if (tablesByName_.count(name)) {
        VASSERT(false);
        return;
    }
    tables_[itemTable] = listId;
    tablesByName_[name] = listId;
    tableOrder_.push_back(listId);
}

int KDb::GetTableList(int itemTableId) const {
    auto found = tables_.find(itemTableId);
    return found == tables_.end() ? 0 : found->second;
}

int KDb::GetListByName(const wxString& name) const {
    auto found = tablesByName_.find(name);
    if (found == tablesByName_.end()) {
        VASSERT(false);
        return 0;
    }
    return found->second;
}

void KDb::ClearAllLists() {
    for (int listId : tableOrder_) {
        KData list(this, listId);
        list.ClearList(false);
    }
}

void KDb::FreeAllRecords() {
    FreeAll();
    saveRefused_.clear();
}

void KDb::SetSaveRefused(int listId, bool refused) {
    if (refused)
        saveRefused_.insert(listId);
    else
        saveRefused_.erase(listId);
}

VListColumns* KDb::GetColumns(int tableId) const {
    auto found = columns_.find(tableId);
    return found == columns_.end() ? nullptr : found->second;
}

// Redirects one step only: with redirectFrom 5 and redirectTo 9, id 5 gets the layout of 9. A
// redirectFrom of 0 means no redirection.
VListColumns* KDb::FindColumns(int tableId) const {
    return GetColumns(tableId == redirectFrom && redirectFrom != 0 ? redirectTo : tableId);
}
