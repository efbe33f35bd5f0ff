#pragma once

#include <wx/string.h>

#include "VLib/gui/print/VPrinting.h"

class wxWebView;
class wxWindow;

// Prints what a web view shows through WebKit's print operation, on the
// shared paper, orientation and margins, from GTK's dialog offering every
// page, its tables split where a page ends (VTablePagination.h). Waits until
// the job is written. The settings of a print that printed are kept for the
// next.
VPrintResult VPrintWebPage(wxWebView& view, wxWindow* parent);

// Loads an HTML file into a web view of its own, out of sight, and prints
// it as VPrintWebPage does; Failed when the file does not load.
VPrintResult VPrintHtmlFileAsWebPage(const wxString& path, wxWindow* parent);
