/*
 * Turns a drag begun in a database panel's list into a record drag: NewDragCommand copies the
 * selection into a list of its own and describes it in a command, which OnBeginDrag passes on,
 * skipping the event when there is no command or VRunRecordDrag returns false.
 */
#include <memory>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VRecordDrag.h"
#include "VLib/gui/views/VView.h"

KCommand* VPanelDb::NewDragCommand() const {
    if (!m_list || !m_view || m_list->GetSelectedItemCount() == 0)
        return nullptr;
    KDb* db = m_list->GetDb();
    const int itemTable = KData(db, m_list->GetSourceListId()).GetInt(K_LIST_TYPE);
    KData selection(db, VNewDragSelection(db, itemTable));
    m_list->GetSelection(selection);
    auto command = std::make_unique<KCommand>();
    command->m_id = kRecordDragCommand;
    m_view->InitCommand(*command);
    command->m_kind = kDragMoveKind;
    command->m_selection_list_id = selection.GetId();
    command->m_selected_count = selection.GetItemCount();
    command->m_source_list_id = m_list->GetSourceListId();
    // The unique_ptr frees the command on an early exit above; from here on the caller holds it as
    // a bare pointer.
    return command.release();
}

void VPanelDb::OnBeginDrag(wxListEvent& event) {
    KCommand* command = NewDragCommand();
    if (!command) {
        event.Skip();
        return;
    }
    const int itemTable = KData(m_list->GetDb(), m_list->GetSourceListId()).GetInt(K_LIST_TYPE);
    if (!VRunRecordDrag(this, m_view->GetDocument(), command, itemTable))
        event.Skip();
}
