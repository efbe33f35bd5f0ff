#pragma once

#include <functional>
#include <vector>

#include <wx/string.h>

class VListCtrl;
class wxListCtrl;

// The captions and cells of a report list whose text is wider than its
// column leaves room for, so that the list shows it cut ("18.9 I..."), each
// as "caption, column C: text" or "row R, column C: text"; empty when every
// caption and cell shows whole.
std::vector<wxString> ZyCutCells(wxListCtrl* list);

// A drag's count of how often the list showed its drop highlight on the row,
// one more each time it is asked while it does (ZyDrag's `targetOvers`).
std::function<int()> ZyDropHighlightsOn(VListCtrl* list, long row);
