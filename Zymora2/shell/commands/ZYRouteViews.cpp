// The router's rows that open views, pop up section menus and change the
// layout of table views.
#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/gui/commands/VCommandMenu.h"
#include "VLib/gui/commands/VCommandSelection.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VBook.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VPanelPreview.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/common/ZYToolIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/commands/ZYRouter.h"
#include "Zymora2/shell/commands/ZYViewOpeners.h"

namespace {

using Opener = bool (*)(ZYDocument&, KCommand*);

// The recipe editor's page book inside its record panel.
constexpr int kEditorBookId = 8029;

// Hands the command to an opener, which owns it when it takes it.
bool PassTo(Opener opener, ZYRouter& router, std::unique_ptr<KCommand>& command) {
    // The pointer is released before the call, so an opener that takes the command may delete it
    // without a second delete here. After a true result the caller's pointer is empty and must not
    // be followed.
    KCommand* raw = command.release();
    if (opener(router.GetDocument(), raw))
        return true;
    // A refused command goes back into the pointer, because ProcessCommand expects to find the
    // same object there when a handler returns false.
    command.reset(raw);
    return false;
}

bool OpenTable(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    // A table not defined yet opens nothing.
    KDb* db = router.CommandDb(*command);
    // A view list id above 0 is enough by itself. Otherwise the command's id doubles as the table
    // id and must have a list: with a view list id of 0 and a table list of 0, nothing opens.
    if (command->m_view_list_id <= 0 && db->GetTableList(command->m_id) <= 0)
        return false;
    return PassTo(OpenTableView, router, command);
}

bool OpenTool(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    // The schema is looked up in the document's own m_db, not in a database the command may name.
    if (!router.GetDocument().m_db.HasSchema(command->m_id))
        return false;
    return PassTo(OpenToolView, router, command);
}

bool OpenCalendar(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    return PassTo(OpenCalendarView, router, command);
}

// Moves the calendar but leaves the command in its pointer, so ProcessCommand deletes it
// afterwards.
bool Navigate(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    NavigateCalendar(router.GetDocument(), *command);
    return true;
}

bool New(ZYRouter& router, std::unique_ptr<KCommand>& command) { return PassTo(NewRecord, router, command); }

// Four opening commands and CMD_EDIT_ITEM share this handler. The id is passed on unchanged, so
// the opener can still tell them apart.
bool OpenSelected(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    if (!VHasSelection(*command)) {
        VTellNothingSelected(*command);
        return false;
    }
    return PassTo(OpenSelectedItem, router, command);
}

bool ListActivate(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    // The id is replaced before the hand-over, because the opener receives nothing but the
    // command. From here on an activated list row is the same as CMD_VIEW_REPORT.
    command->m_id = CMD_VIEW_REPORT;
    PassTo(OpenItemView, router, command);
    return true;
}

bool ItemView(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    // The result is ignored on purpose of the return below: if the opener refuses, PassTo puts the
    // command back and ProcessCommand deletes it as taken.
    PassTo(OpenItemView, router, command);
    return true;
}

// The section menus: each pops up the commands of its section.
bool SectionMenu(ZYRouter&, std::unique_ptr<KCommand>& command) {
    // The menus are passed as bare pointers without a length, so each array must keep its closing
    // -1.
    static const int kMain[] = {7372, 8717, 0, 7488, 7448, 0, 7391, 7501, 0, 8890, 9057, 7867, -1};
    static const int kIngredients[] = {7403, 7406, 7426, 7421, 7423, -1};
    static const int kProfiles[] = {7428, 0, 7430, 7434, 7478, 7482, -1};
    static const int kTools[] = {7820, 7389, 7414, 7415, 0,    7701, 7377, 7420, 7417, 0, 7738,
                                 7419, 0,    7416, 7760, 7418, 8866, 7381, 0,    7390, -1};
    static const int kConverters[] = {7408, 7409, 7410, 7411, 7412, -1};
    static const int kHelp[] = {7477, 8288, 0, 8336, 0, 8333, 8291, 8289, 8290, 0, 7373, -1};
    static const int kLayout[] = {7402, 7401, 7399, -1};
    struct Menu {
        int id;
        const int* items;
    };
    // Pairs a menu command with its items. A command missing from this table gets the layout menu
    // below, so a new section needs an entry here as well as its id in AddViewRows.
    static const Menu kMenus[] = {
        {CMD_MENU_MAIN, kMain},   {CMD_MENU_INGREDIENTS, kIngredients}, {CMD_MENU_PROFILES, kProfiles},
        {CMD_MENU_TOOLS, kTools}, {CMD_MENU_CONVERTERS, kConverters},   {CMD_MENU_HELP, kHelp},
    };
    for (const Menu& menu : kMenus)
        if (menu.id == command->m_id) {
            // The title is the resource's short name of the menu command itself.
            VPopupMenu(*command, menu.items, false, ZYRouter::ShortName(menu.id));
            return true;
        }
    // The layout menu has no title.
    VPopupMenu(*command, kLayout, false, wxString());
    return true;
}

// Narrows the open view to one with a table panel. Null covers a closed view and a view of another
// sort alike.
VView* OpenTableViewOf(ZYRouter& router, const KCommand& command) {
    VView* view = router.OpenView(command);
    return view && view->GetTablePanel() ? view : nullptr;
}

// Every path returns true: a layout command without a table view is used up without effect.
bool Layout(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    VView* view = OpenTableViewOf(router, *command);
    if (!view)
        return true;
    switch (command->m_id) {
    case CMD_TOGGLE_PREVIEW_PANE:
        view->ShowPreviewPane(false);
        break;
    case CMD_SPLIT_VERTICAL:
        view->SetSplitVertical(true);
        break;
    case CMD_SPLIT_HORIZONTAL:
        view->SetSplitVertical(false);
        break;
    case CMD_SET_DEFAULT_REPORT:
        if (view->GetTablePreview()) {
            // OnSetDefaultReport is an event handler and needs an event to be called directly, so
            // one is built here as if its button had been pressed.
            wxCommandEvent event(wxEVT_BUTTON, CMD_SET_DEFAULT_REPORT);
            view->GetTablePreview()->OnSetDefaultReport(event);
        }
        break;
    default:
        break;
    }
    return true;
}

// Takes the view from the command's frame instead of from m_view, so it also works for a command
// that names no view. It gives null when the top window is not a ZYFrame.
VView* ActiveView(const KCommand& command) {
    ZYFrame* frame = ZYRouter::GetCommandFrame(command);
    return frame ? frame->GetActiveView() : nullptr;
}

// The recipe editor's ingredient list, on its design page while that shows.
VListCtrl* ShownIngredientList(VView& view) {
    // Each step may fail and ends in null: no record panel, no book in it, another page showing,
    // or no list control on page 0.
    VPanel* panel = view.GetRecordPanel();
    auto* book = panel ? dynamic_cast<VBook*>(panel->FindWindow(kEditorBookId)) : nullptr;
    if (!book || book->GetSelection() != 0 || !book->GetPage(0))
        return nullptr;
    return dynamic_cast<VListCtrl*>(book->GetPage(0)->FindWindow(RECIPE_INGREDIENTS));
}

// The ingredient list offers the fields every kind of ingredient has.
void ChooseIngredientColumns(VView& view, VListCtrl& list) {
    // The record panel is followed without a test because ShownIngredientList, which found the
    // list, has already proved that it exists.
    KDb* db = view.GetRecordPanel()->m_work.GetDb();
    const KSchema* fields = db ? db->FindSchema(TABLE_INGRED_FIELDS) : nullptr;
    if (!fields || !list.GetColumns() || !VChooseColumns(*list.GetColumns(), &view, *fields))
        return;
    // Reached only when the chooser returned true, so a false result leaves the list as it was
    // drawn.
    list.RefreshColumns();
}

bool ChooseColumns(ZYRouter&, std::unique_ptr<KCommand>& command) {
    VView* view = ActiveView(*command);
    if (!view)
        return true;
    // A calendar never gets the table's column chooser, even when it has a table panel. It goes on
    // to the ingredient list test instead.
    if (view->GetTablePanel() && view->GetKindId() != CMD_VIEW_CALENDAR)
        view->ChooseColumns();
    else if (VListCtrl* list = ShownIngredientList(*view))
        ChooseIngredientColumns(*view, *list);
    return true;
}

bool SelectAll(ZYRouter&, std::unique_ptr<KCommand>& command) {
    VView* view = ActiveView(*command);
    if (view && view->GetTablePanel() && view->GetTablePanel()->GetList()) {
        // The list is redrawn right after the selection changes. Views without a list are passed
        // over, and the command still counts as taken.
        view->GetTablePanel()->GetList()->SelectAll();
        view->GetTablePanel()->GetList()->Refresh();
    }
    return true;
}

// Ctrl+W and the Window menu close the view, with its usual questions, once
// the event that asked is over.
bool CloseView(ZYRouter& router, std::unique_ptr<KCommand>& command) {
    // The view named by the command has precedence; the frame's active view serves only when that
    // one is missing or closed.
    VView* view = router.OpenView(*command);
    if (!view)
        view = ActiveView(*command);
    if (!view)
        return false;
    // CallAfter queues the call for the event loop. Closing at once could destroy the view while
    // its own event handler is still running.
    view->CallAfter(&VView::Close);
    return true;
}

}  // namespace

