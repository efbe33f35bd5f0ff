#include "VLib/gui/commands/VCommandSelection.h"

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/document/VDocumentView.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/controls/VListCtrl.h"

namespace {

void SelectPreviewedRecord(KCommand& command) {
    const KData record(command.m_db, command.m_view->GetRecordId());
    if (!record.IsValid()) {
        VASSERT(false);
        return;
    }
    command.m_selected_count = 1;
    command.m_record_id = record.GetId();
    KData list(command.m_db, command.NewSelectionList());
    list.AddItem(record.GetId());
    list.SetInt(K_LIST_TYPE, record.GetTableId());
}

void SelectListRows(KCommand& command) {
    if (command.m_selected_count <= 0 || !command.m_list_ctrl) {
        VASSERT(false);
        return;
    }
    KData list(command.m_db, command.NewSelectionList());
    command.m_list_ctrl->GetSelection(list);
}

}  // namespace

void VMakeSelectionList(KCommand& command) {
    if (!command.m_db) {
        VASSERT(false);
        return;
    }
    if (command.m_view && command.m_view->GetViewKind() == VVIEW_PREVIEW)
        SelectPreviewedRecord(command);
    else
        SelectListRows(command);
}
