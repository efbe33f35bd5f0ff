#include "VLib/gui/views/VPanelDb.h"

#include "VLib/gui/controls/VListCtrl.h"

VPanelDb::VPanelDb(wxWindow* parent, wxWindowID id) : VPanel(parent, id) {}

VListColumns* VPanelDb::GetColumns() const { return m_list ? m_list->GetColumns() : nullptr; }

void VPanelDb::RebuildList() {
    if (!m_list)
        return;
    m_list->Rebuild();
    m_list->SelectFirstRow();
}
