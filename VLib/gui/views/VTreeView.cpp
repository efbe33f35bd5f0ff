/*
 * Turns what the user does in a tree into KCommand objects and offers them to the document. Both
 * constructors go through Build, which creates the optional title, the tree and the opener and
 * binds the events. Clicks and Enter then reach OpenItem, drags NewDragCommand and menu choices
 * SendMenuCommand. The tree's busy flag ties the handlers together: it is set for the length of a
 * drag or an open item menu, and OpenItem and OnExpansion do nothing while it is on.
 */
#include "VLib/gui/views/VTreeView.h"

#include <wx/menu.h>
#include <wx/sizer.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/document/VViewRules.h"
#include "VLib/core/resources/KResource.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/views/VRecordDrag.h"

namespace {

constexpr int kTitleHeight = 16;
// Several items can be selected at once, which is why OnItemMenu clears the selection before it
// selects the item clicked.
constexpr long kTreeStyle = wxTR_HAS_BUTTONS | wxTR_MULTIPLE;

// The title button of every tree view.
VGroup& SharedButtons() {
    static VGroup group;
    return group;
}

// Reads the keyboard at the moment of the call, for a command whose event brought no modifier code
// along.
int KeyModifier() {
    const wxMouseState keys = wxGetMouseState();
    return VModifierCode(keys.RawControlDown(), keys.MetaDown(), keys.ShiftDown());
}

}  // namespace

VTreeView::VTreeView(VDocument* document, wxWindow* parent, const wxString& caption, int titleButtonId,
                     const int* menuIds)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel"),
      menuIds_(menuIds),
      document_(document),
      titleButtonId_(titleButtonId) {
    Build(caption, 0, !caption.empty());
}

VTreeView::VTreeView(VDocument* document, wxWindow* parent, const KData& list, const wxString& caption,
                     int titleButtonId, const int* menuIds)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel"),
      menuIds_(menuIds),
      document_(document),
      titleButtonId_(titleButtonId) {
    Build(caption, list.GetInt(K_LIST_TYPE), true);
    // Build has to come first, since it creates tree_.
    tree_->SetTable(caption, list.GetDb(), list.GetId());
}

void VTreeView::Build(const wxString& caption, int iconId, bool withTitle) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (withTitle) {
        title_ = new VTitle(this, kTitleId, caption, iconId, true, VTitle::kViewMargin, kTitleHeight);
        if (titleButtonId_ > 0) {
            VGroup& buttons = SharedButtons();
            // The group is shared by the views and filled only while empty, so a second view does
            // not add the button again.
            if (buttons.GetItemCount() == 0)
                buttons.AddItem(titleButtonId_, wxString(), titleButtonId_, VGI_BUTTON);
            title_->SetButtonGroup(&buttons, false);
        }
        sizer->Add(title_, 0, wxEXPAND);
    }
    tree_ =
        new VTreeCtrl(this, kTreeId, wxDefaultPosition, wxDefaultSize, kTreeStyle, wxDefaultValidator, "_VTreeCtrl");
    sizer->Add(tree_, 1, wxEXPAND);
    SetSizer(sizer);

    // The opener keeps a plain pointer to the tree. As a member it is destroyed before the
    // wxWindow base deletes the child windows, so the tree outlives it.
    opener_ = std::make_unique<VTreeItemOpener>(
        tree_, [this](const wxTreeItemId& item, int modifier) { OpenItem(item, modifier); });
    Bind(wxEVT_TREE_BEGIN_DRAG, &VTreeView::OnBeginDrag, this, kTreeId);
    Bind(wxEVT_TREE_ITEM_EXPANDED, &VTreeView::OnExpansion, this, kTreeId);
    Bind(wxEVT_TREE_ITEM_COLLAPSED, &VTreeView::OnExpansion, this, kTreeId);
    Bind(wxEVT_TREE_ITEM_MENU, &VTreeView::OnItemMenu, this, kTreeId);
    // Bound without an id, unlike the tree events: every menu command that reaches the view
    // arrives here, and the handler sorts them out.
    Bind(wxEVT_MENU, &VTreeView::OnMenuCommand, this);
    Bind(wxEVT_UPDATE_UI, &VTreeView::OnUpdateUI, this);
    // The view itself never keeps the focus: its tree does.
    Bind(wxEVT_SET_FOCUS, [](wxFocusEvent&) {});
    Bind(wxEVT_KILL_FOCUS, [](wxFocusEvent&) {});
}

