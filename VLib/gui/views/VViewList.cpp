/*
 * Shows one window at a time out of two stacks whose backs are their tops: history_ ends with the
 * shown window, forward_ with the one Forward would show. Back and Forward move a pointer from one
 * stack to the other before Enter shows that window and focuses the back of history_. Closing asks
 * the view, takes it out of its stack and destroys it; if history_ is then empty, the tab goes
 * when the forward views agree. Windows that are no VView are shown but not asked.
 */
#include "VLib/gui/views/VViewList.h"

#include <algorithm>

#include "VLib/core/services/VError.h"
#include "VLib/gui/tabbook/VTabBook.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VView.h"

wxIMPLEMENT_DYNAMIC_CLASS(VViewList, wxWindow);

VViewList::VViewList(wxWindow* parent, wxWindowID id, int backCommandId, int forwardCommandId)
    : VPageHost(parent, id, wxDefaultPosition, wxDefaultSize, 0, "VViewList"),
      forwardId_(forwardCommandId),
      backId_(backCommandId) {
    for (int command : {backId_, forwardId_}) {
        if (command <= 0)
            continue;
        Bind(wxEVT_MENU, &VViewList::OnCommand, this, command);
        Bind(wxEVT_UPDATE_UI, &VViewList::OnUpdateBackForward, this, command);
    }
    Bind(wxEVT_SIZE, &VViewList::OnSize, this);
}

bool VViewList::MayLeave(wxWindow* view) {
    auto* shown = dynamic_cast<VView*>(view);
    return !shown || shown->CanLeave();
}

void VViewList::Leave(wxWindow* view) {
    if (auto* shown = dynamic_cast<VView*>(view))
        shown->SetActive(false);
    view->Hide();
}

void VViewList::Enter(wxWindow* view) {
    view->Show();
    if (auto* entered = dynamic_cast<VView*>(view)) {
        entered->SetActive(true);
        UpdateTab(entered);
    }
    FocusShownView();
}

void VViewList::FocusShownView() {
    if (auto* view = dynamic_cast<VView*>(GetShownView()))
        view->FocusContent();
    else if (wxWindow* shown = GetShownView())
        shown->SetFocus();
}

void VViewList::RemoveChild(wxWindowBase* child) {
    wxWindow::RemoveChild(child);
    // Compared as the base it arrives as: the child may be half destroyed,
    // past its own class's destructor, so it is no wxWindow any more.
    const wxWindowBase* shown = GetShownView();
    const bool wasShown = shown != nullptr && shown == child;
    // Put off until pending events run, since the follow-up may destroy this list while the child
    // is still being removed from it.
    if (TakeOut(child) && wasShown)
        CallAfter(&VViewList::ShowWhatIsLeft);
}

void VViewList::ShowWhatIsLeft() {
    if (IsBeingDeleted())
        return;
    wxWindow* shown = GetShownView();
    // Only an empty history takes from the forward stack, and just one view, which then is the
    // whole history.
    if (!shown && !forward_.empty()) {
        shown = forward_.back();
        forward_.pop_back();
        history_.push_back(shown);
    }
    if (!shown) {
        DetachFromHost();
        return;
    }
    // A view uncovered by the removal is still hidden; one added before this postponed call ran is
    // already shown and is not entered twice.
    if (!shown->IsShown())
        Enter(shown);
    Fit();
    UpdateTopLevel();
}

void VViewList::Fit() {
    if (wxWindow* shown = GetShownView())
        shown->SetSize(0, 0, GetClientSize().x, GetClientSize().y);
}

void VViewList::UpdateTopLevel() {
    if (wxWindow* top = wxGetTopLevelParent(this))
        top->UpdateWindowUI(wxUPDATE_UI_RECURSE);
}

void VViewList::UpdateTab(VView* view) {
    wxWindow* host = GetParent();
    if (dynamic_cast<VTabBook*>(host))
        host = host->GetParent();
    if (auto* notebook = dynamic_cast<VNotebook*>(host))
        notebook->SetPageInfo(this, view->GetShortName(), view->GetIcon());
}

void VViewList::AddView(wxWindow* view) {
    if (!view) {
        VASSERT(false);
        return;
    }
    wxWindow* current = GetShownView();
    if (auto* left = dynamic_cast<VView*>(current))
        left->SetActive(false);
    history_.push_back(view);
    // Reparenting makes wxWidgets call the old parent's RemoveChild, so a view coming from another
    // list leaves that list's stacks on its own.
    if (view->GetParent() != this)
        view->Reparent(this);
    if (auto* entered = dynamic_cast<VView*>(view)) {
        entered->SetActive(true);
        UpdateTab(entered);
    }
    if (current)
        current->Hide();
    view->Show();
    Fit();
    FocusShownView();
    UpdateTopLevel();
}

bool VViewList::CanGoBack() const { return history_.size() >= 2 && history_[history_.size() - 2]; }

