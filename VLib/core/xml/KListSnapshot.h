#pragma once

#include <wx/string.h>

class KData;

// Everything a list holds (its records and folders, with every field), as the
// list's file would hold it: two snapshots differ exactly when something in
// the list changed in between. Taking one changes nothing in the list.
wxString KListSnapshot(const KData& list);
