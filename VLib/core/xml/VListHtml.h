#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "VLib/core/data/VListColumns.h"

class KData;

// Characters of the printed list's type across a printable width (paper
// less margins) of that many points.
int VListPageCharacters(double printableWidthPoints);

// The columns a printed list shows: those that fit the page side by side,
// each as wide as its values (text columns wrap between words); when they do
// not fit, the last columns are left out one by one, never the first.
struct VListPageColumns {
    VListColumns columns;
    std::vector<bool> wraps;  // by shown column
    wxArrayString leftOut;    // captions, in column order
};
VListPageColumns VFitListColumns(const KData& list, const VListColumns& columns, int pageCharacters);

// Writes a list as an HTML page titled `title` (title and heading escaped):
// one row per record in the columns that fit a page of `pageCharacters`
// (VFitListColumns), sorted by the
// given columns except the mash steps, which keep the order of their mash; a
// line under the title names the columns left out. The file is written over;
// false when it cannot be opened or written.
bool VWriteListAsHtml(const wxString& path, KData& list, const VListColumns& columns, const wxString& title,
                      int pageCharacters);
