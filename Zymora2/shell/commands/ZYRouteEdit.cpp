// The router's rows of the edit commands: cut, copy, paste, delete, the brew
// log and the shopping list's clearing. What they do to the data is the
// document's executor's.
#include <vector>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/commands/VCommandSelection.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/ZYViewLists.h"
#include "Zymora2/document/commands/ZYDeleteQuestion.h"
#include "Zymora2/shell/commands/ZYRouter.h"

namespace {

constexpr int kDeleteQuestion = 8245;
constexpr int kDeleteCaption = 8246;

// The item table of a list, or 0 when the id is not a list; Paste and Delete compare the result
// with a table id.
int ListTable(KDb* db, int listId) {
    const KData list(db, listId);
    return list.IsList() ? list.GetInt(K_LIST_TYPE) : 0;
}

// Serves both ids: the two share the selection work, and only a cut commits open editors and
// becomes a removal. False means nothing was submitted.
bool CutOrCopy(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    VView* view = router.OpenView(*command);
    const bool sharedReport = view && view->GetKindId() == CMD_VIEW_CLOUD_RECIPE;
    // A shared recipe's report shows one record, so the view's record is put in as a selection of
    // one. This has to come before the selection check below.
    if (sharedReport) {
        command->m_record_id = view->GetRecordId();
        command->m_selected_count = 1;
    }
    if (!VHasChosenSelection(*command)) {
        VTellNothingSelected(*command);
        return false;
    }
    VMakeSelectionList(*command);
    if (command->m_selection_list_id == 0)
        return false;
    if (command->m_id == CMD_CUT) {
        // A cut is a move: the records go with the edits open in their editors.
        KDb* db = router.CommandDb(*command);
        // The commit must come before Submit, while the records are still in place.
        for (int id : KData(db, command->m_selection_list_id).GetItemIds())
            router.GetDocument().DataCommands().CommitItemViews(db, id);
        command->m_kind = KIND_REMOVE;
    }
    router.Submit(command);
    return true;
}

// Reads the clipboard into new records listed in the command's selection list, then submits them
// as an addition to the source list. Returns false only when the clipboard does not fit that list.
bool Paste(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    ZYDocument& document = router.GetDocument();
    KDb* db = router.CommandDb(*command);
    if (!document.Clipboard().CanPaste(document.Clipboard().Table(), ListTable(db, command->m_source_list_id)))
        return false;
    KData pasted(db, command->NewSelectionList());
    const int count = document.Clipboard().Read(pasted);
    command->m_selected_count = count;
    command->m_record_id = count > 0 ? pasted.GetItem(0) : 0;
    command->m_kind = KIND_ADD;
    // An empty read skips Submit, and a refused Submit ends in the same cleanup. After a
    // successful one the copies must be left alone.
    if (count < 1 || !router.Submit(command)) {
        // Copies nobody keeps go.
        for (int id : pasted.GetItemIds())
            KData(db, id).Delete();
        pasted.Delete();
        // The command must not go on naming the list just deleted.
        command->m_selection_list_id = 0;
    }
    return true;
}

// Asks before a delete where a question is due; false when the brewer said no.
bool ConfirmDelete(ZYRouter& router, KCommand& command) {
    KDb* db = router.CommandDb(command);
    // Delete makes a selection list only for several records, so without one the single record id
    // stands for the selection.
    const std::vector<int> selected = command.m_selection_list_id != 0
                                          ? KData(db, command.m_selection_list_id).GetItemIds()
                                          : std::vector<int>{command.m_record_id};
    VMessagePrompt prompt;
    prompt.text = ZYDeleteFolderQuestion(db, selected);
    // The option can silence only the general question. When the selection yields a folder
    // question, that is asked whatever the option says.
    if (prompt.text.empty() && VOptionInt(OPT_CONFIRM_DELETE) == 0)
        return true;
    if (prompt.text.empty())
        prompt.text = VResourceText(kDeleteQuestion, K_RES_VALUE);
    prompt.caption = VResourceText(kDeleteCaption, K_RES_VALUE);
    prompt.buttons = wxYES_NO;
    prompt.parent = router.GetDocument().GetHostFrame();
    return VShowMessage(prompt) == wxYES;
}

// Returns false only when no selection was chosen; a declined question counts as handled and
// submits nothing.
bool Delete(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    if (!VHasChosenSelection(*command)) {
        VTellNothingSelected(*command);
        return false;
    }
    if (command->m_selected_count > 1)
        VMakeSelectionList(*command);
    if (!ConfirmDelete(router, *command))
        return true;
    command->m_kind = KIND_REMOVE;
    // In the inventory the command goes out under another id, still as a removal. The switch comes
    // after the question, so the brewer is asked the same way for either list.
    if (ListTable(router.CommandDb(*command), command->m_source_list_id) == TABLE_INVENTORY)
        command->m_id = CMD_CLEAR_INVENTORY_AMOUNT;
    router.Submit(command);
    return true;
}

// Logs duplicates and leaves the selected records where they are. The copies exist before Submit
// runs, so they have to be deleted here if it refuses.
bool AddToBrewLog(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    if (!VHasSelection(*command)) {
        VTellNothingSelected(*command);
        return false;
    }
    KDb* db = router.CommandDb(*command);
    if (command->m_selected_count == 1) {
        command->m_record_id = KData(db, command->m_record_id).Duplicate();
    } else {
        VMakeSelectionList(*command);
        KData selection(db, command->m_selection_list_id);
        // Each entry is overwritten with its copy's id: a selection of 12 and 15 copied as 40 and
        // 41 ends as 40 and 41. From here on the list names only copies, which lets the cleanup
        // below delete every item in it.
        for (int i = 0; i < selection.GetItemCount(); ++i)
            selection.SetItem(i, KData(db, selection.GetItem(i)).Duplicate());
        command->m_record_id = selection.GetItemCount() > 0 ? selection.GetItem(0) : 0;
    }
    // The target is the brew log's folder, replacing the list the records were selected in.
    command->m_source_list_id = GetBrewLogFolder(db);
    command->m_kind = KIND_ADD;
    if (router.Submit(command))
        return true;
    // The copies were made for the log alone.
    if (command->m_selected_count == 1) {
        KData(db, command->m_record_id).Delete();
    } else {
        KData selection(db, command->m_selection_list_id);
        for (int id : selection.GetItemIds())
            KData(db, id).Delete();
    }
    return true;
}

// Turns the command into a delete of everything on the shopping list, whatever was selected. It
// submits directly rather than through Delete, so no confirmation is asked here.
bool ClearShoppingList(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    KDb* db = router.CommandDb(*command);
    const KData shopping(db, db->GetTableList(TABLE_SHOP));
    if (!shopping.IsList()) {
        VASSERT(false);
        return true;
    }
    command->m_id = CMD_DELETE;
    command->m_kind = KIND_REMOVE;
    command->m_source_list_id = shopping.GetId();
    command->m_working_list_id = shopping.GetId();
    // The ids are gathered in a separate selection list, so the removal does not work from the
    // shopping list itself.
    KData selection(db, command->NewSelectionList());
    for (int id : shopping.GetItemIds())
        selection.AddItem(id);
    command->m_selected_count = selection.GetItemCount();
    command->m_record_id = command->m_selected_count > 0 ? selection.GetItem(0) : 0;
    // An empty shopping list submits nothing and still counts as handled.
    if (command->m_selected_count > 0)
        router.Submit(command);
    return true;
}

}  // namespace

// CutOrCopy is registered for two ids and tells them apart by m_id, so a new id given to it would
// act as a copy. Both delete ids run the same steps.
void ZYRouter::AddEditRows() {
    Add(CMD_CUT, CutOrCopy);
    Add(CMD_COPY, CutOrCopy);
    Add(CMD_PASTE, Paste);
    Add(CMD_DELETE, Delete);
    Add(CMD_LIST_DELETE, Delete);
    Add(CMD_ADD_TO_BREW_LOG, AddToBrewLog);
    Add(CMD_CLEAR_SHOPPING_LIST, ClearShoppingList);
}
