#pragma once

// GTK's side of the shared print data and page setup, for the printers that
// take GTK's objects (WebKit's print operation). Needs the GTK headers.
#include <gtk/gtk.h>

#include <wx/string.h>

#include "VLib/gui/print/VRunUntil.h"

class wxPageSetupDialogData;
class wxPrintData;

// A new copy of the print settings `data` stands for (printer, paper,
// orientation, copies); the caller unrefs it.
GtkPrintSettings* VNewGtkPrintSettings(const wxPrintData& data);
// A new page setup of the paper and orientation of `data` with the
// margins of `setup` (millimetres); the caller unrefs it.
GtkPageSetup* VNewGtkPageSetup(const wxPrintData& data, const wxPageSetupDialogData& setup);
// What the user chose in a print dialog, kept for the next print.
void VKeepGtkPrintSettings(GtkPrintSettings* settings, wxPrintData& data);
