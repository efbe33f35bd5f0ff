/*
 * Turns commands into table, tool, calendar, report and record editor views, and prints a record's
 * report. Openers look for an open view of the same kind and id, which new records skip, and
 * otherwise set up a hidden view before ShowView places it, because placing reads the view's
 * ribbon group and the command's id and modifier. A refusal returns false and leaves the command
 * with the caller. After a true result the command is gone: deleted on return, or handed on, as
 * ShowRecordView does to the new view. SetUpTableView serves both whole tables and recipe folders.
 */
#include "Zymora2/shell/commands/ZYViewOpeners.h"

#include <memory>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KFilter.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VClock.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/views/VPanelCalendar.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VPanelPreview.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYBrewCalendar.h"
#include "Zymora2/document/ZYCloudTables.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/ZYRecipeSearch.h"
#include "Zymora2/document/ZYStyleGuideFilter.h"
#include "Zymora2/document/ZYViewLists.h"
#include "Zymora2/document/commands/ZYShopping.h"
#include "Zymora2/document/storage/ZYArchive.h"
#include "Zymora2/document/storage/ZYTables.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/recipe/ZYSingleInfusion.h"
#include "Zymora2/shell/ZYCloudCommands.h"
#include "Zymora2/shell/ZYCommandKeys.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/commands/ZYViewPlacement.h"

namespace {

// "Report:", before the preview's report choice.
constexpr int kReportLabel = 6563;
// What the shared-recipe search's status says before the first search.
constexpr int kCloudSearchPrompt = 8939;
// Title-bar button groups of the views.
constexpr int kTableButtons = 7400;
constexpr int kCloudTableButtons = 8753;
constexpr int kResultListButtons = 8904;
constexpr int kToolButtons = 7388;
constexpr int kCalendarButtons = 7509;
constexpr int kItemButtons = 7393;
constexpr int kRecipeButtons = 8554;
constexpr int kReportButtons = 8949;
constexpr int kCloudReportButtons = 8957;
// Ribbon groups of the views.
constexpr int kRecipeTableRibbon = 7945;
constexpr int kToolsRibbon = 7380;
constexpr int kCalendarRibbon = 7501;
constexpr int kRecipeEditorRibbon = 7372;
constexpr int kEditorRibbon = 8268;
// The table panel shows its search box.
constexpr int kPanelWithSearch = 1;
// FindView: preview views only.
constexpr int kFindPreview = 0x20;

// Accepts a null command, so OpenTableView and OpenItemView can call it before they read the
// command's fields; they read them once a frame has come back.
ZYFrame* MainFrameFor(const KCommand* command) {
    if (!command || !command->m_top_window) {
        VASSERT(false);
        return nullptr;
    }
    ZYFrame* frame = ZYFrame::GetMainFrame();
    VASSERT(frame != nullptr);
    return frame;
}

// Writes the document's own database into a command that names none, so later readers of m_db get
// the one the view was built on. A command that already names a database keeps it.
KDb* DbOf(ZYDocument& document, KCommand* command) {
    if (!command->m_db)
        command->m_db = &document.m_db;
    return command->m_db;
}

// Kinds outside these three get neither filter nor callback. The style guide gets a filter alone,
// while the search and inventory lists also need a callback that refreshes them.
void InstallListFilters(VView* view, int kindId) {
    if (kindId == TABLE_STYLE) {
        view->AddListFilter(new KFilter(StyleGuideFilter));
    } else if (kindId == TABLE_SEARCH) {
        view->AddListFilter(new KFilter(AcceptAllFilter));
        view->SetRefreshCallback(RefreshSearchResults);
    } else if (kindId == TABLE_INVENTORY) {
        view->AddListFilter(new KFilter(InStockFilter));
        view->SetRefreshCallback(RefreshInventoryList);
    }
}

// A search view's form between the title and the result list: a record panel
// on the one record of the form's table.
void AttachSearchForm(VView* view, KDb* db, int formTable) {
    // The form's record is the first item of the form table's list. With an empty list or no table
    // panel nothing is attached and the view goes on without a form.
    const KData forms(db, db->GetTableList(formTable));
    VPanelDb* table = view->GetTablePanel();
    if (!table || forms.GetItemCount() == 0) {
        VASSERT(false);
        return;
    }
    KData record(db, forms.GetItem(0));
    if (formTable == TABLE_CLOUD_SEARCH)
        record.SetText(CLOUD_SEARCH_STATUS, VResourceText(kCloudSearchPrompt, K_RES_VALUE));
    // A child window of the table panel, so wxWidgets destroys it together with that panel.
    auto* form = new VPanel(table, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "VPanel");
    form->AttachRecord(db, record.GetId(), formTable);
    table->AttachPanel(form);
}

// A new view for a record: an item or recipe editor of the command.
bool ShowRecordView(ZYFrame& frame, std::unique_ptr<KCommand>& command, int tableId, int recordId) {
    const bool recipe = tableId == TABLE_RECIPE;
    VView* view = NewHiddenView(frame);
    view->CreateRecordViewForCommand(command.get(), tableId, recordId,
                                     frame.GetRibbonGroup(recipe ? kRecipeButtons : kItemButtons));
    // The raw pointer is kept because ShowView still reads the command's id and modifier key after
    // the unique_ptr has let go of it.
    KCommand* placed = command.release();  // the view's own now
    view->SetAcceleratorTable(ZYAcceleratorsOf(ZYKeyScope::RecordEditor));
    // Must be set before ShowView, which exchanges kEditorRibbon for the tools' group in the main
    // window. The recipe editor's group takes no part in that exchange.
    view->SetRibbonGroupId(recipe ? kRecipeEditorRibbon : kEditorRibbon);
    ShowView(view, *placed, recipe ? OPT_VIEW_RECIPE : OPT_VIEW_ITEM);
    return true;
}

// A new recipe starts from the recipe template, brewed today.
void PrepareNewRecipe(KDb* db, KData& record) {
    const KSchema* recipes = db->FindSchema(TABLE_RECIPE);
    if (recipes && recipes->defaultRecord > 0)
        record.CopyFrom(recipes->defaultRecord);
    // Date and mash come after the copy, so the template's own values can't replace them.
    record.SetDate(RECIPE_DATE, VClock::Now());
    GiveNewRecipeItsMash(record);
}

}  // namespace

