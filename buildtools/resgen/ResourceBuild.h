#pragma once

#include <vector>

#include <wx/arrstr.h>

#include "buildtools/resgen/ResourceSource.h"

class KResource;

// Turns source rows into records of the resource database, one record per
// row in its table's list, in row order. A RID given twice, a cell that its
// table has no column for, a text longer than its column holds, and an option
// without a valid "Type" are appended to `errors` (with the row's file and line); the record
// keeps the cells that were right.
bool AddResourceRows(KResource& resources, const std::vector<ResourceRow>& rows, wxArrayString& errors);
