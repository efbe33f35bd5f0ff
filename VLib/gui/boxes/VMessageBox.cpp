/*
 * Builds the toolkit's message dialog from a prompt, runs it and turns the button pressed into an
 * answer bit. The overload with separate arguments fills a prompt and calls the other, so icon,
 * labels and answer are settled in one place.
 */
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
    // ShowModal returns window ids such as wxID_YES, while callers test style bits such as wxYES;
    // the two are different numbers.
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

wxString LabelOr(const wxString& label, const char* english) { return label.empty() ? VTranslate(english) : label; }

}  // namespace

int VMessageBox(const VMessagePrompt& prompt) {
    wxMessageDialog dialog(prompt.parent, prompt.text, prompt.caption, WithDefaultIcon(prompt.buttons));
    const wxString cancel = LabelOr(prompt.cancelLabel, "Cancel");
    // The cancel text goes into both calls, as Cancel can accompany either OK or Yes and No.
    dialog.SetOKCancelLabels(VTranslate("Ok"), cancel);
    dialog.SetYesNoCancelLabels(LabelOr(prompt.yesLabel, "Yes"), LabelOr(prompt.noLabel, "No"), cancel);
    return AnswerBit(dialog.ShowModal());
}

int VMessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent) {
    VMessagePrompt prompt;
    prompt.text = message;
    prompt.caption = caption;
    prompt.buttons = style;
    prompt.parent = parent;
    return VMessageBox(prompt);
}