VView* NewHiddenView(ZYFrame& frame) {
    wxWindow* parent = frame.GetCurrentViewList();
    if (!parent)
        parent = &frame;
    auto* view = new VView(parent, VDocument::NewWindowId());
    // Stays hidden until ShowView has chosen its place. A caller whose set-up fails in between
    // destroys it.
    view->Hide();
    return view;
}

// Expects a view fresh from NewHiddenView. False means the table has no columns; nothing has been
// created in the view by then, and the caller destroys it.
bool SetUpTableView(ZYDocument& document, ZYFrame& frame, VView* view, KDb* db, int kindId, int listId) {
    VListColumns* columns = db->GetColumns(kindId);
    if (!columns) {
        VASSERT(false);
        return false;
    }
    const bool resultList = kindId == TABLE_SEARCH_CLOUD || kindId == TABLE_ARCHIVE;
    if (kindId == TABLE_INVENTORY) {
        // Built before CreateTableView receives the same list id, so the view starts on the
        // prepared list.
        KData inventory(db, listId);
        BuildInventoryList(db, inventory);
    }
    // TABLE_ARCHIVE fails the first test and passes the second, which gives kResultListButtons; a
    // recipe table fails both and gets kTableButtons.
    const int buttons = kindId == TABLE_CLOUD ? kCloudTableButtons : resultList ? kResultListButtons : kTableButtons;
    const int panelFlags = kindId == TABLE_SEARCH_CLOUD ? 0 : kPanelWithSearch;
    view->CreateTableView(db, kindId, listId, columns, resultList ? 0 : OPT_PREVIEW_PANE, frame.GetRibbonGroup(buttons),
                          resultList ? 0 : OPT_PREVIEW_SASH_HORIZONTAL, resultList ? 0 : OPT_PREVIEW_SASH_VERTICAL,
                          panelFlags);
    if (resultList) {
        // Of the two result lists, the archive can be sorted and the shared-recipe search can't.
        // Labels are locked in both.
        view->SetSortEnabled(kindId == TABLE_ARCHIVE);
        if (view->GetTablePanel())
            view->GetTablePanel()->DisableLabelEditing();
    }
    // Has to follow CreateTableView, because the keys are also given to the table panel.
    SetViewAccelerators(view);
    if (kindId == TABLE_SEARCH)
        AttachSearchForm(view, db, TABLE_SEARCH_FORM);
    else if (kindId == TABLE_SEARCH_CLOUD)
        AttachSearchForm(view, db, TABLE_CLOUD_SEARCH);
    InstallListFilters(view, kindId);
    view->SetPreviewSource(&document.m_report_folders);
    view->CreatePreviewButtons(CMD_PRINT, CMD_SAVE_REPORT, CMD_TOGGLE_PREVIEW_PANE, CMD_SET_DEFAULT_REPORT,
                               VResourceText(kReportLabel, K_RES_VALUE));
    // Apart from recipes, a table's ribbon group carries the same number as the table kind, so a
    // new kind needs a group under its own id.
    view->SetRibbonGroupId(kindId == TABLE_RECIPE ? kRecipeTableRibbon : kindId);
    return true;
}

