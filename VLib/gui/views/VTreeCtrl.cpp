/*
 * Fills a multi-select tree from the folders nested in a list record, or from resource ids, and
 * carries the selection across rebuilds. SetTable stores the table, fills the tree through Reload
 * and Fill, then installs a drop target that calls back into ItemAt and SetDropHighlight. Lookups
 * go by the id in an item's VTreeItemData, since item handles die whenever Fill clears the tree.
 * In resource mode SetRootResource has to come before AddResourceBranch, which adds nothing
 * without a root.
 */
#include "VLib/gui/views/VTreeCtrl.h"

#include <algorithm>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VDebugLog.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "VLib/gui/views/VRecordDrag.h"

namespace {

// Sets a flag while it lives, clearing it afterwards.
class BusyFor {
public:
    // The flag is a plain bool and not a counter, so these scopes must not nest: the inner one
    // would clear it while the outer one still works. Fill keeps to this by selecting through
    // SelectOnly, as SelectId opens a scope of its own.
    explicit BusyFor(VTreeCtrl& tree) : tree_(tree) { tree_.SetBusy(true); }
    ~BusyFor() { tree_.SetBusy(false); }
    BusyFor(const BusyFor&) = delete;
    BusyFor& operator=(const BusyFor&) = delete;

private:
    VTreeCtrl& tree_;
};

wxString Counted(const wxString& name, int count) { return name + wxString::Format(" (%d)", count); }

// The folders of a list in name order.
std::vector<int> FoldersByName(const KData& list) {
    KDb* db = list.GetDb();
    // The sorting is done in a temporary list, which leaves the order of the source list alone;
    // the ids are copied out before that list is deleted.
    KData folders(db, db->CreateTable(1, list.GetInt(K_LIST_TYPE), "Folders", false, 16));
    for (int id : list.GetItemIds())
        if (KData(db, id).IsList())
            folders.AddItem(id);
    folders.SortList({K_LIST_NAME});
    std::vector<int> ids = folders.GetItemIds();
    folders.Delete();
    return ids;
}

}  // namespace

VTreeCtrl::VTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                     const wxValidator& validator, const wxString& name)
    : wxTreeCtrl(parent, id, pos, size, style, validator, name) {
    if (VResourceImages* images = VGetResourceImages())
        SetImageList(images->GetImageList(VResourceImages::kSmall));
}

void VTreeCtrl::SetTable(const wxString& name, KDb* db, int listId) {
    name_ = name;
    db_ = db;
    listId_ = listId;
    Reload();
    const int itemTable = KData(db, listId).GetInt(K_LIST_TYPE);
    // The format of the data object is fixed when it is built, so a new table gets a new target.
    // SetDropTarget takes it over and deletes the previous one.
    auto* target = new VDbDropTarget(new VRecordDataObject(itemTable));
    target->SetTree(this);
    SetDropTarget(target);
}

void VTreeCtrl::Reload() {
    if (IsFolderMode())
        Fill();
}

void VTreeCtrl::Fill() {
    if (!IsFolderMode())
        return;
    BusyFor busy(*this);
    // Kept as a record id, because the item's handle means nothing after DeleteAllItems.
    const int selected = GetSelectedId();
    dropItem_ = wxTreeItemId();  // its item goes with the others
    DeleteAllItems();
    if (VResourceImages* images = VGetResourceImages())
        SetImageList(images->GetImageList(VResourceImages::kSmall));
    const KData list(db_, listId_);
    const wxTreeItemId root =
        AddRoot(Counted(name_, list.GetItemCount()), list.GetIconIndex(), -1, new VTreeItemData(listId_));
    SetItemBold(root);
    AddFolders(list, root);
    Expand(root);
    if (selected != 0)
        if (const wxTreeItemId again = FindItemById(selected); again.IsOk())
            SelectOnly(again);
}

void VTreeCtrl::AddFolders(const KData& list, const wxTreeItemId& under) {
    for (int id : FoldersByName(list)) {
        const KData folder(db_, id);
        // The count is that of the folder's items, not of the subfolders shown below it: with 5
        // items, 2 of them folders, "Work" reads "Work (5)" above two children.
        const wxTreeItemId item = AppendItem(under, Counted(folder.TGetName(), folder.GetItemCount()),
                                             folder.GetIconIndex(), -1, new VTreeItemData(id));
        // The subfolders go in first, since an item without children cannot be expanded. The
        // recursion ends only if no folder contains itself, directly or further down.
        AddFolders(folder, item);
        if (folder.GetInt(K_LIST_EXPANDED) == 1)
            Expand(item);
    }
}

wxTreeItemId VTreeCtrl::GetSelectedItem() const {
    wxArrayTreeItemIds selected;
    return GetSelections(selected) > 0 ? selected[0] : wxTreeItemId();
}

int VTreeCtrl::GetSelectedId() const { return GetItemIdOf(GetSelectedItem()); }

int VTreeCtrl::GetSelectedParentId() const {
    const wxTreeItemId item = GetSelectedItem();
    // The root's parent is an invalid item, so a selected root answers 0 too.
    return item.IsOk() ? GetItemIdOf(GetItemParent(item)) : 0;
}

