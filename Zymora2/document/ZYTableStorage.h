#pragma once

#include <wx/string.h>

#include "VLib/core/data/KData.h"

// Where a table's files lie: "<name>.zymx" in the data folder, named after
// the schema of its item table, else after the list's Name ("Tools.zymx"),
// with its backup generations beside it.
KListFiles TableFiles(const KData& list, const wxString& dataFolder);

// Whether the document reads and writes the table of this item table: every
// registered table but the run-time lists and the archive, which keeps its
// own index.
bool IsSavedTable(int tableType);