bool OpenTableView(ZYDocument& document, KCommand* raw) {
    // Held from the start, so each refusal below has to release it; otherwise the caller would be
    // told false and left with a deleted command.
    std::unique_ptr<KCommand> command(raw);
    ZYFrame* frame = MainFrameFor(raw);
    KDb* db = frame ? DbOf(document, raw) : nullptr;
    // A list named by the command wins: m_view_list_id 42 opens list 42, while 0 asks for the
    // table's own list. Without a frame db is null and the result is 0, so a null command isn't
    // read here.
    const int listId = !db ? 0 : raw->m_view_list_id > 0 ? raw->m_view_list_id : db->GetTableList(raw->m_id);
    if (listId <= 0) {
        // MainFrameFor has already asserted a missing frame, so this fires when the frame is there
        // but no list was found.
        VASSERT(!frame);
        command.release();
        return false;
    }
    if (document.FindAndActivateView(raw->m_id, listId, VFIND_TABLE))
        return true;
    VView* view = NewHiddenView(*frame);
    view->SetLocation(raw->m_first_text);
    if (!SetUpTableView(document, *frame, view, db, raw->m_id, listId)) {
        view->Destroy();
        command.release();
        return false;
    }
    ShowView(view, *raw, OPT_VIEW_DB);
    view->RestoreSashPosition();
    // Fetches for a newly made view; bringing an open one to the front has returned before this
    // point.
    if (raw->m_id == TABLE_CLOUD)
        FetchForOpenedCloudView();
    return true;
}

bool OpenToolView(ZYDocument& document, KCommand* raw) {
    ZYFrame* frame = MainFrameFor(raw);
    // The tool's record is looked up in the document's own database, not the command's. Without a
    // record or frame the result is 0 and the function returns before the unique_ptr exists, so no
    // release is needed.
    const int recordId = frame ? FindToolRecord(&document.m_db, raw->m_id) : 0;
    if (recordId <= 0)
        return false;
    std::unique_ptr<KCommand> command(raw);
    command->m_kind = KIND_EDIT_IN_PLACE;
    if (document.FindAndActivateView(raw->m_id, recordId, VFIND_RECORD | VFIND_PLAIN_RECORD))
        return true;
    VView* view = NewHiddenView(*frame);
    // The view edits the tool record itself: every change is kept at once.
    view->CreateRecordView(&document.m_db, raw->m_id, recordId, frame->GetRibbonGroup(kToolButtons), true);
    // ShowView replaces this group with the editors' one if the tool opens in a window of its own.
    view->SetRibbonGroupId(kToolsRibbon);
    ShowView(view, *raw, OPT_VIEW_COLOR);
    return true;
}

bool OpenCalendarView(ZYDocument& document, KCommand* raw) {
    ZYFrame* frame = MainFrameFor(raw);
    if (!frame)
        return false;
    std::unique_ptr<KCommand> command(raw);
    // The calendar belongs to no table or record, so both ids are 0 and the flag alone identifies
    // it.
    if (document.FindAndActivateView(0, 0, VFIND_CALENDAR))
        return true;
    VView* view = NewHiddenView(*frame);
    view->CreateCalendarView(&document.m_db, CMD_VIEW_CALENDAR, FillCalendar, frame->GetRibbonGroup(kCalendarButtons));
    view->SetRibbonGroupId(kCalendarRibbon);
    // The calendar is placed by the recipes' option.
    ShowView(view, *raw, OPT_VIEW_RECIPE);
    return true;
}