bool VViewList::CanGoForward() const { return !forward_.empty() && forward_.back(); }

bool VViewList::Back() {
    if (!CanGoBack())
        return false;
    wxWindow* current = history_.back();
    wxWindow* previous = history_[history_.size() - 2];
    if (!MayLeave(current))
        return false;
    Leave(current);
    // With history A, B, C this leaves A, B and puts C on the forward stack. It comes before
    // Enter, which focuses the back of history_.
    history_.pop_back();
    forward_.push_back(current);
    Enter(previous);
    Fit();
    UpdateTopLevel();
    return true;
}

bool VViewList::Forward() {
    if (!CanGoForward())
        return false;
    wxWindow* next = forward_.back();
    wxWindow* current = GetShownView();
    // There is no shown view when RemoveView calls this after the history ran empty; then nothing
    // is asked or left.
    if (current && !MayLeave(current))
        return false;
    if (current)
        Leave(current);
    forward_.pop_back();
    history_.push_back(next);
    Enter(next);
    Fit();
    UpdateTopLevel();
    return true;
}

bool VViewList::TakeOut(const wxWindowBase* view) {
    for (std::vector<wxWindow*>* stack : {&history_, &forward_}) {
        auto found =
            std::find_if(stack->rbegin(), stack->rend(), [view](const wxWindowBase* listed) { return listed == view; });
        if (found != stack->rend()) {
            // The base() of a reverse iterator points one past its element, hence the step first:
            // for B in A, B, C, found.base() is at C and next(found).base() at B.
            stack->erase(std::next(found).base());
            return true;
        }
    }
    return false;
}

bool VViewList::ShowView(wxWindow* view) {
    if (!view)
        return false;
    if (view == GetShownView())
        return true;
    if (history_.size() >= 2 && view == history_[history_.size() - 2])
        return Back();
    if (!forward_.empty() && view == forward_.back())
        return Forward();
    // A view deeper down moves to the top instead of being stepped to: showing A of A, B, C gives
    // B, C, A, and the shown view is not asked whether it may be left.
    if (!TakeOut(view))
        return false;
    AddView(view);
    return true;
}

bool VViewList::RemoveView(wxWindow* view) {
    auto* closing = dynamic_cast<VView*>(view);
    if (closing && !closing->CanClose())
        return false;
    if (view && view == GetShownView()) {
        if (CanGoBack()) {
            // Puts the closing view on the forward stack, from which TakeOut then removes it.
            Back();
        } else {
            if (closing)
                closing->SetActive(false);
            view->Hide();
        }
    }
    // Taken out before it is destroyed, so the RemoveChild that follows finds it in neither stack
    // and does not schedule ShowWhatIsLeft.
    if (!TakeOut(view))
        return false;
    // Destroyed in every case, so that no hidden view stays registered.
    view->Destroy();
    if (!history_.empty())
        return true;
    if (CanCloseAll()) {
        // The tab goes, and this list and its views with it.
        DetachFromHost();
        // DetachFromHost may have destroyed this list, so no member is touched from here on.
        return true;
    }
    // A forward view refused to close: it keeps the tab.
    Forward();
    return true;
}

bool VViewList::CanCloseAll() {
    // Filled newest first, history before forward: with history A, B and forward C, D the order of
    // asking is B, A, D, C.
    std::vector<VView*> views;
    for (const std::vector<wxWindow*>* stack : {&history_, &forward_})
        for (auto window = stack->rbegin(); window != stack->rend(); ++window)
            if (auto* view = dynamic_cast<VView*>(*window); view && !view->IsBeingDeleted())
                views.push_back(view);
    // Every view answers before any acts: a refusal leaves them all as they were.
    const auto abandonAll = [&views] {
        for (VView* view : views)
            view->AbandonClose();
        return false;
    };
    for (VView* view : views)
        if (!view->AskClose())
            return abandonAll();
    // A commit that fails keeps its view, and every view of the list stays.
    for (VView* view : views)
        if (!view->FinishClose())
            return abandonAll();
    return true;
}

void VViewList::DetachFromHost() {
    wxWindow* host = GetParent();
    if (dynamic_cast<VTabBook*>(host))
        host = host->GetParent();
    if (auto* notebook = dynamic_cast<VNotebook*>(host)) {
        notebook->DeletePage(this);
        return;
    }
    Close();
}

void VViewList::OnCommand(wxCommandEvent& event) {
    // The event is not skipped, so a bound command ends here even when there is no step to take.
    if (event.GetId() == backId_ && CanGoBack())
        Back();
    else if (event.GetId() == forwardId_ && CanGoForward())
        Forward();
}

void VViewList::OnUpdateBackForward(wxUpdateUIEvent& event) {
    event.Enable(event.GetId() == backId_ ? CanGoBack() : CanGoForward());
}

void VViewList::OnSize(wxSizeEvent& event) {
    Fit();
    Refresh();
    event.Skip();
}
