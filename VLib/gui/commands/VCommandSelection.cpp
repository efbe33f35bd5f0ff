/*
 * Finds out which records a command concerns and writes them into a new selection list. The tests
 * and the builder try the sources in the same order: the previewed record, the record the command
 * names, then the rows of its list control. VMakeSelectionList asserts where VHasSelection would
 * answer false, so test first, as VMakeSelectionListOrTell does.
 */
#include "VLib/gui/commands/VCommandSelection.h"

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/document/VDocumentView.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/controls/VListCtrl.h"

namespace {

void SelectPreviewedRecord(KCommand& command) {
    const KData record(command.m_db, command.m_view->GetRecordId());
    if (!record.IsValid()) {
        VASSERT(false);
        return;
    }
    // The command itself is brought into line with the list, whatever count and record id it
    // carried before.
    command.m_selected_count = 1;
    command.m_record_id = record.GetId();
    KData list(command.m_db, command.NewSelectionList());
    list.AddItem(record.GetId());
    list.SetInt(K_LIST_TYPE, record.GetTableId());
}

// A command given for one record without a list (the sidebar's tree, a
// calendar entry, a step of the program's own) has that record selected.
bool NamesItsRecord(const KCommand& command) {
    // Needs a database, which both callers check beforehand; the record is looked up only after
    // the cheaper tests pass.
    return !command.m_list_ctrl && command.m_selected_count == 1 && command.m_record_id > 0 &&
           KData(command.m_db, command.m_record_id).IsValid();
}

void SelectNamedRecord(KCommand& command) {
    // Not checked again, because NamesItsRecord has just found the record valid.
    const KData record(command.m_db, command.m_record_id);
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

bool FromPreview(const KCommand& command) { return command.m_view && command.m_view->GetViewKind() == VVIEW_PREVIEW; }

}  // namespace

bool VHasSelection(const KCommand& command) {
    if (!command.m_db)
        return false;
    // A preview decides alone: if its record is invalid, the answer is false even when the command
    // carries a list or a record id.
    if (FromPreview(command))
        return KData(command.m_db, command.m_view->GetRecordId()).IsValid();
    if (NamesItsRecord(command))
        return true;
    return command.m_selected_count > 0 && command.m_list_ctrl;
}

bool VHasChosenSelection(const KCommand& command) {
    if (!VHasSelection(command))
        return false;
    // The list is asked only when its rows are the source; a previewed or named record counts as
    // chosen.
    return !command.m_list_ctrl || FromPreview(command) || command.m_list_ctrl->IsSelectionChosen();
}

void VTellNothingSelected(const KCommand& command) {
    // Only a view that lists or previews records has a selection to speak of.
    if (command.m_list_ctrl || FromPreview(command))
        VShowMessage(VTranslate("No items are currently selected"));
}

bool VMakeSelectionListOrTell(KCommand& command) {
    if (!VHasSelection(command)) {
        VTellNothingSelected(command);
        return false;
    }
    VMakeSelectionList(command);
    // The builder returns nothing, so its outcome is read from the command, where 0 means no list.
    return command.m_selection_list_id != 0;
}

void VMakeSelectionList(KCommand& command) {
    if (!command.m_db) {
        VASSERT(false);
        return;
    }
    // Keep this order equal to the one in VHasSelection, or the test and the list could concern
    // different records.
    if (FromPreview(command))
        SelectPreviewedRecord(command);
    else if (NamesItsRecord(command))
        SelectNamedRecord(command);
    else
        SelectListRows(command);
}
