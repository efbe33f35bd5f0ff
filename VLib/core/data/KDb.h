#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <wx/string.h>

#include "VLib/core/data/KPool.h"

class KSchema;
class KStream;
class VDocument;
class VListColumns;

// A database: the record pool plus the schemas that give records meaning, the
// top-level table of each item table, the list-column layouts and a few
// settings. The application keeps all its records in one; the options store
// and the resource database are databases of their own.
class KDb : public KPool {
public:
    KDb() = default;
    ~KDb() override;

    // Called by the schema's constructor; an id already registered keeps its schema.
    void AddSchema(int tableId, KSchema* schema);
    void AddSchemaName(KSchema* schema, const wxString& name);
    KSchema* FindSchema(int tableId) const;
    bool HasSchema(int tableId) const { return FindSchema(tableId) != nullptr; }
    KSchema* FindSchemaByName(const wxString& name) const;
    // Every schema, in table id order.
    std::vector<KSchema*> GetSchemas() const;
    // The list schema 3530 "Table", defined on first use.
    KSchema* EnsureListSchema();

    int NewRecordOf(KSchema* schema);
    int NewRecord(int tableId);

    // A new list record; not yet a top-level table (see RegisterList).
    int CreateTable(int tid, int itemTableId, const wxString& name, bool ownsItems, int growthStep);
    void RegisterList(int listId);
    int GetTableList(int itemTableId) const;
    bool HasListNamed(const wxString& name) const { return tablesByName_.count(name) != 0; }
    int GetListByName(const wxString& name) const;
    // Top-level list ids in registration order.
    const std::vector<int>& GetTableOrder() const { return tableOrder_; }
    void ClearAllLists();
    void FreeAllRecords();

    // Lists whose current file exists but could not be read when they were
    // loaded: the safe save refuses to replace that file while they are marked.
    void SetSaveRefused(int listId, bool refused);
    bool IsSaveRefused(int listId) const { return saveRefused_.count(listId) != 0; }

    // Column layouts are owned by their callers.
    void SetColumns(int tableId, VListColumns* layout) { columns_[tableId] = layout; }
    VListColumns* GetColumns(int tableId) const;
    VListColumns* FindColumns(int tableId) const;

    // The whole database as one XML document: a "Database" element holding
    // "_BaseKey" (the record counter) and one element per top-level list in
    // registration order, named by the list's Name, with the list's fields
    // and items. Reading appends the items of every registered list the file
    // names and skips the others.
    bool WriteXML(KStream& stream, bool withRoot);
    bool WriteDatabaseXML(KStream& stream) { return WriteXML(stream, true); }
    // Reads up to the end tag `endTag`; the stream must be open for reading.
    // A broken list passes the data error on (VCHECK_DATA).
    bool ReadXML(KStream& stream, const wxString& endTag);
    // Reads past the "Database" start tag, then the database. False when there
    // is none or the data is broken; what was read before stays.
    bool ReadDatabaseXML(KStream& stream);
    // False when the file cannot be opened or written.
    bool SaveFile(const wxString& path);
    bool LoadFile(const wxString& path);

    // Every column layout as text blocks, each its table id and a comma on a
    // line, then the layout's own block (VListColumns::Serialize). Writing
    // goes in table id order. Reading gives each block to the layout of its
    // table (a block of a table without one is read and dropped) and stops at
    // the first broken block: that layout keeps the columns read so far, the
    // layouts after it keep theirs. False for a broken block or a failed write.
    bool SerializeColumns(KStream& stream, bool withSortKeys);

    // The document that defined the database, and the id it registered it under.
    VDocument* document = nullptr;
    int id = 0;
    int redirectFrom = 0;
    int redirectTo = 0;
    // 1 "%m/%d/%y", 2 "%d/%m/%y", 3 ISO, anything else "%d %b %Y".
    int dateFormat = 0;

protected:
    // A list that owns none of its items (a view, a selection, a search's
    // results) is never a stored table's part: its changes are not counted.
    bool CountsChangesOf(const uint8_t* buffer) const override;

private:
    std::unordered_map<int, VListColumns*> columns_;
    std::unordered_map<int, std::unique_ptr<KSchema>> schemas_;
    std::unordered_map<wxString, KSchema*> schemaNames_;
    std::unordered_map<int, int> tables_;
    std::vector<int> tableOrder_;
    std::unordered_map<wxString, int> tablesByName_;
    std::unordered_set<int> saveRefused_;
    // Where a list record keeps its Owndata field; -1 until the list schema is defined.
    mutable int listOwnsOffset_ = -1;
};
