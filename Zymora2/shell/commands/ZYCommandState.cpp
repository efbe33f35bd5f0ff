/*
 * Decides which commands are enabled at the moment. OnUpdateCommand gathers facts about the
 * command's view, the selection, the document and the frame's active view, and DecideCommandState
 * turns an id and these facts into enabled, disabled or leave without touching a window. Page
 * buttons, the favourite commands, rows not built yet and views already in front are answered
 * before the rules; what the rules leave goes to a dialog form, then to the router's rows.
 */
#include "Zymora2/shell/commands/ZYCommandState.h"

#include <wx/choice.h>
#include <wx/event.h>
#include <wx/splitter.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VHelp.h"
#include "VLib/gui/commands/VCommandSelection.h"
#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VBook.h"
#include "VLib/gui/forms/VDialogTemplate.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VPanelPreview.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "Zymora2/shell/ZYCloudCommands.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/ZYSidebar.h"
#include "Zymora2/shell/commands/ZYRouter.h"

namespace {

constexpr int kEditorBookId = 8029;
// Each number is both the id of a page button's command and the window id of its page in the book,
// so the two can be compared directly.
constexpr int kPageIds[] = {7443, 7475, 8054, 8168, 8222, 8359, 8811};

// Export, paste, a new folder and the recipe adjustments are refused in all three kinds. Printing
// and renaming test only the cloud search and the archive, so a TABLE_SEARCH list may still allow
// them.
bool ResultList(int kind) { return kind == TABLE_SEARCH || kind == TABLE_SEARCH_CLOUD || kind == TABLE_ARCHIVE; }

ZYState On(bool enabled) { return enabled ? ZYState::Enabled : ZYState::Disabled; }

bool IsRecipe(const KData& record) { return record.IsValid() && record.GetTableId() == TABLE_RECIPE; }

// Null when there is no view, when it shows no record panel, or when the panel holds no book with
// that id; the callers test for it.
VBook* EditorBook(VView* view) {
    VPanel* panel = view ? view->GetRecordPanel() : nullptr;
    return panel ? dynamic_cast<VBook*>(panel->FindWindow(kEditorBookId)) : nullptr;
}

bool ShowsFirstPage(VView* view) {
    VBook* book = EditorBook(view);
    return book && book->GetSelection() == 0;
}

// 8217 and the recipe adjustments: the editor's recipe, or one recipe selected.
ZYState RecipeRule(const ZYCommandFacts& f) {
    // An open editor decides by its own record, whatever is selected; the selection counts only in
    // a table view.
    if (f.recordPanel)
        return On(f.workIsRecipe);
    if (f.tableView)
        return On(f.selected == 1 && f.recordId > 0 && f.db && f.recordIsRecipe);
    return ZYState::Disabled;
}

ZYState EditRule(int id, const ZYCommandFacts& f) {
    // A row the list selected on its own is where the keys start, nothing to act on.
    if (f.selectionUnchosen)
        return ZYState::Disabled;
    // The archive is one of the result lists, so its delete has to be allowed before the refusal
    // below. Cutting and CMD_LIST_DELETE get no such exception.
    if (id == CMD_DELETE && f.viewKind == TABLE_ARCHIVE && f.view && f.selected > 0)
        return ZYState::Enabled;
    const bool removes = id == CMD_DELETE || id == CMD_LIST_DELETE || id == CMD_CUT;
    if (f.view && ResultList(f.viewKind) && removes)
        return ZYState::Disabled;
    if (!f.view)
        return On(f.selected > 0);
    // Enabled without looking at the selected count.
    if (f.viewKind == CMD_VIEW_CLOUD_RECIPE)
        return ZYState::Enabled;
    // Removing was refused above, so this concerns copying: the cloud search refuses it, while the
    // local search and the archive allow it with a selection.
    if (f.viewKind == TABLE_SEARCH_CLOUD)
        return ZYState::Disabled;
    return On(f.selected > 0);
}

// The preview pane's commands act on a table view's splitter: hiding it
// while it shows, placing it where it is not yet.
ZYState LayoutRule(int id, const ZYCommandFacts& f) {
    if (!f.tableView || !f.splitter)
        return ZYState::Disabled;
    switch (id) {
    case CMD_TOGGLE_PREVIEW_PANE:
        return On(f.previewShown);
    case CMD_SPLIT_VERTICAL:
        // A pane shown beside the list disables this command and leaves the horizontal one
        // enabled; with the pane hidden both are enabled. A fixed layout blocks both, but not the
        // toggle above.
        return On(!f.layoutFixed && !(f.previewShown && f.previewBeside));
    case CMD_SPLIT_HORIZONTAL:
        return On(!f.layoutFixed && !(f.previewShown && !f.previewBeside));
    default:
        // The report the shown pane offers becomes its table's default.
        return On(f.previewShown && f.reportOffered && f.selected > 0);
    }
}

ZYState ExportRule(const ZYCommandFacts& f) {
    if (f.view && ResultList(f.viewKind))
        return ZYState::Disabled;
    // The refusal above looks at the command's own view, this test at the frame's active one, and
    // both have to allow the export.
    return On(f.activeTable && f.activeKind != TABLE_SHOP && f.activeKind != TABLE_INVENTORY &&
              f.activeKind != CMD_VIEW_CALENDAR);
}

// Whether the command would open the view the window shows in front: a
// table's top list, a tool or the calendar. Nothing would happen.
bool ShowsAlready(ZYDocument& document, int id, const ZYFrame* frame, KDb* db) {
    VView* active = frame ? frame->GetActiveView() : nullptr;
    // The same kind is not enough: the view in front may show another list or record of it. So
    // each case below asks the document for the view the command would open and compares it with
    // the active one.
    if (!active || !db || active->GetKindId() != id)
        return false;
    if (id == CMD_VIEW_CALENDAR)
        return document.FindView(0, 0, VFIND_CALENDAR) == active;
    // Only the table's own list counts, so the command stays available while a different list of
    // the same table is in front.
    if (active->GetTablePanel())
        return document.FindView(id, db->GetTableList(id), VFIND_TABLE) == active;
    // Tools keep their records in the document's own tables, as they are opened.
    const int toolRecord = ExistingToolRecord(&document.m_db, id);
    // Without an existing record for the tool there is no view to look for, and the command stays
    // available.
    return toolRecord > 0 && document.FindView(id, toolRecord, VFIND_RECORD | VFIND_PLAIN_RECORD) == active;
}

// The table view's splitter and the report its preview pane offers.
void NoteSplitter(const VView& view, ZYCommandFacts& f) {
    const wxSplitterWindow* splitter = view.GetSplitter();
    f.splitter = splitter != nullptr;
    // The other fields stay as they were; LayoutRule refuses on the missing splitter before it
    // reads them.
    if (!splitter)
        return;
    f.layoutFixed = f.viewKind == TABLE_SEARCH_CLOUD || f.viewKind == TABLE_ARCHIVE;
    f.previewShown = splitter->IsSplit();
    // wxSPLIT_VERTICAL means a vertical sash, that is, panes side by side. The mode says nothing
    // about whether the pane shows, so LayoutRule reads it together with previewShown.
    f.previewBeside = splitter->GetSplitMode() == wxSPLIT_VERTICAL;
    const VPanelPreview* preview = view.GetTablePreview();
    const wxChoice* reports = preview ? preview->GetReportChoice() : nullptr;
    // Without a preview there is no choice control either, so the first test also guards the call
    // on the preview.
    f.reportOffered = reports && !preview->GetSchemaName().empty() && reports->GetSelection() != wxNOT_FOUND;
}

}  // namespace

