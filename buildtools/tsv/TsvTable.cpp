/*
 * Reads tab-separated tables line by line, keeping each row's line number for later messages.
 * ReadTsvFile splits a line at its tabs and only then resolves the escapes in each cell, takes the
 * first line that counts as the header and checks later rows against it. A bad line is reported
 * and reading goes on, so one pass collects the problems of the whole file.
 */
#include "buildtools/tsv/TsvTable.h"

#include <wx/textfile.h>

namespace {

wxString Unescape(const wxString& cell) {
    wxString text;
    for (size_t i = 0; i < cell.length(); ++i) {
        // A backslash at the very end of a cell has nothing to escape and is kept.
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

std::vector<wxString> SplitCells(const wxString& line) {
    std::vector<wxString> cells;
    // The '\0' turns off wxSplit's own escape character, which would otherwise take a backslash
    // before a tab as escaping that tab.
    for (const wxString& cell : wxSplit(line, '\t', '\0'))
        cells.push_back(Unescape(cell));
    return cells;
}

}  // namespace

wxString TsvTable::Where(size_t line) const { return wxString::Format("%s:%zu", path, line); }

wxString TsvTable::Cell(const TsvRow& row, size_t column) const {
    return column < row.cells.size() ? row.cells[column] : wxString();
}

bool ReadTsvFile(const wxString& path, TsvTable& table, wxArrayString& errors) {
    table = TsvTable();
    table.path = path;
    wxTextFile file;
    if (!file.Open(path, wxConvUTF8)) {
        errors.Add(path + ": cannot be read");
        return false;
    }
    const size_t errorsBefore = errors.size();
    for (size_t index = 0; index < file.GetLineCount(); ++index) {
        const wxString& line = file.GetLine(index);
        if (line.empty() || line.StartsWith("#"))
            continue;
        const size_t lineNo = index + 1;
        std::vector<wxString> cells = SplitCells(line);
        if (table.headerLine == 0) {
            table.headerLine = lineNo;
            for (const wxString& column : cells) {
                if (table.columns.Index(column) != wxNOT_FOUND)
                    errors.Add(table.Where(lineNo) + ": the column \"" + column + "\" is named twice");
                // A repeated name is still added, since cells find their column by position.
                table.columns.Add(column);
            }
            continue;
        }
        if (cells.size() > table.columns.size()) {
            errors.Add(table.Where(lineNo) + ": more cells than columns");
            continue;
        }
        table.rows.push_back({lineNo, std::move(cells)});
    }
    // The caller's list may already hold errors, so only new ones count.
    return errors.size() == errorsBefore;
}
