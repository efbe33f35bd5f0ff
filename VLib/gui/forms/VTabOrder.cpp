#include "VLib/gui/forms/VTabOrder.h"

#include <wx/window.h>

namespace {

// A move to the place the child holds changes no order, but has its
// parent's taken anew.
void RenewParentsOrder(wxWindow* child) {
    wxWindow* parent = child->GetParent();
    if (!parent)
        return;
    const wxWindowList& siblings = parent->GetChildren();
    const wxWindowList::compatibility_iterator node = siblings.Find(child);
    if (!node)
        return;
    if (node->GetPrevious())
        child->MoveAfterInTabOrder(node->GetPrevious()->GetData());
    else if (node->GetNext())
        child->MoveBeforeInTabOrder(node->GetNext()->GetData());
}

}  // namespace

void VRenewTabOrder(wxWindow* window) {
    if (!window)
        return;
    if (!window->GetChildren().empty())
        RenewParentsOrder(window->GetChildren().GetFirst()->GetData());
    for (wxWindow* w = window; w && !w->IsTopLevel(); w = w->GetParent())
        RenewParentsOrder(w);
}