// Works from its arguments alone. A rule that needs a new fact needs it filled in OnUpdateCommand
// too, and an id without a rule comes back as Leave.
ZYState DecideCommandState(int id, const ZYCommandFacts& f) {
    const bool inResultList = f.view && ResultList(f.viewKind);
    switch (id) {
    case CMD_CLEAR_SHOPPING_LIST:
    case CMD_MOVE_DATA_FOLDER:
        return ZYState::Enabled;
    case CMD_DELETE:
    case CMD_LIST_DELETE:
    case CMD_CUT:
    case CMD_COPY:
        return EditRule(id, f);
    case CMD_EXPORT_ITEM:
        return ExportRule(f);
    case CMD_EXPORT_SELECTION:
        return ExportRule(f) == ZYState::Enabled && f.selected > 0 ? ZYState::Enabled : ZYState::Disabled;
    case CMD_PRINT:
    case CMD_PRINT_PREVIEW:
        if (f.view && (f.viewKind == TABLE_SEARCH_CLOUD || f.viewKind == TABLE_ARCHIVE))
            return ZYState::Disabled;
        // A report view is the preview already.
        if (id == CMD_PRINT_PREVIEW && f.previewView)
            return ZYState::Disabled;
        // A calendar, an editor or a report can be printed as it stands; a table needs selected
        // rows.
        if (f.activeCalendar || f.activeRecordPanel || f.activePreview)
            return ZYState::Enabled;
        return On(f.activeTable && f.selected > 0);
    case CMD_UNDO:
        return On(f.undo);
    case CMD_REDO:
        return On(f.redo);
    case CMD_RENAME:
        if (f.view && (f.viewKind == TABLE_SEARCH_CLOUD || f.viewKind == TABLE_ARCHIVE))
            return ZYState::Disabled;
        return On(f.selected == 1);
    case CMD_NEW_RECIPE:
        // From every view, as the other New commands: where the list in
        // front holds no recipes the new one goes to the recipes table, and
        // a view without a database of its own (a tool page) takes the
        // document's.
        return ZYState::Enabled;
    case CMD_NEW_FOLDER:
        if (inResultList || !f.db || f.sourceTable == 0)
            return ZYState::Disabled;
        return On(f.sourceTable == TABLE_RECIPE);
    case CMD_RECIPE_REPORT_VIEW:
        // Shares its rule with the recipe adjustments below but, unlike them, is not refused in
        // the result lists.
        return RecipeRule(f);
    case CMD_ADJUST_BITTERNESS:
    case CMD_ADJUST_GRAVITY:
    case CMD_SCALE_RECIPE:
    case CMD_CONVERT_RECIPE_TYPE:
    case CMD_ADJUST_COLOR:
    case CMD_BREW_RECIPE:
    case CMD_ADD_RECIPE_TO_SHOPPING:
        return inResultList ? ZYState::Disabled : RecipeRule(f);
    case CMD_PASTE:
        if (inResultList || f.sourceTable == 0)
            return ZYState::Disabled;
        return On(f.canPaste);
    case CMD_SELECT_ALL:
        return On(f.activeTable && f.activeRows);
    case CMD_SAVE_LIST_REPORT:
        return On(f.activeTable);
    case CMD_AUTOSAVE_NOW:
        return On(f.unsaved);
    case CMD_HELP:
        return On(f.helpTopic);
    case CMD_ROUND_UP_SHOPPING:
    case CMD_SHOPPING_TO_INVENTORY:
        return On(f.tableView && f.viewKind == TABLE_SHOP && f.selected > 0 && f.db);
    case CMD_PRINT_REPORT:
        return On(f.activeTable && f.activeKind != CMD_VIEW_CALENDAR && f.activeKind != TABLE_ARCHIVE);
    case CMD_CHOOSE_COLUMNS:
        if (f.activeTable)
            return On(f.activeKind != CMD_VIEW_CALENDAR);
        // In an editor the columns can be chosen only while the book's first page shows.
        return On(f.activeRecordPanel && f.activeEditorFirstPage);
    case CMD_EDIT_ITEM:
    case CMD_OPEN_SELECTED:
        return On(f.tableView && f.selected == 1);
    case CMD_OPEN_IN_NEW_WINDOW:
    case CMD_OPEN_IN_NEW_TAB:
        if (f.view && f.viewKind == TABLE_SEARCH_CLOUD)
            return ZYState::Disabled;
        return On(f.tableView && f.selected == 1);
    case CMD_TOGGLE_PREVIEW_PANE:
    case CMD_SPLIT_VERTICAL:
    case CMD_SPLIT_HORIZONTAL:
    case CMD_SET_DEFAULT_REPORT:
        return LayoutRule(id, f);
    case CMD_ADD_TO_BREW_LOG:
        return On(f.tableView && f.viewKind == TABLE_RECIPE && f.selected > 0 && f.db && f.recordIsRecipe);
    case CMD_SET_DEFAULT_RECIPE:
        return f.recordPanel ? On(f.workIsRecipe) : ZYState::Leave;
    case CMD_SET_PRICE:
        return On(f.tableView && f.selected > 0 && f.db &&
                  (f.viewKind == TABLE_HOPS || f.viewKind == TABLE_GRAIN || f.viewKind == TABLE_MISC ||
                   f.viewKind == TABLE_YEAST || f.viewKind == TABLE_SHOP || f.viewKind == TABLE_INVENTORY));
    case CMD_PRINT_RECIPE:
        return On(f.recordPanel && f.workIsRecipe);
    case CMD_CLOUD_SET_PRIVATE:
        return On(f.cloud && f.selected > 0);
    case CMD_CLOUD_LOGIN:
        return On(f.cloud);
    case CMD_CLOUD_REPLACE:
        return On(f.cloud && f.selected == 1);
    case CMD_CLOUD_UPLOAD:
        // Here cloud means a shared list: uploading needs a local table view, while the three
        // cloud commands above need a shared one.
        return On(f.tableView && f.viewKind != TABLE_SEARCH_CLOUD && f.viewKind != TABLE_ARCHIVE && !f.cloud &&
                  f.selected > 0 && f.recordId > 0 && f.db && f.recordIsRecipe);
    case CMD_COPY_TO_LOCAL:
        if (!f.view)
            return ZYState::Disabled;
        // A report view needs no selection, as it shows its own content.
        if (f.previewView)
            return ZYState::Enabled;
        return On((f.viewKind == TABLE_SEARCH_CLOUD || f.viewKind == TABLE_CLOUD) && f.selected > 0);
    default:
        return ZYState::Leave;
    }
}

