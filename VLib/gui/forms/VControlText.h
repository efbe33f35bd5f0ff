#pragma once

#include <wx/string.h>

class wxWindow;

// The control of a window id below a window (the window itself included);
// null when there is none or no window is given.
wxWindow* VFindControl(wxWindow* parent, int id);

// The text a control shows: the value of a text or search control, the label
// of any other window. Labels are shown as they stand ("&" is no mnemonic).
void VSetControlText(wxWindow* control, const wxString& text);
wxString VGetControlText(wxWindow* control);
