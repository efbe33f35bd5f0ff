#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class KDb;

// The layout of legacy binary files, authored as resources/src/legacy.layout.tsv
// (columns kind, field, offset, type, length, what; see its header), goes into
// the layout database that ZYImporter::DefineImportLayout declares: one
// "Importer" record per row, appended to the list of its kind. Problems
// (an unknown kind, a cell that is no whole number, an entry beyond its
// kind's block) are appended to `errors` as "file:line: ...". Answers
// whether there was none.
bool ReadImportLayout(KDb& layout, const wxString& sourcePath, wxArrayString& errors);

// Writes the layout database as "Import.xml" into the folder, through a
// temporary file, so that a failed run leaves no half-written file.
bool WriteImportLayout(KDb& layout, const wxString& folder, wxArrayString& errors);
