#pragma once

#include <wx/string.h>

class KData;
class VPanel;
class wxWindow;

// A hidden form panel under the parent, themed as a form, to run as a modal
// dialog (VPanel::EditInDialog) and destroy afterwards.
VPanel* VNewDialogPanel(wxWindow* parent);

// The record handle's EditInPanel, which the headless core cannot hold:
// edits the record in a modal form panel on a working copy, with the button
// bar Help, Cancel and OK (Help and Close when close only). True when the
// dialog ended with OK (or Close), the changes then being in the record. A
// missing parent, form id 0 or an invalid record is a failed assertion and
// answers false.
bool VEditInPanel(const KData& record, wxWindow* parent, int formId, const wxString& title, bool closeOnly = false);