void NavigateCalendar(ZYDocument& document, KCommand& command) {
    // The window is checked before the cast because dynamic_cast reads the object, and the view
    // may have been closed since the command was made. The command stays the caller's.
    auto* view = document.IsWindowOpen(command.m_view) ? dynamic_cast<VView*>(command.m_view) : nullptr;
    if (!view || !view->GetCalendarPanel())
        return;
    // Indexed by the distance from CMD_CALENDAR_NEXT_MONTH, so the five calendar ids must stay
    // consecutive and in this order, and the command must carry one of them. The id three above
    // the first gives 12, a year ahead.
    static const int kOffsets[] = {1, -1, 0, 12, -12};
    view->GetCalendarPanel()->ShowMonth(kOffsets[command.m_id - CMD_CALENDAR_NEXT_MONTH]);
}

bool OpenItemView(ZYDocument& document, KCommand* raw) {
    std::unique_ptr<KCommand> command(raw);
    ZYFrame* frame = MainFrameFor(raw);
    if (!frame) {
        command.release();
        return false;
    }
    KDb* db = DbOf(document, raw);
    // The lookup goes by command id and record id. m_extra_id isn't passed, so an open preview of
    // the record comes forward whichever report the command names.
    if (document.FindAndActivateView(raw->m_id, raw->m_record_id, kFindPreview))
        return true;
    VView* view = NewHiddenView(*frame);
    view->CreatePreviewView(
        db, raw->m_id, raw->m_record_id, &document.m_report_folders, raw->m_extra_id,
        frame->GetRibbonGroup(raw->m_id == CMD_VIEW_CLOUD_RECIPE ? kCloudReportButtons : kReportButtons));
    view->SetLocation(raw->m_first_text);
    // The command id serves as the view's kind and as its ribbon group, and the lookup above finds
    // the view again by it.
    view->SetRibbonGroupId(raw->m_id);
    ShowView(view, *raw, OPT_VIEW_DB);
    return true;
}

bool NewRecord(ZYDocument& document, KCommand* raw) {
    static const std::pair<int, int> kTables[] = {
        {CMD_NEW_NOTE, TABLE_NOTES},
        {CMD_NEW_HOP, TABLE_HOPS},
        {CMD_NEW_GRAIN, TABLE_GRAIN},
        {CMD_NEW_MISC, TABLE_MISC},
        {CMD_NEW_WATER, TABLE_WATER},
        {CMD_NEW_YEAST, TABLE_YEAST},
        {CMD_NEW_STYLE, TABLE_STYLE},
        {CMD_NEW_EQUIPMENT, TABLE_EQUIPMENT},
        {CMD_NEW_EQUIPMENT_START, TABLE_EQUIPMENT},
        {CMD_NEW_MASH, TABLE_MASH},
        {CMD_NEW_RECIPE, TABLE_RECIPE},
        {CMD_NEW_SHOPPING_ITEM, TABLE_SHOP},
        {CMD_NEW_CARBONATION, TABLE_CARBONATION},
        {CMD_NEW_AGE, TABLE_AGE},
    };
    // 0 marks a command that isn't in the table; it is refused quietly, without asking for the
    // frame.
    int tableId = 0;
    for (const auto& [id, table] : kTables)
        if (id == raw->m_id)
            tableId = table;
    ZYFrame* frame = tableId ? MainFrameFor(raw) : nullptr;
    if (!frame)
        return false;
    KDb* db = DbOf(document, raw);
    // The record is added to the list it was asked for in when that holds
    // the table's records.
    const KData target(db, raw->m_source_list_id);
    // CMD_NEW_HOP asked for in a list of grains goes to the hops' own list instead, unless the
    // command is marked as coming from a shared list. An id that isn't a list is redirected too.
    const bool keepsTarget = target.IsList() && (target.GetInt(K_LIST_TYPE) == tableId || raw->m_shared_list);
    if (!keepsTarget)
        raw->m_source_list_id = db->GetTableList(tableId);
    KData record(db, db->NewRecord(tableId));
    if (!record.IsValid()) {
        VASSERT(false);
        return false;
    }
    // Owned from here on; the refusals above leave the command with the caller. The record already
    // exists in the database when its editor opens.
    std::unique_ptr<KCommand> command(raw);
    command->m_kind = KIND_ADD;
    command->m_selected_count = 1;
    command->m_record_id = record.GetId();
    // Two commands create equipment, and the form id tells the start one apart.
    if (raw->m_id == CMD_NEW_EQUIPMENT_START)
        command->m_form_id = CMD_NEW_EQUIPMENT_START;
    if (tableId == TABLE_RECIPE)
        PrepareNewRecipe(db, record);
    return ShowRecordView(*frame, command, tableId, record.GetId());
}

