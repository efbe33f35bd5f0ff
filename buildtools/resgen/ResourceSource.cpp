/*
 * Reads the resource tables of a folder into one list of rows, each with its table's id, its place
 * in the source and its cells by column name. ReadResourceSources picks the files and
 * ReadResourceSource reads each one, taking the table from the file name. Good rows are added even
 * when others fail, so the list may be partly filled when the result is false.
 */
#include "buildtools/resgen/ResourceSource.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include "buildtools/tsv/TsvTable.h"

// The match is exact, case included. 0 means no such table, and ReadResourceSource refuses the
// file on it.
int ResourceTableOfName(const wxString& tableName) {
    if (tableName == "strings")
        return 3505;
    if (tableName == "fields")
        return 3506;
    if (tableName == "menus")
        return 3507;
    if (tableName == "options")
        return 3508;
    return 0;
}

// Two names may share an id, as "Name" and "Res Name" do. 0 means unknown, so no real column may
// have that id.
int ResourceColumnId(const wxString& columnName) {
    static const std::map<wxString, int> columns = {
        {"Name", 3520},        {"Res Name", 3520},  {"Value", 3521},      {"Description", 3522},
        {"Icon File", 3523},   {"Label", 3524},     {"Units", 3525},      {"Column Name", 3526},
        {"Tip", 3527},         {"Help Name", 3528}, {"Short Name", 3529}, {"Menu Name", 3519},
        {"Option Name", 3516}, {"Default", 3517},   {"Type", 3518},       {"RID", 3565},
    };
    auto found = columns.find(columnName);
    return found == columns.end() ? 0 : found->second;
}

bool ReadResourceSource(const wxString& path, std::vector<ResourceRow>& rows, wxArrayString& errors) {
    const wxFileName name(path);
    // GetName drops ".tsv" and AfterLast keeps what follows the last dot: "beer.menus.tsv" gives
    // "menus" and so table 3507.
    const int tableId = ResourceTableOfName(name.GetName().AfterLast('.'));
    if (tableId == 0) {
        errors.Add(path + ": the file name must end in .strings, .fields, .menus or .options before .tsv");
        return false;
    }
    const size_t errorsBefore = errors.size();
    TsvTable table;
    ReadTsvFile(path, table, errors);
    // Without a header there are no rows to read; this counts as success unless reading the file
    // added an error.
    if (table.headerLine == 0)
        return errors.size() == errorsBefore;
    // An unknown column is reported once, at the header, and the rows are still read so that their
    // own problems show up too.
    for (const wxString& column : table.columns)
        if (ResourceColumnId(column) == 0)
            errors.Add(table.Where(table.headerLine) + ": unknown column \"" + column + "\"");
    if (table.columns.Index("RID") == wxNOT_FOUND)
        errors.Add(table.Where(table.headerLine) + ": the header has no RID column");
    for (const TsvRow& line : table.rows) {
        ResourceRow row;
        row.tableId = tableId;
        row.source = table.Where(line.line);
        // Cells belong to columns by position; if a header names a column twice, the later cell
        // wins.
        for (size_t i = 0; i < line.cells.size(); ++i)
            row.cells[table.columns[i]] = line.cells[i];
        long rid = 0;
        // Without a RID column the lookup adds an empty cell, which is no number, so each row is
        // reported and skipped.
        if (!row.cells["RID"].ToLong(&rid) || rid <= 0) {
            errors.Add(row.source + ": RID must be a positive whole number");
            continue;
        }
        row.rid = static_cast<int>(rid);
        rows.push_back(std::move(row));
    }
    return errors.size() == errorsBefore;
}

bool ReadResourceSources(const wxString& folder, std::vector<ResourceRow>& rows, wxArrayString& errors) {
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, "*.tsv", wxDIR_FILES);
    // A fixed file order keeps the rows, and with them the records built from them, in the same
    // order on each run.
    files.Sort();
    bool ok = true;
    for (const wxString& path : files) {
        // The layout of legacy files is no resource (tablegen writes it as
        // Import.xml), nor is the table of image sources (ImageSources.h).
        if (path.EndsWith(".layout.tsv") || path.EndsWith(".images.tsv"))
            continue;
        // The call stands before `ok` so that the remaining files are still read after one has
        // failed.
        ok = ReadResourceSource(path, rows, errors) && ok;
    }
    return ok;
}
