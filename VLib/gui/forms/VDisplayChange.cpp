/*
 * Finds the form panels of all open windows and moves their values around a change of display
 * settings. FormPanels walks the tree below each top-level window with CollectPanels and drops the
 * panels that another collected panel drives. VChangeDisplay asks it for the panels once before
 * and once after the change.
 */
#include "VLib/gui/forms/VDisplayChange.h"

#include <algorithm>
#include <vector>

#include <wx/toplevel.h>

#include "VLib/gui/forms/VPanel.h"

namespace {

bool HoldsRecord(const VPanel& panel) { return panel.IsDialog() || !panel.m_child_panels.empty(); }

void CollectPanels(wxWindow* window, std::vector<VPanel*>& panels) {
    if (!window || window->IsBeingDeleted())
        return;
    if (auto* panel = dynamic_cast<VPanel*>(window); panel && HoldsRecord(*panel))
        panels.push_back(panel);
    for (wxWindow* child : window->GetChildren())
        CollectPanels(child, panels);
}

// The panels that exchange their own values: a page whose book's form drives
// it is left to that form.
std::vector<VPanel*> FormPanels() {
    std::vector<VPanel*> panels;
    for (wxWindow* top : wxTopLevelWindows)
        CollectPanels(top, panels);
    // A book with pages A and B, where B has child panels of its own, collects the book and B; B
    // is then dropped as driven.
    std::vector<VPanel*> driven;
    for (VPanel* panel : panels)
        driven.insert(driven.end(), panel->m_child_panels.begin(), panel->m_child_panels.end());
    panels.erase(std::remove_if(panels.begin(), panels.end(),
                                [&driven](VPanel* panel) {
                                    return std::find(driven.begin(), driven.end(), panel) != driven.end();
                                }),
                 panels.end());
    return panels;
}

}  // namespace

void VChangeDisplay(const std::function<void()>& change) {
    for (VPanel* panel : FormPanels())
        if (panel->IsShownOnScreen())
            panel->TransferData(true);
    if (change)
        change();
    // Collected afresh, because the change may have created or destroyed windows and the earlier
    // pointers could be stale.
    for (VPanel* panel : FormPanels())
        panel->TransferData(false);
}
