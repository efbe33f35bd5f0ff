#pragma once

#include "VLib/gui/forms/VPanel.h"

// MINIMAL STAND-IN for the HTML preview panel of a record: what the title
// bar above it calls. The views fill in the rendering.
class VPanelPreview : public VPanel {
public:
    VPanelPreview(wxWindow* parent, wxWindowID id);

    // The report choice (3564) of the title above the preview: remembers the
    // chosen report and renders the preview again.
    virtual void OnReportChoice(wxCommandEvent& event);
    const wxString& GetReport() const { return m_report; }

protected:
    // Renders the record through the chosen report; nothing until the views fill it in.
    virtual void RenderPreview() {}

    wxString m_report;
};
