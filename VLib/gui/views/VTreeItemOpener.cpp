/*
 * Opens a tree item on a click or on Enter, handing the item and the code of the held modifier
 * keys to a callback. A click counts when press and release hit the same item with no drag begun
 * between them; pressed_ carries the item from one handler to the next. Both ways end in
 * OpenLater, which puts the call off until the current event is done.
 */
#include "VLib/gui/views/VTreeItemOpener.h"

#include <wx/treectrl.h>

#include "VLib/core/document/VViewRules.h"

VTreeItemOpener::VTreeItemOpener(wxTreeCtrl* tree, OpenFunction open) : tree_(tree), open_(std::move(open)) {
    tree_->Bind(wxEVT_LEFT_DOWN, &VTreeItemOpener::OnLeftDown, this);
    tree_->Bind(wxEVT_LEFT_UP, &VTreeItemOpener::OnLeftUp, this);
    tree_->Bind(wxEVT_TREE_KEY_DOWN, &VTreeItemOpener::OnKeyDown, this);
    tree_->Bind(wxEVT_TREE_BEGIN_DRAG, &VTreeItemOpener::OnBeginDrag, this);
}

// The tree must still exist here. Unbind finds a handler only by the same event, method and object
// that Bind was given.
VTreeItemOpener::~VTreeItemOpener() {
    tree_->Unbind(wxEVT_LEFT_DOWN, &VTreeItemOpener::OnLeftDown, this);
    tree_->Unbind(wxEVT_LEFT_UP, &VTreeItemOpener::OnLeftUp, this);
    tree_->Unbind(wxEVT_TREE_KEY_DOWN, &VTreeItemOpener::OnKeyDown, this);
    tree_->Unbind(wxEVT_TREE_BEGIN_DRAG, &VTreeItemOpener::OnBeginDrag, this);
}

wxTreeItemId VTreeItemOpener::ItemAt(const wxMouseEvent& event) const {
    int flags = 0;
    const wxTreeItemId item = tree_->HitTest(event.GetPosition(), flags);
    // The expand button only opens or closes the branch.
    if (!item.IsOk() || (flags & wxTREE_HITTEST_ONITEMBUTTON) || (flags & wxTREE_HITTEST_NOWHERE))
        return {};
    return item;
}

void VTreeItemOpener::OnLeftDown(wxMouseEvent& event) {
    event.Skip();
    pressed_ = ItemAt(event);
    // The keys count as they are at the press, so letting go of one before the button changes
    // nothing.
    pressedModifier_ = VModifierCode(event.RawControlDown(), event.MetaDown(), event.ShiftDown());
}

void VTreeItemOpener::OnLeftUp(wxMouseEvent& event) {
    event.Skip();
    const wxTreeItemId pressed = pressed_;
    // Cleared before the test, so one press opens at most once. Pressing on one item and releasing
    // on another opens nothing.
    pressed_ = wxTreeItemId();
    if (pressed.IsOk() && ItemAt(event) == pressed)
        OpenLater(pressed, pressedModifier_);
}

void VTreeItemOpener::OnKeyDown(wxTreeEvent& event) {
    const wxKeyEvent& key = event.GetKeyEvent();
    // Enter is not skipped, so it goes no further than this handler.
    if (key.GetKeyCode() != WXK_RETURN && key.GetKeyCode() != WXK_NUMPAD_ENTER) {
        event.Skip();
        return;
    }
    wxTreeItemId item = tree_->GetFocusedItem();
    if (!item.IsOk())
        item = tree_->GetSelection();
    if (item.IsOk())
        OpenLater(item, VModifierCode(key.RawControlDown(), key.MetaDown(), key.ShiftDown()));
}

void VTreeItemOpener::OnBeginDrag(wxTreeEvent& event) {
    // A drag moves the item; it does not open it.
    pressed_ = wxTreeItemId();
    event.Skip();
}

// Compares handles without reading the item sought, which may already be deleted when the delayed
// call asks for it.
bool VTreeItemOpener::Holds(const wxTreeItemId& parent, const wxTreeItemId& item) const {
    if (parent == item)
        return true;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree_->GetFirstChild(parent, cookie); child.IsOk();
         child = tree_->GetNextChild(parent, cookie))
        if (Holds(child, item))
            return true;
    return false;
}

void VTreeItemOpener::OpenLater(const wxTreeItemId& item, int modifier) {
    // After the tree's own handling of the click, on an item the tree still
    // has: opening may refill the tree.
    tree_->CallAfter([this, item, modifier] {
        const wxTreeItemId root = tree_->GetRootItem();
        if (root.IsOk() && Holds(root, item))
            open_(item, modifier);
    });
}
