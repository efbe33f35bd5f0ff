#pragma once

#include <vector>

#include <wx/string.h>

class wxListCtrl;

// The cells of a report list whose text is wider than its column leaves
// room for, so that the list shows it cut ("18.9 I..."), each as
// "row R, column C: text"; empty when every cell shows whole.
std::vector<wxString> ZyCutCells(wxListCtrl* list);
