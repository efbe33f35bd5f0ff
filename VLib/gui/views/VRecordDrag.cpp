#include "VLib/gui/views/VRecordDrag.h"

#include <wx/utils.h>
#include <wx/weakref.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KDropRules.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/document/VViewRules.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/views/VFileDrop.h"
#include "VLib/gui/views/VTreeCtrl.h"

namespace {

KCommand* pendingDrag = nullptr;
// The list the running drag was dropped on, while it exists.
wxWeakRef<VListCtrl> droppedOnList;

// Deletes a command that nobody took, with the selection list it built.
void Discard(KCommand* command) {
    KData selection(command->m_db, command->m_selection_list_id);
    if (command->m_selection_list_id != 0 && selection.IsList())
        selection.Delete();
    delete command;
}

}  // namespace

wxDataFormat VRecordDragFormat(int itemTableId) {
    const wxString name = VResourceText(itemTableId, K_RES_SHORT_NAME);
    // A table without a short name still gets a format of its own.
    return wxDataFormat(name.empty() ? wxString::Format("Table %d", itemTableId) : name);
}

wxDragResult VRecordDropResult(bool control, bool meta, wxDragResult suggested) {
    if (suggested != wxDragCopy && suggested != wxDragMove)
        return suggested;
    return VModifierCode(control, meta, false) == VMOD_COMMAND ? wxDragCopy : wxDragMove;
}

VRecordDataObject::VRecordDataObject(int itemTableId) : wxDataObjectSimple(VRecordDragFormat(itemTableId)) {}

// The toolkit wants some bytes to move; the records travel in the pending command.
size_t VRecordDataObject::GetDataSize() const { return 1; }

bool VRecordDataObject::GetDataHere(void* buffer) const {
    *static_cast<char*>(buffer) = 0;
    return true;
}

bool VRecordDataObject::SetData(size_t, const void*) { return true; }

KCommand* VGetPendingDrag() { return pendingDrag; }

void VSetPendingDrag(KCommand* command) { pendingDrag = command; }

int VNewDragSelection(KDb* db, int itemTableId) {
    return db ? db->CreateTable(1, itemTableId, "Selections", false, 16) : 0;
}

bool VFinishRecordDrag(VDocument* document, KCommand* command, wxDragResult result) {
    VSetPendingDrag(nullptr);
    if (!command)
        return false;
    if (result == wxDragCopy || result == wxDragMove) {
        command->m_kind = result == wxDragCopy ? kDragCopyKind : kDragMoveKind;
        if (document && document->Submit(command))
            return true;
    }
    // Refused or not dropped: no list of the drag stays behind.
    Discard(command);
    return false;
}

namespace {

// Selects in the list it was dropped on what the drop put there: the moved
// or copied records when the list shows them, else the folder they went into.
void SelectDropped(VListCtrl& list, const KCommand& done) {
    const KData selection(done.m_db, done.m_selection_list_id);
    // Once run, the command's source is where the records went: a move swaps
    // its lists for the move back, a copy becomes their removal from there.
    const int into = done.m_source_list_id;
    list.ClearSelection();
    if (list.GetSourceListId() == into && selection.IsValid())
        list.RestoreSelection(selection);
    else
        list.SelectRecord(into, true);
}

}  // namespace

bool VRunRecordDrag(wxWindow* source, VDocument* document, KCommand* command, int itemTableId) {
    VSetPendingDrag(command);
    droppedOnList = nullptr;
    VRecordDataObject data(itemTableId);
    wxDropSource drag(data, source);
    const wxDragResult result = drag.DoDragDrop(wxDrag_AllowMove);
    VListCtrl* target = droppedOnList.get();
    droppedOnList = nullptr;
    if (!VFinishRecordDrag(document, command, result))
        return false;
    // The document holds the command now; it stays until the next command.
    if (target)
        SelectDropped(*target, *command);
    return true;
}

// --- the drop target ---------------------------------------------------------------

namespace {

wxDataObjectComposite* RecordsOrFiles(VRecordDataObject* records, wxFileDataObject* files) {
    auto* both = new wxDataObjectComposite;
    both->Add(records, true);
    both->Add(files);
    return both;
}

}  // namespace

VDbDropTarget::VDbDropTarget(VRecordDataObject* data) : files_(new wxFileDataObject) {
    SetDataObject(RecordsOrFiles(data, files_));
}

