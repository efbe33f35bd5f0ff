#pragma once

// The user's report formats as the Options dialog edits them: records of the
// Reports table in the dialog record's list (field 8325), edited through the
// record-picker seam, asked about through the prompt seam. Nothing reaches
// the options before the dialog is confirmed.

#include <wx/defs.h>
#include <wx/string.h>

class KData;
class WXDLLIMPEXP_FWD_CORE wxWindow;

// Whether the name is a file of the reports folder.
bool ReportFileExists(const wxString& name);

// A new format, edited in its form and appended to the list; answers its id,
// or 0 when it was cancelled or its template is not in the reports folder
// after one retry (the list is then unchanged).
int AddReportFormat(wxWindow* parent, KData& dialog);

// Edits a copy of the format; only an accepted copy is copied back. True
// when the format changed.
bool EditReportFormat(wxWindow* parent, KData& dialog, int reportId);

// Removes the format from the list, deleting it.
bool DeleteReportFormat(KData& dialog, int reportId);

// The template chooser of the format form, in the reports folder; the
// chosen file's name without its folder goes into the format. False when
// cancelled.
bool BrowseReportFile(wxWindow* parent, KData& report);
