/*
 * Ties together databases, open views and the commands that can be undone. Views and databases are
 * held as plain pointers that nothing here deletes, while submitted commands belong to the undo
 * and redo stacks. A view and its document point at each other, and whichever is destroyed first
 * clears the other's side. Submit, Undo and Redo run commands through ExecuteCommand, and
 * DropCommandsOn prunes both stacks by view and record.
 */
#include "VLib/core/document/VDocument.h"

#include <algorithm>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/document/VDocumentView.h"
#include "VLib/core/services/VError.h"

namespace {

// Counted across all documents, so databases added to different ones still get different ids; the
// first gets 1.
int lastDbId = 0;
int nextWindowId = 3901;

}  // namespace

VDocumentView::~VDocumentView() {
    if (document_)
        document_->RemoveWindow(viewId_);
}

VDocument::~VDocument() {
    // Views may outlive the document; with the pointer cleared, their destructors do not call back
    // into it.
    for (VDocumentView* view : views_)
        view->document_ = nullptr;
}

void VDocument::AddDb(KDb* db) {
    if (!db)
        return;
    db->id = ++lastDbId;
    dbs_.push_back(db);
    dbById_[db->id] = db;
}

KDb* VDocument::GetDb(int id) const {
    auto found = dbById_.find(id);
    return found == dbById_.end() ? nullptr : found->second;
}

int VDocument::NewWindowId() { return nextWindowId++; }

int VDocument::AddWindow(VDocumentView* view) {
    // A view belongs to one document at a time, and its own id, if it has one, must not be in use
    // here.
    if (!view || view->document_ || (view->ownId_ > 0 && viewById_.count(view->ownId_))) {
        VASSERT(false);
        return 0;
    }
    const int id = view->ownId_ > 0 ? view->ownId_ : NewWindowId();
    views_.push_back(view);
    viewById_[id] = view;
    view->viewId_ = id;
    view->document_ = this;
    return id;
}

void VDocument::RemoveWindow(int windowId) {
    auto found = viewById_.find(windowId);
    if (found == viewById_.end()) {
        VASSERT(false);
        return;
    }
    VDocumentView* view = found->second;
    viewById_.erase(found);
    // Erases without checking the search, relying on views_ and viewById_ holding the same views.
    views_.erase(std::find(views_.begin(), views_.end(), view));
    view->document_ = nullptr;
}

VDocumentView* VDocument::FindWindowById(int windowId) const {
    auto found = viewById_.find(windowId);
    return found == viewById_.end() ? nullptr : found->second;
}

bool VDocument::IsWindowOpen(const VDocumentView* view) const {
    // The pointer may belong to a view already destroyed, so it is only compared with the list
    // until found there; IsBeingDeleted must come last.
    return view && std::find(views_.begin(), views_.end(), view) != views_.end() && !view->IsBeingDeleted();
}

VDocumentView* VDocument::FindView(int kindId, int recordId, int flags) const {
    if (flags == 0)
        return nullptr;
    for (VDocumentView* view : views_) {
        const VViewKind kind = view->GetViewKind();
        const bool ofKind = view->GetKindId() == kindId;
        // Each view is tested against all the flags before the next one, so the earliest added
        // match wins, whichever flag it meets. A preview of the record matches under any flags but
        // 0.
        if (((flags & VFIND_CALENDAR) && kind == VVIEW_CALENDAR) ||
            ((flags & VFIND_PLAIN_RECORD) && view->IsPlainRecordView() && ofKind) ||
            ((flags & VFIND_TABLE) && kind == VVIEW_TABLE && ofKind && view->GetListId() == recordId) ||
            (kind == VVIEW_PREVIEW && ofKind && view->GetRecordId() == recordId) ||
            ((flags & VFIND_RECORD) && kind == VVIEW_RECORD && ofKind && view->GetRecordId() == recordId) ||
            ((flags & VFIND_KIND) && ofKind))
            return view;
    }
    return nullptr;
}

bool VDocument::ActivateWindow(VDocumentView* view) { return view && !view->IsBeingDeleted() && view->Activate(); }

bool VDocument::FindAndActivateView(int kindId, int recordId, int flags) {
    return ActivateWindow(FindView(kindId, recordId, flags));
}

void VDocument::UpdateAllViews(KCommand* hint) {
    // A refresh may close views: walk a copy and skip those gone meanwhile.
    const std::vector<VDocumentView*> views = views_;
    for (VDocumentView* view : views)
        if (IsWindowOpen(view))
            view->Refresh(hint);
}

void VDocument::RefreshListsOfTable(int tableId) {
    KDb* db = GetFirstDb();
    if (!db)
        return;
    // Walks a copy, as UpdateAllViews does, in case a refresh changes the open views.
    const std::vector<VDocumentView*> views = views_;
    for (VDocumentView* view : views) {
        if (!IsWindowOpen(view) || view->GetViewKind() != VVIEW_TABLE)
            continue;
        const KData list(db, view->GetListId());
        if (list.IsList() && list.GetInt(K_LIST_TYPE) == tableId)
            view->RefreshColumns();
    }
}

bool VDocument::Submit(KCommand* command) {
    if (!command || !command->IsValid()) {
        VASSERT(false);
        return false;
    }
    if (!ExecuteCommand(command))
        return false;
    // Ownership passes here, after the command has run; when Submit answers false it has not taken
    // the command.
    undo_.emplace_back(command);
    ClearRedo();
    return true;
}

// Undo and Redo differ only in which stack is the source; ExecuteCommand gets just the command,
// not the direction. A command that fails has already left its stack and is destroyed on return.
bool VDocument::Replay(std::vector<std::unique_ptr<KCommand>>& from, std::vector<std::unique_ptr<KCommand>>& to) {
    if (from.empty())
        return false;
    std::unique_ptr<KCommand> command = std::move(from.back());
    from.pop_back();
    if (!ExecuteCommand(command.get()))
        return false;
    to.push_back(std::move(command));
    return true;
}

bool VDocument::Undo() { return Replay(undo_, redo_); }

bool VDocument::Redo() { return Replay(redo_, undo_); }

void VDocument::ClearRedo() {
    // Destroys the commands one by one from the back, an order that clear() does not promise.
    while (!redo_.empty())
        redo_.pop_back();
}

bool VDocument::ProcessCommand(KCommand* command) {
    if (command)
        command->m_document = this;
    return false;
}

void VDocument::WriteListToStream(KStream&, int, KData&) {}

bool VDocument::ExportBeerXml(const KData&, KStream&, bool) { return false; }

void VDocument::DropCommandsOn(const VDocumentView* view, int recordId, int keptRecordId) {
    // The test also edits: a command that outlives its view stays in its stack, but is detached
    // from the view and pointed at keptRecordId. Commands of other views or records are left
    // alone.
    const auto issued = [&](const std::unique_ptr<KCommand>& command) {
        if (command->m_view != view || command->m_record_id != recordId)
            return false;
        if (!command->m_outlives_view)
            return true;
        command->m_view = nullptr;
        command->m_record_id = keptRecordId;
        return false;
    };
    undo_.erase(std::remove_if(undo_.begin(), undo_.end(), issued), undo_.end());
    redo_.erase(std::remove_if(redo_.begin(), redo_.end(), issued), redo_.end());
}
