#pragma once

#include <wx/string.h>

#include "VLib/gui/print/VPrinting.h"

class wxWebView;
class wxWindow;

// Prints what a web view shows through WebKit's print operation, on the
// shared paper, orientation and margins, every page; the dialog is GTK's
// unless `answer` stands for the user. Waits until the job is written. The
// settings of a print that printed are kept for the next.
VPrintResult VPrintWebPage(wxWebView& view, wxWindow* parent, const VPrintDialogAnswer& answer);

// Loads an HTML file into a web view of its own, out of sight, and prints
// it as VPrintWebPage does; Failed when the file does not load.
VPrintResult VPrintHtmlFileAsWebPage(const wxString& path, wxWindow* parent, const VPrintDialogAnswer& answer);
