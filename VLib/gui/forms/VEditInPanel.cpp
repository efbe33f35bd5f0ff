/*
 * Runs a form of one record as a modal dialog. VNewDialogPanel makes the themed panel, and
 * VEditInPanel has it edit the record by database and id, then destroys it before answering.
 */
#include "VLib/gui/forms/VEditInPanel.h"

#include "VLib/core/data/KData.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/theme/VTheme.h"

VPanel* VNewDialogPanel(wxWindow* parent) {
    auto* panel = new VPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "VPanel");
    // Hidden at once, so that the empty panel does not show on the parent before it runs as a
    // dialog.
    panel->Hide();
    panel->m_theme_style = VTHEME_FORM;
    VTheme::Get().ApplyThemeStyle(panel, VTHEME_FORM);
    return panel;
}

bool VEditInPanel(const KData& record, wxWindow* parent, int formId, const wxString& title, bool closeOnly) {
    if (!parent || formId == 0 || !record.IsValid()) {
        VASSERT(false);
        return false;
    }
    VPanel* panel = VNewDialogPanel(parent);
    const int result = panel->EditInDialog(parent, record.GetDb(), record.GetId(), formId, title, nullptr, closeOnly);
    // The working copy goes with the panel.
    panel->Destroy();
    return result == wxID_OK;
}
