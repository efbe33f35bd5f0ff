/*
 * Turns the table describing legacy binary files into records of a layout database, and saves that
 * database as one file. Each row names a kind, which decides the list its record joins, and gives
 * four numbers that become the record's fields. Reading stops early only when the file or a needed
 * column is missing; bad rows are reported and passed over.
 */
#include "buildtools/tablegen/ImportLayoutSource.h"

#include <wx/filefn.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "Zymora2/document/exchange/ZYImporter.h"
#include "buildtools/tsv/TsvTable.h"

namespace {

// Matches the exact spelling, case included; null when no kind has this name.
const LegacyKind* KindNamed(const wxString& name) {
    size_t count = 0;
    const LegacyKind* kinds = LegacyKinds(count);
    for (size_t i = 0; i < count; ++i)
        if (name == kinds[i].layoutName)
            return &kinds[i];
    return nullptr;
}

}  // namespace

bool ReadImportLayout(KDb& layout, const wxString& sourcePath, wxArrayString& errors) {
    const size_t errorsBefore = errors.size();
    TsvTable table;
    if (!ReadTsvFile(sourcePath, table, errors))
        return false;
    // The order matters: index[0] is the kind, and index[i + 1] belongs to values[i] below.
    const char* const columns[] = {"kind", "field", "offset", "type", "length"};
    int index[5];
    for (int i = 0; i < 5; ++i) {
        index[i] = table.columns.Index(columns[i]);
        if (index[i] == wxNOT_FOUND)
            errors.Add(table.Where(table.headerLine) + ": there is no column \"" + columns[i] + "\"");
    }
    if (errors.size() != errorsBefore)
        return false;
    for (const TsvRow& row : table.rows) {
        const LegacyKind* kind = KindNamed(table.Cell(row, index[0]));
        long values[4] = {0, 0, 0, 0};
        bool numbers = true;
        // One cell that is empty, negative or not a number keeps the flag false for the whole row.
        for (int i = 0; i < 4; ++i)
            numbers = table.Cell(row, index[i + 1]).ToLong(&values[i]) && values[i] >= 0 && numbers;
        if (!kind) {
            errors.Add(table.Where(row.line) + ": unknown kind \"" + table.Cell(row, index[0]) + "\"");
            continue;
        }
        if (!numbers) {
            errors.Add(table.Where(row.line) + ": field, offset, type and length must be whole numbers");
            continue;
        }
        // Made only after both checks, so a rejected row leaves no record behind.
        KData entry(&layout, layout.NewRecord(TABLE_IMPORTER));
        entry.SetInt(I_ID, static_cast<int>(values[0]));
        entry.SetInt(I_OFF, static_cast<int>(values[1]));
        entry.SetInt(I_TYPE, static_cast<int>(values[2]));
        entry.SetInt(I_LEN, static_cast<int>(values[3]));
        KData(&layout, layout.GetTableList(kind->layoutList)).AddItem(entry.GetId());
    }
    return errors.size() == errorsBefore;
}

// The folder must end with a separator. The temporary file is removed whether the saving or the
// renaming failed.
bool WriteImportLayout(KDb& layout, const wxString& folder, wxArrayString& errors) {
    const wxString path = folder + kImportLayoutFile;
    const wxString temporary = path + ".tmp";
    if (!layout.SaveFile(temporary) || !wxRenameFile(temporary, path, true)) {
        wxRemoveFile(temporary);
        errors.Add(path + ": cannot be written");
        return false;
    }
    return true;
}
