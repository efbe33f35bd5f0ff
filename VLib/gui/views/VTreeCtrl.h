#pragma once

#include <vector>

#include <wx/treectrl.h>

class KData;
class KDb;

// The id an item of a VTreeCtrl stands for: a folder's record id, or a
// resource id.
class VTreeItemData : public wxTreeItemData {
public:
    explicit VTreeItemData(int id) : m_id(id) {}
    int m_id;
};

// A tree in one of two modes. Folder mode: the folders nested in one list
// record, each captioned with its name and item count, in name order, each
// expanded as its record remembers (_TExpanded). Resource mode: a root and
// branches of resource ids captioned with their short names. While the tree
// is busy (changing its own items or selection, or under a record drag) its
// selection changes send no commands. Multi-select: read the selection
// through GetSelections or the helpers below.
class VTreeCtrl : public wxTreeCtrl {
public:
    VTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxTR_HAS_BUTTONS | wxTR_MULTIPLE,
              const wxValidator& validator = wxDefaultValidator, const wxString& name = "_VTreeCtrl");

    // Folder mode on the list record: the root captioned `name`; fills the
    // tree and makes it a drop target of the list's records.
    void SetTable(const wxString& name, KDb* db, int listId);
    // Fill, when a table is set.
    void Reload();
    // Builds the folders again, keeping the selected folder selected (without
    // taking the focus).
    void Fill();

    bool IsFolderMode() const { return db_ && listId_ != 0; }
    KDb* GetDb() const { return db_; }
    int GetListId() const { return listId_; }
    bool IsBusy() const { return busy_; }
    void SetBusy(bool busy) { busy_ = busy; }

    // The first selected item; invalid when none.
    wxTreeItemId GetSelectedItem() const;
    // Its id; 0 when none.
    int GetSelectedId() const;
    // The id of its parent; 0 when none.
    int GetSelectedParentId() const;
    // Makes the item of the id the only selection; id 0 clears it. False
    // when no item has the id (or for 0).
    bool SelectId(int id);
    // The item of an id, searched depth first; invalid when none.
    wxTreeItemId FindItemById(int id) const;
    // The id an item stands for; 0 for an item without data.
    int GetItemIdOf(const wxTreeItemId& item) const;
    // The item under a point when the point is on its button, icon, label or
    // right of it; invalid otherwise.
    wxTreeItemId ItemAt(const wxPoint& point) const;
    // Makes the item the only selection, leaving the focus where it was.
    void SelectOnly(const wxTreeItemId& item);
    // The folder a drag hovering the tree would drop into, drawn highlighted
    // without touching the selection; an invalid item for none.
    void SetDropHighlight(const wxTreeItemId& item);
    wxTreeItemId GetDropHighlight() const { return dropItem_; }

    bool GetChildIds(int id, std::vector<int>& ids) const;
    // Adds a resource item for the child under the parent's item unless there
    // is one; false when the parent has no item.
    bool EnsureChildItem(int parentId, int childId);
    bool RemoveChildItem(int parentId, int childId);

    // Resource mode: the root item, expanded.
    void SetRootResource(int resId);
    // Resource mode: a branch under the root with an item per id.
    void AddResourceBranch(int resId, const std::vector<int>& ids, bool expand);

private:
    wxTreeItemId FindUnder(const wxTreeItemId& item, int id) const;
    wxTreeItemId AppendResourceItem(const wxTreeItemId& parent, int resId);
    void AddFolders(const KData& list, const wxTreeItemId& under);

    wxString name_;
    KDb* db_ = nullptr;
    int listId_ = 0;
    bool busy_ = false;
    wxTreeItemId dropItem_;
};