int VTreeCtrl::GetItemIdOf(const wxTreeItemId& item) const {
    if (!item.IsOk())
        return 0;
    const auto* data = static_cast<const VTreeItemData*>(GetItemData(item));
    return data ? data->m_id : 0;
}

wxTreeItemId VTreeCtrl::FindItemById(int id) const {
    const wxTreeItemId root = GetRootItem();
    return root.IsOk() ? FindUnder(root, id) : wxTreeItemId();
}

wxTreeItemId VTreeCtrl::FindUnder(const wxTreeItemId& item, int id) const {
    // An item is tested before its children, so of two items with the same id the first one met
    // from the top is found.
    if (GetItemIdOf(item) == id)
        return item;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie))
        if (const wxTreeItemId found = FindUnder(child, id); found.IsOk())
            return found;
    return wxTreeItemId();
}

wxTreeItemId VTreeCtrl::ItemAt(const wxPoint& point) const {
    int flags = 0;
    const wxTreeItemId item = HitTest(point, flags);
    // The indent and the space below the last item set none of these bits; a drop there goes to
    // the tree's own list.
    const int onItem = wxTREE_HITTEST_ONITEMBUTTON | wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMLABEL |
                       wxTREE_HITTEST_ONITEMRIGHT;
    return (flags & onItem) ? item : wxTreeItemId();
}

void VTreeCtrl::SelectOnly(const wxTreeItemId& item) {
    wxWindow* focus = FindFocus();
    // On a multi-select tree SelectItem adds to the selection, so the old one has to go first.
    UnselectAll();
    SelectItem(item);
    if (focus && focus != FindFocus())
        focus->SetFocus();
}

void VTreeCtrl::SetDropHighlight(const wxTreeItemId& item) {
    // A hovering drag comes here again and again; an unchanged item is not redrawn.
    if (item == dropItem_)
        return;
    if (dropItem_.IsOk())
        SetItemDropHighlight(dropItem_, false);
    dropItem_ = item;
    if (item.IsOk())
        SetItemDropHighlight(item, true);
}

bool VTreeCtrl::SelectId(int id) {
    BusyFor busy(*this);
    if (id == 0) {
        UnselectAll();
        return false;
    }
    const wxTreeItemId item = FindItemById(id);
    if (item.IsOk() && item == GetSelectedItem())
        return true;
    // An id without an item still clears the old selection before the answer is false.
    UnselectAll();
    if (!item.IsOk())
        return false;
    SelectOnly(item);
    return true;
}

bool VTreeCtrl::GetChildIds(int id, std::vector<int>& ids) const {
    const wxTreeItemId item = FindItemById(id);
    if (!item.IsOk())
        return false;
    // Cleared only once the item is found; on a false answer the caller's ids are untouched.
    ids.clear();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie))
        ids.push_back(GetItemIdOf(child));
    return true;
}

wxTreeItemId VTreeCtrl::AppendResourceItem(const wxTreeItemId& parent, int resId) {
    const VResourceImages* images = VGetResourceImages();
    return AppendItem(parent, VResourceText(resId, K_RES_SHORT_NAME), images ? images->GetImageIndex(resId) : -1, -1,
                      new VTreeItemData(resId));
}

bool VTreeCtrl::EnsureChildItem(int parentId, int childId) {
    const wxTreeItemId parent = FindItemById(parentId);
    if (!parent.IsOk())
        return false;
    std::vector<int> children;
    GetChildIds(parentId, children);
    // Only direct children count: a child that has an item elsewhere in the tree still gets one
    // here.
    if (std::find(children.begin(), children.end(), childId) == children.end())
        AppendResourceItem(parent, childId);
    return true;
}

bool VTreeCtrl::RemoveChildItem(int parentId, int childId) {
    const wxTreeItemId parent = FindItemById(parentId);
    if (!parent.IsOk())
        return false;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk(); child = GetNextChild(parent, cookie))
        if (GetItemIdOf(child) == childId) {
            // The loop must end here, as the deleted child can no longer lead to its next sibling.
            Delete(child);
            return true;
        }
    return false;
}

void VTreeCtrl::SetRootResource(int resId) {
    BusyFor busy(*this);
    const VResourceImages* images = VGetResourceImages();
    // The tree must be empty at this point, because wxTreeCtrl holds a single root.
    const wxTreeItemId root = AddRoot(VResourceText(resId, K_RES_SHORT_NAME),
                                      images ? images->GetImageIndex(resId) : -1, -1, new VTreeItemData(resId));
    Expand(root);
}

void VTreeCtrl::AddResourceBranch(int resId, const std::vector<int>& ids, bool expand) {
    BusyFor busy(*this);
    const wxTreeItemId root = GetRootItem();
    if (!root.IsOk()) {
        VDebugLog("ERROR: VTreeCtrl trying to add item without root item established!");
        return;
    }
    const wxTreeItemId branch = AppendResourceItem(root, resId);
    for (int id : ids)
        AppendResourceItem(branch, id);
    if (expand)
        Expand(branch);
    else
        Collapse(branch);
    // Repeated here because the root can open only once it has a child.
    Expand(root);
}
