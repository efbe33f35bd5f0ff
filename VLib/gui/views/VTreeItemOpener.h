#pragma once

#include <functional>

#include <wx/treebase.h>

class wxKeyEvent;
class wxMouseEvent;
class wxTreeCtrl;
class wxTreeEvent;

// Opens the items of a tree as a desktop sidebar does: a left click on an
// item (the selected one too) or Enter on the focused item. A change of the
// selection alone opens nothing, so the right click before an item menu, a
// selection the program makes and Up and Down walking the tree leave the
// user where they are. A press that turned into a drag, or was let go over
// another item, opens nothing either.
class VTreeItemOpener {
public:
    // `open` gets the item and the modifier code (VModifierCode) of the
    // click or key; it runs once the tree has handled the input.
    using OpenFunction = std::function<void(const wxTreeItemId& item, int modifier)>;

    VTreeItemOpener(wxTreeCtrl* tree, OpenFunction open);
    ~VTreeItemOpener();
    VTreeItemOpener(const VTreeItemOpener&) = delete;
    VTreeItemOpener& operator=(const VTreeItemOpener&) = delete;

private:
    wxTreeItemId ItemAt(const wxMouseEvent& event) const;
    void OpenLater(const wxTreeItemId& item, int modifier);
    bool Holds(const wxTreeItemId& parent, const wxTreeItemId& item) const;

    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnKeyDown(wxTreeEvent& event);
    void OnBeginDrag(wxTreeEvent& event);

    wxTreeCtrl* tree_;
    OpenFunction open_;
    // The item under the last left press while it may still become a click.
    wxTreeItemId pressed_;
    int pressedModifier_ = 0;
};