bool VTreeView::IsMenuId(int id) const {
    // A null list holds no ids. Only a negative value ends the loop, so with 10, 0, -1 both 10 and
    // 0 count as entries.
    for (const int* menuId = menuIds_; menuId && *menuId >= 0; ++menuId)
        if (*menuId == id)
            return true;
    return false;
}

void VTreeView::FillCommand(KCommand& command) const {
    command.m_document = document_;
    command.m_db = document_ ? document_->GetFirstDb() : nullptr;
    command.m_selected_count = tree_ ? 1 : 0;
    const wxTreeItemId item = tree_->GetSelectedItem();
    command.m_record_id = tree_->GetItemIdOf(item);
    // Without a selected item, the parent, top window and view below are not filled in.
    if (!item.IsOk())
        return;
    const wxTreeItemId parent = tree_->GetItemParent(item);
    // The parent folder counts as the source list. SendMenuCommand drops a command whose source
    // list id is not positive.
    command.m_source_list_id = tree_->GetItemIdOf(parent);
    if (!parent.IsOk())
        return;
    // The cast is needed because this method is const while wxGetTopLevelParent takes a non-const
    // window.
    command.m_top_window = wxGetTopLevelParent(const_cast<VTreeView*>(this));
    command.m_view = nullptr;
}

bool VTreeView::Send(std::unique_ptr<KCommand> command) {
    if (!document_ || !document_->ProcessCommand(command.get()))
        return false;
    // The router owns it now.
    command.release();
    return true;
}

// --- events ---------------------------------------------------------------------------

bool VTreeView::OpenItem(const wxTreeItemId& item, int modifier) {
    // The tree is busy during a drag and while an item menu is open; a click arriving then must
    // not open anything.
    if (tree_->IsBusy() || !item.IsOk())
        return false;
    const int itemId = tree_->GetItemIdOf(item);
    // In folder mode the command is fixed and the item travels as the record: folder 1234 gives
    // command 5030 on record 1234. In a resource tree the item id becomes the command itself, so
    // entry 1234 gives command 1234.
    int commandId = kEditItem;
    if (!tree_->IsFolderMode()) {
        // A section under the root opens and closes; its entries are commands.
        const wxTreeItemId parent = tree_->GetItemParent(item);
        // Only a direct child of the root that has children of its own toggles. A section without
        // children, or a deeper item with some, goes on and sends its id.
        if (parent.IsOk() && parent == tree_->GetRootItem() && tree_->ItemHasChildren(item)) {
            tree_->Toggle(item);
            return false;
        }
        commandId = itemId;
    }
    auto command = std::make_unique<KCommand>();
    command->m_id = commandId;
    command->m_document = document_;
    command->m_record_id = itemId;
    command->m_db = tree_->GetDb();
    command->m_selected_count = 1;
    // Both list ids name the list the tree shows, not the item's parent as in FillCommand.
    command->m_working_list_id = tree_->GetListId();
    command->m_source_list_id = tree_->GetListId();
    command->m_modifier = modifier;
    command->m_top_window = wxGetTopLevelParent(this);
    return Send(std::move(command));
}

KCommand* VTreeView::NewDragCommand(const wxTreeItemId& item) const {
    if (!tree_->IsFolderMode() || !item.IsOk())
        return nullptr;
    KDb* db = tree_->GetDb();
    const int folderId = tree_->GetItemIdOf(item);
    // The dragged folder's own type picks the table in which the temporary selection list is made.
    const int itemTable = KData(db, folderId).GetInt(K_LIST_TYPE);
    KData selection(db, VNewDragSelection(db, itemTable));
    // The folder is added before the count is read further down, so m_selected_count includes it.
    selection.AddItem(folderId);
    const wxTreeItemId parent = tree_->GetItemParent(item);
    auto command = std::make_unique<KCommand>();
    command->m_id = kRecordDragCommand;
    command->m_db = db;
    command->m_document = document_;
    command->m_record_id = folderId;
    command->m_top_window = wxGetTopLevelParent(const_cast<VTreeView*>(this));
    command->m_kind = kDragMoveKind;
    command->m_selection_list_id = selection.GetId();
    command->m_selected_count = selection.GetItemCount();
    // An item without a parent names itself as the source.
    command->m_source_list_id = parent.IsOk() ? tree_->GetItemIdOf(parent) : folderId;
    // Ownership passes to the caller here; until this line an early exit would delete the command.
    return command.release();
}

