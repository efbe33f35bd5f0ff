/*
 * Finds the handler for a command id in one map and runs it. The constructor fills the map group
 * by group. ProcessCommand then lends the command to the handler in a unique_ptr: after true it is
 * deleted or already passed on, after false it goes back to its creator alive. Handlers use the
 * helpers here to find the database, the live view and the frame, and to submit.
 * InstallCommandRouter connects the router to the document and sets how a file's list is opened.
 */
#include "Zymora2/shell/commands/ZYRouter.h"

#include "VLib/core/data/KCommand.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/commands/ZYViewOpeners.h"

ZYRouter::ZYRouter(ZYDocument& document) : document_(document) {
    AddViewRows();
    AddEditRows();
    AddAnswerRows();
    AddStockRows();
    AddRecipeRows();
    AddFileRows();
}

void ZYRouter::Add(int id, Handler handler) { rows_[id] = handler; }

void ZYRouter::AddRange(int first, int last, Handler handler) {
    for (int id = first; id <= last; ++id)
        Add(id, handler);
}

// A row added with a null handler exists but is not built, so HasRow and IsBuilt differ for it.
bool ZYRouter::IsBuilt(int id) const {
    const auto row = rows_.find(id);
    return row != rows_.end() && row->second != nullptr;
}

// The command must have been allocated with new, because the unique_ptr deletes it. After a true
// result the caller must not touch it again.
bool ZYRouter::ProcessCommand(ZYDocument&, KCommand& command) {
    const auto row = rows_.find(command.m_id);
    if (row == rows_.end() || !row->second)
        return false;
    // The shared mark is set before the handler runs, so that whatever the handler passes on
    // already carries it.
    VView* view = OpenView(command);
    if (view && view->GetKindId() == TABLE_CLOUD)
        command.m_shared_list = true;
    std::unique_ptr<KCommand> owned(&command);
    if (row->second(*this, owned))
        return true;
    // Not taken: it stays its creator's.
    VASSERT(owned.get() == &command);
    // Lets go without deleting; otherwise the creator would be left with a dangling pointer.
    owned.release();
    return false;
}

KDb* ZYRouter::CommandDb(KCommand& command) const {
    if (!command.m_db)
        command.m_db = &document_.m_db;
    return command.m_db;
}

VView* ZYRouter::OpenView(const KCommand& command) const {
    // The open test must come first: dynamic_cast reads the object, which a closed view may no
    // longer have.
    return document_.IsWindowOpen(command.m_view) ? dynamic_cast<VView*>(command.m_view) : nullptr;
}

ZYFrame* ZYRouter::GetCommandFrame(const KCommand& command) { return dynamic_cast<ZYFrame*>(command.m_top_window); }

ZYFrame* ZYRouter::FrameFor(const KCommand& command) const {
    if (ZYFrame* frame = GetCommandFrame(command))
        return frame;
    return dynamic_cast<ZYFrame*>(document_.GetHostFrame());
}

bool ZYRouter::Submit(std::unique_ptr<KCommand>& command) {
    // The document gets the bare pointer, and ownership follows only on success. On false the
    // caller still holds the command.
    if (!document_.Submit(command.get()))
        return false;
    command.release();
    return true;
}

wxString ZYRouter::ShortName(int id) { return VResourceText(id, K_RES_SHORT_NAME); }

void InstallCommandRouter(ZYDocument& document) {
    document.SetRouter(std::make_unique<ZYRouter>(document));
    // An opened or dropped file shows its list.
    ZYFileCommands::SetTableViewOpener([&document](KCommand& command) {
        // The opener takes ownership of what it accepts, while the command passed in stays its
        // caller's, so a clone is handed over. If the opener refuses, the clone is deleted here.
        std::unique_ptr<KCommand> copy = command.Clone();
        if (!copy->m_top_window)
            copy->m_top_window = ZYFrame::GetMainFrame();
        if (copy->m_top_window && OpenTableView(document, copy.get()))
            copy.release();
    });
}