bool OpenSelectedItem(ZYDocument& document, KCommand* raw) {
    raw->m_kind = KIND_REPLACE;
    KDb* db = DbOf(document, raw);
    const KData working(db, raw->m_working_list_id);
    if (working.IsList() && working.GetInt(K_LIST_TYPE) == TABLE_INVENTORY) {
        // The editor submits a copy: the command stays its creator's.
        document.Stock().EditInventoryItem(*raw);
        delete raw;
        return true;
    }
    // No selection is refused quietly, unlike an id that leads to no valid record.
    if (raw->m_record_id < 1)
        return false;
    KData record(db, raw->m_record_id);
    ZYFrame* frame = MainFrameFor(raw);
    if (!record.IsValid() || !frame) {
        VASSERT(false);
        return false;
    }
    // From here on the answer is true even if no view could be made, because false would tell the
    // caller to keep a command that is deleted on return.
    std::unique_ptr<KCommand> command(raw);
    // A shared recipe: edited under the service's lock, or downloaded.
    if (TakeSharedRecord(command, record))
        return true;
    if (record.GetTableId() == TABLE_ARCHIVE) {
        OpenArchivedRecipe(&document, *command, record.GetId());
        return true;
    }
    // A list among the records is a folder. It opens as a recipe table on the folder's own id, and
    // the lookup uses the same pair to find it again.
    if (record.IsList()) {
        if (document.FindAndActivateView(TABLE_RECIPE, record.GetId(), VFIND_TABLE))
            return true;
        VView* view = NewHiddenView(*frame);
        if (!SetUpTableView(document, *frame, view, db, TABLE_RECIPE, record.GetId())) {
            view->Destroy();
            return true;
        }
        ShowView(view, *command, OPT_VIEW_FOLDER);
        view->RestoreSashPosition();
        return true;
    }
    if (document.FindAndActivateView(record.GetTableId(), record.GetId(), VFIND_RECORD))
        return true;
    // Other ids are left alone, because ChoosePlacement later looks for CMD_OPEN_IN_NEW_WINDOW and
    // CMD_OPEN_IN_NEW_TAB in the command.
    if (command->m_id == CMD_OPEN_SELECTED)
        command->m_id = CMD_EDIT_ITEM;
    return ShowRecordView(*frame, command, record.GetTableId(), record.GetId());
}

void ShowRecordPreview(ZYDocument& document, const KData& record, int selector) {
    auto* host = document.GetHostFrame();
    if (!host)
        return;
    // One hidden panel for the document's life: a child of the main window,
    // which destroys it.
    VPanelPreview* panel = dynamic_cast<VPanelPreview*>(host->FindWindowByName("ZYPrintPreview"));
    if (!panel) {
        panel = new VPanelPreview(nullptr, host, VPaths::ReportsFolder(), false);
        // The lookup above goes by this name; if the two strings differed, each print would add
        // another panel.
        panel->SetName("ZYPrintPreview");
        panel->Hide();
        panel->SetReportSource(&document.m_report_folders);
    }
    KData shown(record.GetDb(), record.GetId());
    // The panel is reused, so the former record is taken off before the next one is shown.
    // Rendering has to come before printing.
    panel->ShowRecord(nullptr, 0);
    panel->ShowRecord(&shown, selector);
    panel->RenderPreview();
    panel->Print();
}

void PostViewReportCommand(ZYDocument& document, const KData& record, int selector) {
    auto command = std::make_unique<KCommand>();
    ZYFrame* frame = ZYFrame::GetMainFrame();
    // Comes first so that the fields set below win over what the active view fills in.
    if (VView* active = frame ? frame->GetActiveView() : nullptr)
        active->InitCommand(*command);
    command->m_id = CMD_VIEW_REPORT;
    command->m_top_window = frame ? static_cast<wxWindow*>(frame) : document.GetHostFrame();
    command->m_db = record.GetDb();
    command->m_record_id = record.GetId();
    command->m_extra_id = selector;
    // The command is processed before this function returns. True means it has been taken and must
    // be released; otherwise the unique_ptr deletes it.
    if (document.ProcessCommand(command.get()))
        command.release();
}
