/*
 * Fills the application's shipped lists from tab-separated sources and writes those lists out as
 * table files. One SourceReader serves a whole run: for each list it makes the records first, then
 * the items of their list fields, because an item row finds its owner by the name collected in the
 * first pass. The reader also remembers which files it opened, so that a source left over at the
 * end can be reported. Problems gather in the caller's array while reading goes on, and it is up
 * to the caller not to write after a failed read.
 */
#include "buildtools/tablegen/DefaultTables.h"

#include <map>
#include <vector>

#include <wx/dir.h>
#include <wx/filename.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VProgress.h"
#include "VLib/core/store/VPaths.h"
#include "Zymora2/document/storage/ZYTableStorage.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "buildtools/tablegen/SourceValue.h"
#include "buildtools/tsv/TsvTable.h"

namespace {

// The records of one table by name, for the name check and the rows of its
// item lists.
using RecordsByName = std::map<wxString, int>;

// Keeps references to the database and the error array, so both must outlive it. The list of files
// read grows over all tables, which is why a new reader for each table would make the check for
// stray sources fail.
class SourceReader {
public:
    // The folder must end with a separator, since file names are simply appended to it.
    SourceReader(KDb& db, const wxString& folder, wxArrayString& errors) : db_(db), folder_(folder), errors_(errors) {}

    void ReadTable(KData& list, KSchema& schema);
    // The file names read so far.
    const wxArrayString& FilesRead() const { return filesRead_; }

private:
    bool ReadFile(const wxString& name, TsvTable& table);
    // The field of each column; none for a column that gives no field (the
    // first `skipped` ones, and those reported as unknown).
    std::vector<const KField*> MapColumns(const KSchema& schema, const TsvTable& table, size_t skipped);
    // A new record of the schema holding the row's cells; 0 when a cell does
    // not fit its field (reported; no record is left).
    int RecordFromRow(KSchema& schema, const TsvTable& table, const TsvRow& row,
                      const std::vector<const KField*>& fields);
    void ReadItems(const KSchema& schema, const KField& listField, const RecordsByName& owners);

    KDb& db_;
    wxString folder_;
    wxArrayString& errors_;
    wxArrayString filesRead_;
};

// Success means that a header was found, whatever ReadTsvFile answers: a file with some bad lines
// still gives its remaining rows, and their problems show up in the same run.
bool SourceReader::ReadFile(const wxString& name, TsvTable& table) {
    // Noted before the reading, so that an unreadable file is not reported a second time as
    // belonging to no table.
    filesRead_.Add(name);
    const size_t errorsBefore = errors_.size();
    ReadTsvFile(folder_ + name, table, errors_);
    // A file that cannot be read has been reported already.
    if (table.headerLine == 0 && errors_.size() == errorsBefore)
        errors_.Add(folder_ + name + ": there is no header line naming the columns");
    return table.headerLine != 0;
}

// The result runs parallel to the table's columns, so index i means the same column in both.
// System and derived fields are left out of the lookup, and a column naming one is therefore
// reported like an unknown one.
std::vector<const KField*> SourceReader::MapColumns(const KSchema& schema, const TsvTable& table, size_t skipped) {
    std::map<wxString, const KField*> byColumn;
    for (int pos = K_FIRST_FIELD_POS; pos < schema.FieldCount(); ++pos) {
        const KField& field = schema.FieldAt(pos);
        if (field.IsSystemOrDerived())
            continue;
        // A reference to the map's own slot, which starts as null: a pointer already there means
        // that two fields share a name once their prefixes are cut, as F_A_NAME and F_B_NAME
        // would.
        const KField*& entry = byColumn[SourceColumnName(field)];
        if (entry)
            errors_.Add(schema.GetName() + ": the fields " + entry->name + " and " + field.name +
                        " answer to the same column");
        entry = &field;
    }
    const wxString where = table.Where(table.headerLine);
    std::vector<const KField*> fields(table.columns.size(), nullptr);
    for (size_t i = skipped; i < table.columns.size(); ++i) {
        const auto found = byColumn.find(table.columns[i]);
        if (found == byColumn.end())
            errors_.Add(where + ": \"" + table.columns[i] + "\" is no stored field of " + schema.GetName());
        else if (found->second->type == KT_LINK)
            errors_.Add(where + ": \"" + table.columns[i] + "\" is a list: its items come from " + schema.GetName() +
                        "." + table.columns[i] + ".tsv");
        else
            fields[i] = found->second;
    }
    return fields;
}

// The loop goes on after a cell that does not fit, so that one run reports each bad cell of the
// row. Empty cells are passed over, which leaves the field at the default of the new record.
int SourceReader::RecordFromRow(KSchema& schema, const TsvTable& table, const TsvRow& row,
                                const std::vector<const KField*>& fields) {
    KData record(&db_, &schema);
    bool fits = true;
    for (size_t i = 0; i < fields.size(); ++i) {
        const wxString cell = table.Cell(row, i);
        wxString error;
        if (fields[i] && !cell.empty() && !SetFieldFromSource(record, *fields[i], cell, error)) {
            errors_.Add(table.Where(row.line) + ": " + table.columns[i] + ": " + error);
            fits = false;
        }
    }
    if (fits)
        return record.GetId();
    // The record was made before its cells were checked; without this it would stay in the
    // database, belonging to no list.
    record.Delete();
    return 0;
}

// The schema's first ordinary field serves as the record's title. Its column is required even when
// the table has no item lists, because the check for empty and repeated names rests on it.
void SourceReader::ReadTable(KData& list, KSchema& schema) {
    const wxString fileName = schema.GetName() + ".tsv";
    if (!wxFileExists(folder_ + fileName)) {
        errors_.Add(folder_ + fileName + ": missing; every shipped table has its source (a header alone when empty)");
        return;
    }
    TsvTable table;
    if (!ReadFile(fileName, table))
        return;
    const std::vector<const KField*> fields = MapColumns(schema, table, 0);
    // The records' titles, by which the rows of item lists find them.
    const wxString titleColumn = SourceColumnName(schema.FieldAt(K_FIRST_FIELD_POS));
    const int titleIndex = table.columns.Index(titleColumn);
    if (titleIndex == wxNOT_FOUND) {
        errors_.Add(table.Where(table.headerLine) + ": the column \"" + titleColumn + "\" is missing");
        return;
    }
    RecordsByName records;
    for (const TsvRow& row : table.rows) {
        const wxString title = table.Cell(row, titleIndex);
        // Item rows name their owner by this title alone, so an empty or repeated one would leave
        // them without a clear owner.
        if (title.empty() || records.count(title)) {
            errors_.Add(table.Where(row.line) + ": " +
                        (title.empty() ? wxString("the name is empty") : "\"" + title + "\" is named twice"));
            continue;
        }
        const int id = RecordFromRow(schema, table, row, fields);
        if (id == 0)
            continue;
        // Entered only once the record exists. Item rows of a rejected record thus find no owner
        // and are reported as well.
        records[title] = id;
        list.AddItem(id);
    }
    // Runs after the loop over the rows, when the map of owners is complete.
    for (int pos = K_FIRST_FIELD_POS; pos < schema.FieldCount(); ++pos)
        if (schema.FieldAt(pos).IsList())
            ReadItems(schema, schema.FieldAt(pos), records);
}

// Unlike the table's own source, an item file may be missing: the lists of that field then get no
// items from here.
void SourceReader::ReadItems(const KSchema& schema, const KField& listField, const RecordsByName& owners) {
    const wxString name = schema.GetName() + "." + SourceColumnName(listField) + ".tsv";
    TsvTable table;
    if (!wxFileExists(folder_ + name) || !ReadFile(name, table))
        return;
    const wxString ownerColumn = schema.GetName().Lower();
    if (table.columns.empty() || table.columns[0] != ownerColumn) {
        errors_.Add(table.Where(table.headerLine) + ": the first column must be \"" + ownerColumn +
                    "\", naming the record a row belongs to");
        return;
    }
    KSchema* itemSchema = db_.FindSchema(listField.intDefault);  // a list field's default is its item table
    // The first column names the owner and is no field of the item, so it is skipped and
    // RecordFromRow passes over its null entry.
    const std::vector<const KField*> fields = MapColumns(*itemSchema, table, 1);
    for (const TsvRow& row : table.rows) {
        const auto owner = owners.find(table.Cell(row, 0));
        if (owner == owners.end()) {
            errors_.Add(table.Where(row.line) + ": no " + ownerColumn + " is named \"" + table.Cell(row, 0) + "\"");
            continue;
        }
        const int id = RecordFromRow(*itemSchema, table, row, fields);
        // The owner's list field holds the id of a list record, and the new item is appended to
        // that list; the order of the rows becomes the order of the items.
        if (id != 0)
            KData(&db_, KData(&db_, owner->second).GetInt(listField.id)).AddItem(id);
    }
}

}  // namespace

