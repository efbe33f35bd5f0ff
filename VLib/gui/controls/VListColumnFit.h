#pragma once

#include <functional>

class wxListCtrl;

// Widens each column of a report list whose caption, or a cell of its first
// rows, would show cut; a column already wide enough keeps its width, so a
// width the user gave a column only grows.
void VFitColumnsToContent(wxListCtrl& list);
// The same for the columns `mayWiden` names.
void VFitColumnsToContent(wxListCtrl& list, const std::function<bool(int column)>& mayWiden);

// The width the list takes to show all its columns side by side: their
// widths, its border and room for a vertical scroll bar, so that more rows
// hide no column either.
int VWidthForColumns(const wxListCtrl& list);

// Raises the list's least width to VWidthForColumns when it is narrower, so
// that no column hides past its right edge; true when it did, and the
// caller lays its page out anew.
bool VWidenListToColumns(wxListCtrl& list);
