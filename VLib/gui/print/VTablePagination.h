#pragma once

class wxWebView;

// The web engine cuts table rows across page breaks and prints a table's
// header row on its first page only. Before a print, the loaded page is laid
// out at the printed width and every table whose row would cross a page's
// end is split there: the rest goes on in a copy of the table that starts a
// new page with the header rows again. A table whose first row would cross
// moves to the next page whole. Undone after the print, so a view on screen
// shows its page as before.
//
// `pageWidthPoints` and `pageHeightPoints` are the printable area (paper less
// margins) in points.
void VPaginateTablesForPrint(wxWebView& view, double pageWidthPoints, double pageHeightPoints);
void VUndoTablePagination(wxWebView& view);
