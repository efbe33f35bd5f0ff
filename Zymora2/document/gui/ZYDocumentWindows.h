#pragma once

#include <wx/string.h>

// The windows' side of the document's start-up. Installed before the
// document is made, it runs the steps that need the GUI library: it forgets
// a splash window left over, gives the views their column-choosing resource
// and their close question (text 8024, asked when option 8025 is on), loads
// the colour swatches and stores the chooser's search texts (8044, 8046,
// 8047). It also installs the record picker of the windows, the record
// units' forms and the recipe search's form, which the document attaches
// right after defining its schemas.
void InstallDocumentWindows();

// Replaces the texts of the record chooser's search control; `id` is kept.
void StoreStartupTexts(const wxString& label, int id, const wxString& tooltip, const wxString& clear);
