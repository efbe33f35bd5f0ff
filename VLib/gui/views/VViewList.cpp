#include "VLib/gui/views/VViewList.h"

#include "VLib/gui/views/VView.h"

VViewList::VViewList(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, 0, "VViewList") {}

void VViewList::AddView(wxWindow* view) {
    if (!view)
        return;
    if (wxWindow* shown = GetShownView()) {
        if (auto* left = dynamic_cast<VView*>(shown))
            left->SetActive(false);
        shown->Hide();
    }
    history_.push_back(view);
    view->Show();
    if (auto* entered = dynamic_cast<VView*>(view))
        entered->SetActive(true);
}
