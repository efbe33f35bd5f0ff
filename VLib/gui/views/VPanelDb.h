#pragma once

#include "VLib/gui/forms/VPanel.h"

class VListCtrl;
class VListColumns;

// MINIMAL STAND-IN for the table panel of a table view: a form panel that
// holds the view's record list. The views fill in its title, buttons,
// commands and drag and drop; what the forms ask of it is here.
class VPanelDb : public VPanel {
public:
    VPanelDb(wxWindow* parent, wxWindowID id);

    // The record list (a child of the panel) and its column layout; null when none.
    void SetList(VListCtrl* list) { m_list = list; }
    VListCtrl* GetList() const { return m_list; }
    VListColumns* GetColumns() const;
    // Refills the list through its filters and selects its first row (a
    // search field above it changed).
    virtual void RebuildList();

private:
    VListCtrl* m_list = nullptr;
};
