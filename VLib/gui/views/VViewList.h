#pragma once

#include <vector>

#include <wx/window.h>

#include "VLib/gui/tabbook/VPageHost.h"

class VView;
class wxUpdateUIEvent;

// The content of one notebook tab: the views opened in it, of which the
// newest of the history is shown, with a browser's history. Opening a view
// pushes it and hides the one before; Back and Forward step through the
// history; closing the last view removes the tab. The tab's caption and icon
// follow the shown view. The views are child windows of the list; the
// stacks only point to them.
class VViewList : public VPageHost {
    wxDECLARE_DYNAMIC_CLASS(VViewList);

public:
    // For the class registry: no window is made.
    VViewList() = default;
    // Command ids above 0 for Back and Forward are bound with their
    // update-UI events.
    VViewList(wxWindow* parent, wxWindowID id, int backCommandId = 0, int forwardCommandId = 0);

    // Shows a view (reparented here when needed) on top of the history
    // without asking the one shown whether it may be left. The forward
    // stack stays. A null view is a failed assertion.
    void AddView(wxWindow* view);
    // The view before the shown one, when the shown one may be left.
    bool Back();
    // The top of the forward stack, when the shown view may be left.
    bool Forward();
    // Makes a view of this list the shown one by the shortest way: the
    // previous one by Back, the forward top by Forward, any other taken out
    // of its stack and added again. False when the list does not hold it.
    bool ShowView(wxWindow* view);
    // Closes a view when it agrees (CanClose): the shown one gives way to
    // the previous; the view is destroyed; without views left the tab goes
    // when every remaining view may close, else the forward top is shown.
    // False when it refused or is no view of the list. The list itself may
    // be destroyed on the way.
    bool RemoveView(wxWindow* view);
    // Whether every view of both stacks may close; false at the first refusal.
    virtual bool CanCloseAll();
    // Removes the list's tab from the notebook, which destroys the list and
    // its views; outside a notebook the list's window is closed.
    void DetachFromHost();

    bool CanGoBack() const;
    bool CanGoForward() const;
    // The shown view; null when the list holds none.
    wxWindow* GetShownView() const { return history_.empty() ? nullptr : history_.back(); }
    const std::vector<wxWindow*>& GetHistory() const { return history_; }
    const std::vector<wxWindow*>& GetForwardStack() const { return forward_; }
    // The tab takes the view's short name and icon.
    void UpdateTab(VView* view);
    // Gives the keyboard focus to the shown view (its list, for a table view).
    void FocusShownView();

    // A view that leaves the list by any way (destroyed, reparented) leaves
    // both stacks at once, so that nothing keeps a freed view.
    void RemoveChild(wxWindowBase* child) override;

private:
    void Leave(wxWindow* view);
    void Enter(wxWindow* view);
    void Fit();
    void UpdateTopLevel();
    // Removes the view from the history, else from the forward stack,
    // searching from the newest; false when in neither.
    bool TakeOut(const wxWindowBase* view);
    static bool MayLeave(wxWindow* view);
    // After the shown view left without the list's doing: shows what is
    // left, or lets the tab go when nothing is.
    void ShowWhatIsLeft();

    void OnCommand(wxCommandEvent& event);
    void OnUpdateBackForward(wxUpdateUIEvent& event);
    void OnSize(wxSizeEvent& event);

    std::vector<wxWindow*> history_;
    std::vector<wxWindow*> forward_;
    int forwardId_ = 0;
    int backId_ = 0;
};
