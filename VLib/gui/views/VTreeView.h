#pragma once

#include <memory>
#include <vector>

#include <wx/window.h>

#include "VLib/gui/views/VTreeCtrl.h"
#include "VLib/gui/views/VTreeItemOpener.h"

class KCommand;
class KData;
class VDocument;
class VTitle;
class wxTreeEvent;

// The window of one VTreeCtrl with an optional title bar. It turns clicks,
// drags, expansions and item menus of the tree into commands for the
// document: a click on a folder (or Enter) opens it (CMD_EDIT_ITEM), one on
// a leaf of a resource tree sends its id, a dragged folder moves (Ctrl:
// copies) to the folder it is dropped on. Only the ids of its menu list are
// enabled.
class VTreeView : public wxWindow {
public:
    static constexpr int kTreeId = 99;
    static constexpr int kTitleId = 1220;
    static constexpr int kEditItem = 5030;

    // Resource mode: an empty tree; a title only with a caption. `menuIds`
    // ends with a negative value and must outlive the view.
    VTreeView(VDocument* document, wxWindow* parent, const wxString& caption, int titleButtonId, const int* menuIds);
    // Folder mode: the folders of the list record under a root captioned
    // `caption`, with a title.
    VTreeView(VDocument* document, wxWindow* parent, const KData& list, const wxString& caption, int titleButtonId,
              const int* menuIds);

    VTreeCtrl* GetTree() const { return tree_; }
    VTitle* GetTitle() const { return title_; }

    void SetRootResource(int resId) { tree_->SetRootResource(resId); }
    void AddResourceBranch(int resId, const std::vector<int>& ids, bool expand) {
        tree_->AddResourceBranch(resId, ids, expand);
    }

    // The tree's selection into a command: the first selected item's id and,
    // but for the root, its parent as the source list.
    void FillCommand(KCommand& command) const;

    // What opening `item` with a click or Enter does (a branch under the
    // root of a resource tree opens or closes; any other item sends its
    // command, unless the tree is busy); true when a command was sent.
    bool OpenItem(const wxTreeItemId& item, int modifier);
    // The move command of a drag of the folder of `item`, the caller's; null
    // off folder mode or without an item.
    KCommand* NewDragCommand(const wxTreeItemId& item) const;
    // A menu command of the item menu; false when nothing was sent (no
    // folder below the root selected) or the router did not take it.
    bool SendMenuCommand(int id, int modifier, wxWindow* source);
    // Whether the id is in the menu list.
    bool IsMenuId(int id) const;

private:
    void Build(const wxString& caption, int iconId, bool withTitle);
    // Sends a command to the router, deleting it when refused.
    bool Send(std::unique_ptr<KCommand> command);

    void OnBeginDrag(wxTreeEvent& event);
    void OnExpansion(wxTreeEvent& event);
    void OnItemMenu(wxTreeEvent& event);
    void OnMenuCommand(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);

    const int* menuIds_;
    VTreeCtrl* tree_ = nullptr;
    VTitle* title_ = nullptr;
    VDocument* document_;
    int titleButtonId_;
    std::unique_ptr<VTreeItemOpener> opener_;
};