bool VDbDropTarget::CarriesFiles() const {
    return const_cast<VDbDropTarget*>(this)->GetMatchingPair() == wxDataFormat(wxDF_FILENAME);
}

wxDataFormat VDbDropTarget::ExpectedFormat() const {
    if (list_)
        return VRecordDragFormat(KData(list_->GetDb(), list_->GetSourceListId()).GetInt(K_LIST_TYPE));
    if (tree_)
        return VRecordDragFormat(KData(tree_->GetDb(), tree_->GetListId()).GetInt(K_LIST_TYPE));
    return wxDataFormat();
}

namespace {

// The toolkit suggests a copy unless told otherwise: the held keys decide.
wxDragResult HeldKeysResult(wxDragResult suggested) {
    const wxMouseState keys = wxGetMouseState();
    return VRecordDropResult(keys.RawControlDown(), keys.MetaDown(), suggested);
}

}  // namespace

wxDragResult VDbDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult suggested) {
    if (suggested == wxDragCancel)
        return suggested;
    if (CarriesFiles())
        return wxDragCopy;
    const wxDragResult offered = DropAt(x, y, HeldKeysResult(suggested), GetMatchingPair());
    Highlight(x, y, offered == wxDragCopy || offered == wxDragMove);
    return offered == wxDragCancel ? wxDragNone : offered;
}

void VDbDropTarget::HoverAt(wxCoord x, wxCoord y) {
    const wxDragResult offered = DropAt(x, y, wxDragMove, ExpectedFormat());
    Highlight(x, y, offered == wxDragMove);
}

void VDbDropTarget::Highlight(wxCoord x, wxCoord y, bool dropsThere) {
    if (tree_) {
        tree_->SetDropHighlight(dropsThere ? tree_->ItemAt(wxPoint(x, y)) : wxTreeItemId());
    } else if (list_) {
        int flags = 0;
        const long row = list_->HitTest(wxPoint(x, y), flags);
        list_->SetDropHighlight(dropsThere && row >= 0 && (flags & wxLIST_HITTEST_ONITEM) ? row : -1);
    }
}

void VDbDropTarget::EndHover() {
    if (tree_)
        tree_->SetDropHighlight(wxTreeItemId());
    if (list_)
        list_->SetDropHighlight(-1);
}

void VDbDropTarget::OnLeave() { EndHover(); }

wxDragResult VDbDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult suggested) {
    if (CarriesFiles()) {
        EndHover();
        return GetData() && VOpenDroppedFiles(files_->GetFilenames()) ? wxDragCopy : wxDragNone;
    }
    const wxDataFormat carried = GetMatchingPair();
    const wxDragResult result = GetData() ? DropAt(x, y, HeldKeysResult(suggested), carried) : wxDragCancel;
    EndHover();
    if (list_ && (result == wxDragCopy || result == wxDragMove))
        droppedOnList = list_;
    return result;
}

wxDragResult VDbDropTarget::DropAt(wxCoord x, wxCoord y, wxDragResult suggested, const wxDataFormat& carried) {
    KCommand* command = VGetPendingDrag();
    if (!command || carried != ExpectedFormat())
        return wxDragCancel;
    if (list_)
        TargetOnList(*command, x, y);
    else if (tree_)
        TargetOnTree(*command, x, y);
    return KDropOutcomeOf(*command) == KDropOutcome::Changes ? suggested : wxDragNone;
}

void VDbDropTarget::TargetOnList(KCommand& command, wxCoord x, wxCoord y) const {
    int flags = 0;
    const long row = list_->HitTest(wxPoint(x, y), flags);
    command.m_target_db = list_->GetDb();
    if (row < 0 || !(flags & wxLIST_HITTEST_ONITEM)) {
        command.m_target_list_id = list_->GetSourceListId();
        return;
    }
    const KData record(list_->GetDb(), list_->GetRecordId(row));
    command.m_target_list_id = record.IsList() ? record.GetId() : 0;
}

void VDbDropTarget::TargetOnTree(KCommand& command, wxCoord x, wxCoord y) const {
    const int id = tree_->GetItemIdOf(tree_->ItemAt(wxPoint(x, y)));
    command.m_target_db = tree_->GetDb();
    command.m_target_list_id = id != 0 ? id : tree_->GetListId();
}
