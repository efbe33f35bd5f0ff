#pragma once

#include <map>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

// The resource source tables under resources/src: one tab-separated file per
// area and resource table (buildtools/tsv/TsvTable.h), named "<area>.<table>.tsv"
// with <table> one of strings, fields, menus, options. The header names the
// columns by the resource fields' names ("RID", "Name", "Value", "Label",
// "Column Name", ...); every row is one resource.
struct ResourceRow {
    int tableId = 0;  // 3505 strings, 3506 fields, 3507 menus, 3508 options
    int rid = 0;
    std::map<wxString, wxString> cells;  // column name -> text
    wxString source;                     // "file:line", for messages
};

// Reads one source file; problems are appended to `errors` and the bad lines skipped.
bool ReadResourceSource(const wxString& path, std::vector<ResourceRow>& rows, wxArrayString& errors);
// Reads every *.tsv file of a folder, in file-name order.
bool ReadResourceSources(const wxString& folder, std::vector<ResourceRow>& rows, wxArrayString& errors);

// The resource table of a file name's table part ("fields" -> 3506); 0 when unknown.
int ResourceTableOfName(const wxString& tableName);
// The field id of a resource column ("Column Name" -> 3526); 0 when unknown.
int ResourceColumnId(const wxString& columnName);