// The bare numbers are command ids. Those given to OpenTable are also used as table ids, so each
// must match its table.
void ZYRouter::AddViewRows() {
    for (int id :
         {7372, 7391, 7403, 7406, 7421, 7423, 7426, 7428, 7430, 7434, 7448, 7478, 7482, 7488, 8717, 8890, 8903, 9057})
        Add(id, OpenTable);
    for (int id : kToolCommandIds)
        Add(id, OpenTool);
    Add(CMD_VIEW_CALENDAR, OpenCalendar);
    // The range includes both ends, so every id between them goes to Navigate.
    AddRange(CMD_CALENDAR_NEXT_MONTH, CMD_CALENDAR_PREV_YEAR, Navigate);
    for (int id : {7392, 7404, 7407, 7422, 7424, 7427, 7429, 7431, 7435, 7442, 7449, 7480, 7485, 9035})
        Add(id, New);
    for (int id : {CMD_OPEN_SELECTED, CMD_OPEN_IN_NEW_WINDOW, CMD_OPEN_IN_NEW_TAB, CMD_OPEN_SELECTED_ALT})
        Add(id, OpenSelected);
    // Editing a shared recipe comes with the sharing client.
    Add(CMD_EDIT_ITEM, OpenSelected);
    Add(CMD_LIST_ACTIVATE, ListActivate);
    Add(CMD_VIEW_REPORT, ItemView);
    Add(CMD_VIEW_CLOUD_RECIPE, ItemView);
    for (int id : {8296, 7405, 7500, 7380, 7413, 8627, 7400})
        Add(id, SectionMenu);
    for (int id : {CMD_TOGGLE_PREVIEW_PANE, CMD_SPLIT_VERTICAL, CMD_SPLIT_HORIZONTAL, CMD_SET_DEFAULT_REPORT})
        Add(id, Layout);
    Add(CMD_CHOOSE_COLUMNS, ChooseColumns);
    Add(CMD_SELECT_ALL, SelectAll);
    Add(CMD_CLOSE_VIEW, CloseView);
}