// Reading and writing both go by this selection, so the tables written are the ones that were
// filled.
std::vector<int> ShippedLists(KDb& db) {
    std::vector<int> lists;
    for (int listId : db.GetTableOrder()) {
        const int table = KData(&db, listId).GetInt(K_LIST_TYPE);
        if (db.HasSchema(table) && IsSavedTable(table))
            lists.push_back(listId);
    }
    return lists;
}

bool ReadDefaultTables(KDb& db, const wxString& sourceFolder, wxArrayString& errors) {
    // Only problems added from here on count towards the answer, so the array may come in with
    // entries.
    const size_t errorsBefore = errors.size();
    const wxString folder = VPaths::WithSeparator(sourceFolder);
    SourceReader reader(db, folder, errors);
    for (int listId : ShippedLists(db)) {
        KData list(&db, listId);
        // The schema is used without a null check, which relies on ShippedLists having kept only
        // lists whose table has one.
        reader.ReadTable(list, *db.FindSchema(list.GetInt(K_LIST_TYPE)));
    }
    wxArrayString sources;
    // Without wxDIR_DIRS the search stays in this folder and does not enter subfolders.
    wxDir::GetAllFiles(folder, &sources, "*.tsv", wxDIR_FILES);
    // The paths found include the folder while the reader noted bare file names, hence the
    // comparison by full name only.
    for (const wxString& path : sources)
        if (reader.FilesRead().Index(wxFileName(path).GetFullName()) == wxNOT_FOUND)
            errors.Add(path + ": belongs to no table of the application");
    return errors.size() == errorsBefore;
}

// A failed list does not stop the others, so each one that cannot be written is named.
bool WriteDefaultTables(KDb& db, const wxString& folder, wxArrayString& errors) {
    const size_t errorsBefore = errors.size();
    for (int listId : ShippedLists(db)) {
        KData list(&db, listId);
        if (!list.SaveListFileSafe(folder, folder, kTableFileExtension, 0))
            errors.Add(folder + ": the table " + list.TGetName() + " cannot be written");
    }
    return errors.size() == errorsBefore;
}
