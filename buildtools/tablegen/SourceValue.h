#pragma once

#include <wx/string.h>

class KData;
class KField;

// One cell of a default table's source: the text of a stored field, as
// resources/defaults/README.md describes it.

// The column that gives a stored field: its name without the table's prefix,
// in lower case ("F_H_ALPHA" is "alpha"); a name without a prefix
// ("sort_index") stands as it is, in lower case.
wxString SourceColumnName(const KField& field);

// Sets a stored field of the record from its text. False, with the reason in
// `error` and the field left as it was, when the text does not fit the field.
bool SetFieldFromSource(KData& record, const KField& field, const wxString& text, wxString& error);
