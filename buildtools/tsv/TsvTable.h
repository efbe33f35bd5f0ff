#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

// The source tables of the build (resources/src, resources/defaults):
// tab-separated UTF-8 text. Empty lines and lines starting with "#" are
// skipped; the first other line names the columns and every later line is a
// row. In cells, "\t", "\n" and "\\" stand for a tab, a line break and a
// backslash.
struct TsvRow {
    size_t line = 0;              // in the file, from 1
    std::vector<wxString> cells;  // never more than the columns; a short row leaves the last ones empty
};

struct TsvTable {
    wxString path;
    size_t headerLine = 0;  // 0 when the file has no header
    wxArrayString columns;
    std::vector<TsvRow> rows;

    // "path:line", the place a message names.
    wxString Where(size_t line) const;
    // The row's cell in a column; empty for a cell a short row leaves out.
    wxString Cell(const TsvRow& row, size_t column) const;
};

// Reads a file into `table`. Problems are appended to `errors` with their
// place: a file that cannot be read, a column named twice, a row with more
// cells than columns (left out). Answers whether there was none.
bool ReadTsvFile(const wxString& path, TsvTable& table, wxArrayString& errors);
