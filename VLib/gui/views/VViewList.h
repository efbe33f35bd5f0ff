#pragma once

#include <vector>

#include <wx/window.h>

// MINIMAL STAND-IN for the history host of one notebook tab: it holds views
// of which the last added is shown. The views fill in the history, Back and
// Forward; what the forms and the notebook ask of it is here.
class VViewList : public wxWindow {
public:
    VViewList(wxWindow* parent, wxWindowID id);

    // Makes the view (a child of the list) the shown one; the one shown
    // before is hidden and, when a view, deactivated.
    void AddView(wxWindow* view);
    // The shown view; null when the list holds none.
    wxWindow* GetShownView() const { return history_.empty() ? nullptr : history_.back(); }
    // Whether every view of the list may close; nothing refuses in the stand-in.
    virtual bool CanCloseAll() { return true; }

private:
    std::vector<wxWindow*> history_;
};
