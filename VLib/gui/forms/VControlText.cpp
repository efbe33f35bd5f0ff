/*
 * Reads and writes a control's text through the first interface that fits: text entry, then
 * control label, then plain window label.
 */
#include "VLib/gui/forms/VControlText.h"

#include <wx/control.h>
#include <wx/srchctrl.h>
#include <wx/textctrl.h>

namespace {

// wxSearchCtrl is not a wxTextCtrl on every platform, hence the second cast; null means no text
// entry.
wxTextEntry* TextEntryOf(wxWindow* control) {
    if (auto* text = dynamic_cast<wxTextCtrl*>(control))
        return text;
    return dynamic_cast<wxSearchCtrl*>(control);
}

}  // namespace

wxWindow* VFindControl(wxWindow* parent, int id) { return parent ? parent->FindWindow(id) : nullptr; }

// The control must not be null. A label "R&D" is stored as "R&&D", and VGetControlText reads it
// back as "R&D".
void VSetControlText(wxWindow* control, const wxString& text) {
    if (wxTextEntry* entry = TextEntryOf(control))
        entry->ChangeValue(text);  // a value put there by the program is no edit
    else if (auto* labelled = dynamic_cast<wxControl*>(control))
        labelled->SetLabelText(text);
    else
        control->SetLabel(text);
}

wxString VGetControlText(wxWindow* control) {
    if (wxTextEntry* entry = TextEntryOf(control))
        return entry->GetValue();
    if (auto* labelled = dynamic_cast<wxControl*>(control))
        return labelled->GetLabelText();
    return control->GetLabel();
}