void VTreeView::OnBeginDrag(wxTreeEvent& event) {
    KCommand* command = NewDragCommand(event.GetItem());
    if (!command) {
        event.Skip();
        return;
    }
    // This is the type of the list the whole tree shows, while NewDragCommand reads that of the
    // dragged folder.
    const int itemTable = KData(tree_->GetDb(), tree_->GetListId()).GetInt(K_LIST_TYPE);
    // Busy covers the whole drag, so a click opens nothing meanwhile and an expansion is not
    // stored.
    tree_->SetBusy(true);
    const bool submitted = VRunRecordDrag(this, document_, command, itemTable);
    tree_->SetBusy(false);
    if (!submitted)
        event.Skip();
}

void VTreeView::OnExpansion(wxTreeEvent& event) {
    if (!tree_->IsFolderMode()) {
        event.Skip();
        return;
    }
    // A refill restores the expansions it reads.
    if (tree_->IsBusy())
        return;
    const int folderId = tree_->GetItemIdOf(event.GetItem());
    // Id 0 names no folder record, so there is nowhere to store the state.
    if (folderId == 0) {
        VASSERT(false);
        return;
    }
    // The state is kept in the folder's own record: 1 after an expansion, 0 after a collapse.
    KData(tree_->GetDb(), folderId).SetInt(K_LIST_EXPANDED, event.GetEventType() == wxEVT_TREE_ITEM_EXPANDED ? 1 : 0);
}

void VTreeView::OnItemMenu(wxTreeEvent& event) {
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk()) {
        event.Skip();
        return;
    }
    // The root has no item menu.
    if (item == tree_->GetRootItem())
        return;
    if (tree_->GetItemIdOf(item) == 0) {
        VASSERT(false);
        return;
    }
    KResource* resources = VLib::GetResource();
    if (!resources || !menuIds_)
        return;
    std::unique_ptr<wxMenu> menu = resources->NewMenu(menuIds_, wxString());
    if (!menu)
        return;
    // The menu acts on the item clicked: while it is open, nothing else
    // (such as a window following its shown list) moves the selection.
    tree_->SetBusy(true);
    // Being selected is not enough: with several items selected, GetSelectedItem may return
    // another one, and that is the item FillCommand puts into the command.
    if (!tree_->IsSelected(item) || tree_->GetSelectedItem() != item) {
        tree_->UnselectAll();
        tree_->SelectItem(item);
    }
    // The event gives the point relative to the tree, but PopupMenu is called on the view. With
    // the tree starting 20 pixels down, a click at its y 5 opens the menu at y 25.
    PopupMenu(menu.get(), ScreenToClient(tree_->ClientToScreen(event.GetPoint())));
    tree_->SetBusy(false);
}

bool VTreeView::SendMenuCommand(int id, int modifier, wxWindow* source) {
    auto command = std::make_unique<KCommand>();
    command->m_id = id;
    // A modifier of 0 is taken as not given, and the keys held now decide.
    command->m_modifier = modifier != 0 ? modifier : KeyModifier();
    command->m_source_window = source;
    FillCommand(*command);
    if (command->m_source_list_id <= 0 || command->m_selected_count <= 0)
        return false;
    return Send(std::move(command));
}

void VTreeView::OnMenuCommand(wxCommandEvent& event) {
    // The title button's command is not about the selected item, so it is passed on to the parent
    // windows.
    if (event.GetId() == titleButtonId_) {
        event.Skip();
        return;
    }
    // The result is not used: the event ends here even when no command was sent.
    SendMenuCommand(event.GetId(), event.GetInt(), dynamic_cast<wxWindow*>(event.GetEventObject()));
}

void VTreeView::OnUpdateUI(wxUpdateUIEvent& event) {
    const int id = event.GetId();
    // Negative ids, such as those wxWidgets hands out for wxID_ANY, are left to other handlers.
    if (id < 0) {
        event.Skip();
        return;
    }
    if (id == titleButtonId_ || id == kTreeId || id == kTitleId) {
        event.Enable(true);
        return;
    }
    // A menu entry needs a selected item to act on, and ids outside the menu list stay disabled.
    if (id == 0 || !tree_->GetSelectedItem().IsOk() || !IsMenuId(id)) {
        event.Enable(false);
        return;
    }
    // A local object is enough, as the document is only asked about the command and does not take
    // it over.
    KCommand command;
    command.m_id = id;
    command.m_modifier = event.GetInt();
    FillCommand(command);
    // An entry the document gives no answer on is enabled; otherwise the document's own setting of
    // the event stands.
    if (!document_ || !document_->OnUpdateCommand(&command, event))
        event.Enable(true);
}