bool ZYRouter::OnUpdateCommand(ZYDocument& document, KCommand& command, wxUpdateUIEvent& event) {
    const int id = event.GetId();
    VView* view = OpenView(command);
    // Has to happen before the cloud fact is read from this flag below.
    if (view && view->GetKindId() == TABLE_CLOUD)
        command.m_shared_list = true;
    KDb* db = command.m_db;

    // The editor's page buttons: pressed while their page shows.
    for (int pageId : kPageIds) {
        if (id != pageId)
            continue;
        // Without a database, a book or a recipe the button keeps its state, yet the update still
        // counts as answered.
        VBook* book = db && view ? EditorBook(view) : nullptr;
        if (book && view->GetRecordPanel() && IsRecipe(view->GetRecordPanel()->m_work)) {
            event.Enable(book->IsPageEnabled(id));
            if (auto* button = dynamic_cast<VButton*>(event.GetEventObject())) {
                const bool shown = book->GetCurrentPage() && book->GetCurrentPage()->GetId() == id;
                // Updates come again and again, so the button is repainted only when its state
                // really changes.
                if (button->GetValue() != shown) {
                    button->SetValue(shown);
                    button->Refresh();
                }
            }
        }
        return true;
    }
    if (id == CMD_FAVOURITE_ADD || id == CMD_FAVOURITE_REMOVE) {
        ZYFrame* frame = GetCommandFrame(command);
        event.Enable(frame && frame->GetSidebar() && frame->GetSidebar()->IsFavouriteCommandEnabled(id));
        return true;
    }

    ZYCommandFacts f;
    f.view = view != nullptr;
    if (view) {
        f.viewKind = view->GetKindId();
        f.tableView = view->GetTablePanel() != nullptr;
        f.recordPanel = view->GetRecordPanel() != nullptr;
        f.previewView = view->GetViewKind() == VVIEW_PREVIEW;
        f.workIsRecipe = f.recordPanel && IsRecipe(view->GetRecordPanel()->m_work);
        f.editorFirstPage = ShowsFirstPage(view);
        f.helpTopic = VHasHelpTopic(f.viewKind);
        NoteSplitter(*view, f);
    } else {
        // Without a view, help opens its contents.
        f.helpTopic = VHasHelpTopic(0);
    }
    f.selected = command.m_selected_count;
    f.selectionUnchosen = VHasSelection(command) && !VHasChosenSelection(command);
    f.recordId = command.m_record_id;
    f.db = db != nullptr;
    if (db) {
        // With several rows selected, the recipe test looks at this one record.
        f.recordIsRecipe = command.m_record_id > 0 && IsRecipe(KData(db, command.m_record_id));
        const KData source(db, command.m_source_list_id);
        // The type is read only from a valid list; 0 stands for no source, and pasting and new
        // folders are refused on it.
        f.sourceTable = command.m_source_list_id > 0 && source.IsList() ? source.GetInt(K_LIST_TYPE) : 0;
    }
    f.cloud = command.m_shared_list;
    f.undo = !document.GetUndoStack().empty();
    f.redo = !document.GetRedoStack().empty();
    f.unsaved = document.Storage().HasUnsavedChanges();
    f.canPaste = f.sourceTable != 0 && document.Clipboard().CanPaste(document.Clipboard().Table(), f.sourceTable);
    ZYFrame* frame = GetCommandFrame(command);
    // The view in front may differ from the command's view, so its facts are kept apart under
    // their own names.
    if (VView* active = frame ? frame->GetActiveView() : nullptr) {
        f.activeKind = active->GetKindId();
        f.activeTable = active->GetTablePanel() != nullptr;
        const VListCtrl* list = f.activeTable ? active->GetTablePanel()->GetList() : nullptr;
        f.activeRows = list && list->GetItemCount() > 0;
        f.activeRecordPanel = active->GetRecordPanel() != nullptr;
        f.activeCalendar = active->GetCalendarPanel() != nullptr;
        f.activePreview = active->GetViewKind() == VVIEW_PREVIEW;
        f.activeEditorFirstPage = ShowsFirstPage(active);
    }

    // A row whose work is not built yet is never enabled.
    if (HasRow(id) && !IsBuilt(id)) {
        event.Enable(false);
        return true;
    }
    // Comes before the rules, so a command they would enable is still disabled when it would
    // reopen the view in front.
    if (HasRow(id) && ShowsAlready(document, id, frame, CommandDb(command))) {
        event.Enable(false);
        return true;
    }
    // Set before the state is answered, so that the label is up to date even on a disabled item.
    if (id == CMD_CLOUD_LOGIN)
        event.SetText(CloudLoginLabel());
    const ZYState state = DecideCommandState(id, f);
    if (state != ZYState::Leave) {
        event.Enable(state == ZYState::Enabled);
        return true;
    }
    // Answered without setting a state; going on could reach the last step, which enables any
    // built row.
    if (id == CMD_SET_DEFAULT_RECIPE && !f.recordPanel)
        return true;
    // Left to the form of a record view in dialog mode.
    VPanel* panel = view ? view->GetRecordPanel() : nullptr;
    // The tests run from left to right, so a missing panel ends here with no form.
    VDialogTemplate* form = panel && panel->IsDialog() ? VGetDialogTemplate(panel->m_work, panel->m_form_id) : nullptr;
    if (form && form->HasUpdateFunction(id)) {
        event.Enable(form->CallUpdateFunction(id, panel, panel->m_work));
        // The form has set the state, but the update is passed on as not taken, unlike in the
        // branches above.
        return false;
    }
    // A built row without a rule acts wherever it is given. Answered every
    // time: a state left unanswered stays as the last answer set it, such as
    // a list's own command disabled while that list was in front.
    if (HasRow(id)) {
        event.Enable(true);
        return true;
    }
    return false;
}
