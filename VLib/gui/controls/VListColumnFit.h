#pragma once

class wxListCtrl;

// Widens each column of a report list whose cells in the first rows would
// show cut; a column already wide enough keeps its width, so a width the
// user gave a column only grows.
void VFitColumnsToContent(wxListCtrl& list);
