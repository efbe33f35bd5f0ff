#pragma once

#include <wx/defs.h>

class KData;
class KDb;
class ZYCloud;
class wxSizer;
class WXDLLIMPEXP_FWD_CORE wxWindow;

// The forms of the sharing service's tables: the shared recipe's record form
// (8786), which the replace picker shows, and the search page (8904).

// Attaches the forms' layouts, hooks and commands to the schemas of the database.
void RegisterCloudForms(KDb* db);
// Makes the document's form registration attach these forms as well; after
// the document's windows are installed, before the document is made.
void InstallCloudWindows();
// The client the search page sends through: the main window's, or none.
void SetCloudSearchClient(ZYCloud* cloud);

// The search page: the search text, the recipe types and the sort order,
// then the status, the busy animation and the Search and Next buttons.
wxSizer* BuildCloudSearchPage(wxWindow* window, KData& form, int argument);
// Every update pass takes Next away; a reply with more pages offers it again.
void RefreshCloudSearchPage(wxWindow* window, KData& form, int changedId);
// Search (8919) and Enter in the search text (8905): from the first page.
bool OnCloudSearch(int id, wxWindow* window, KData& form);
// Next (8936): the following page.
bool OnCloudSearchNextPage(int id, wxWindow* window, KData& form);
// A row chosen in the replace picker fills the record.
void OnCloudRecordPageEvent(wxWindow* window, KData& record, int changedId);
