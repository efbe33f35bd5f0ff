#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

class KDb;

// The tables shipped in the resources folder, read from their sources under
// resources/defaults (the format is in its README.md).
//
// The top-level lists whose table is defined and saved in files, in order:
// not the lists kept only while the program runs, nor the recipe archive,
// which keeps its own index (IsSavedTable), nor the "Tools" list, whose
// records are of the tools' own tables.
std::vector<int> ShippedLists(KDb& db);

// Every shipped list (ShippedLists) is filled from "<Schema>.tsv": one
// record per row, each column a stored field (SourceColumnName), an empty
// cell keeping the field's default; the records' names must be there and
// differ. The items of a list field of those records come from
// "<Schema>.<field>.tsv" (Mash.steps.tsv), whose first column, named after
// the table in lower case ("mash"), names the record a row belongs to; the
// items keep the file's order. Problems are appended to `errors` as
// "file:line: ..."; a table without a source file and a source file of no
// table are problems too. Answers whether there was none.
bool ReadDefaultTables(KDb& db, const wxString& sourceFolder, wxArrayString& errors);

// Writes every shipped list to the folder as the document's safe save names
// it ("<Schema>.zymx"), with the project's list writer. Answers whether all
// were written; the others are appended to `errors`.
bool WriteDefaultTables(KDb& db, const wxString& folder, wxArrayString& errors);
