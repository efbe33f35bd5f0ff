#include "VLib/gui/views/VPanelPreview.h"

VPanelPreview::VPanelPreview(wxWindow* parent, wxWindowID id) : VPanel(parent, id) {}

void VPanelPreview::OnReportChoice(wxCommandEvent& event) {
    m_report = event.GetString();
    RenderPreview();
}
