#include "VLib/gui/boxes/VMessageBox.h"

#include <wx/msgdlg.h>

#include "VLib/core/resources/VTranslate.h"

namespace {

long WithDefaultIcon(long style) {
    if (style & wxICON_MASK)
        return style;
    return style | ((style & wxYES) ? wxICON_QUESTION : wxICON_INFORMATION);
}

int AnswerBit(int buttonId) {
    switch (buttonId) {
    case wxID_OK:
        return wxOK;
    case wxID_YES:
        return wxYES;
    case wxID_NO:
        return wxNO;
    default:
        return wxCANCEL;
    }
}

}  // namespace

int VMessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent) {
    wxMessageDialog dialog(parent, message, caption, WithDefaultIcon(style));
    dialog.SetOKCancelLabels(VTranslate("Ok"), VTranslate("Cancel"));
    dialog.SetYesNoCancelLabels(VTranslate("Yes"), VTranslate("No"), VTranslate("Cancel"));
    return AnswerBit(dialog.ShowModal());
}
