/*
 * Turns a folder of tab-separated .tsv files into resource rows. Each file's name picks its table
 * id, its first line that is neither empty nor a # comment names the columns, and later lines
 * become rows keyed by those names. Problems are gathered in one error list rather than ending the
 * run, so a false result can still leave rows from the good lines in the output.
 */
#include "tools/resgen/ResourceSource.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/textfile.h>
#include <wx/tokenzr.h>

namespace {

// Works left to right, so an escaped backslash before n gives a backslash and an n, not a line
// break. An unknown escape yields its second character, and a lone backslash at the end is kept.
wxString Unescape(const wxString& cell) {
    wxString text;
    for (size_t i = 0; i < cell.length(); ++i) {
        if (cell[i] != '\\' || i + 1 == cell.length()) {
            text << cell[i];
            continue;
        }
        const wxUniChar next = cell[++i];
        if (next == 't')
            text << '\t';
        else if (next == 'n')
            text << '\n';
        else
            text << next;
    }
    return text;
}

wxArrayString SplitCells(const wxString& line) {
    // The '\0' turns off wxSplit's own backslash escaping, leaving the backslashes for Unescape.
    // Unescaping after the split keeps an escaped tab inside its cell.
    wxArrayString cells = wxSplit(line, '\t', '\0');
    for (wxString& cell : cells)
        cell = Unescape(cell);
    return cells;
}

} // namespace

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

int ResourceColumnId(const wxString& columnName) {
    static const std::map<wxString, int> columns = {
        {"Name", 3520},      {"Res Name", 3520},    {"Value", 3521},       {"Description", 3522},
        {"Icon File", 3523}, {"Label", 3524},       {"Units", 3525},       {"Column Name", 3526},
        {"Tip", 3527},       {"Help Name", 3528},   {"Short Name", 3529},  {"Menu Name", 3519},
        {"Option Name", 3516}, {"Default", 3517},   {"Type", 3518},        {"RID", 3565},
    };
    auto found = columns.find(columnName);
    return found == columns.end() ? 0 : found->second;
}

bool ReadResourceSource(const wxString& path, std::vector<ResourceRow>& rows, wxArrayString& errors) {
    const wxFileName name(path);
    // For menu.strings.tsv, GetName gives menu.strings and AfterLast gives strings, hence 3505.
    const int tableId = ResourceTableOfName(name.GetName().AfterLast('.'));
    if (tableId == 0) {
        errors.Add(path + ": the file name must end in .strings, .fields, .menus or .options before .tsv");
        return false;
    }
    wxTextFile file;
    if (!file.Open(path, wxConvUTF8)) {
        errors.Add(path + ": cannot be read");
        return false;
    }
    // The list may already hold errors from earlier files, so success means that this file added
    // none.
    const size_t errorsBefore = errors.size();
    wxArrayString header;
    for (size_t lineNo = 0; lineNo < file.GetLineCount(); ++lineNo) {
        const wxString& line = file.GetLine(lineNo);
        if (line.empty() || line.StartsWith("#"))
            continue;
        const wxString where = wxString::Format("%s:%zu", path, lineNo + 1);
        const wxArrayString cells = SplitCells(line);
        if (header.empty()) {
            header = cells;
            for (const wxString& column : header)
                if (ResourceColumnId(column) == 0)
                    errors.Add(where + ": unknown column \"" + column + "\"");
            if (header.Index("RID") == wxNOT_FOUND)
                errors.Add(where + ": the header has no RID column");
            continue;
        }
        if (cells.size() > header.size()) {
            errors.Add(where + ": more cells than columns");
            continue;
        }
        ResourceRow row;
        row.tableId = tableId;
        row.source = where;
        for (size_t i = 0; i < cells.size(); ++i)
            row.cells[header[i]] = cells[i];
        long rid = 0;
        // A row too short to reach RID gets an empty cell here, which fails the conversion like
        // any other non-number.
        if (!row.cells["RID"].ToLong(&rid) || rid <= 0) {
            errors.Add(where + ": RID must be a positive whole number");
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
    // Sorting makes the row order independent of the directory listing.
    files.Sort();
    bool ok = true;
    for (const wxString& path : files)
        ok = ReadResourceSource(path, rows, errors) && ok;
    return ok;
}
