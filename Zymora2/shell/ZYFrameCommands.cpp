// Where a window's commands go: the frame's own few, a window id brings its
// view to the front, the rest to the active view or, without one, to the
// document's router. The update pass asks the same way.
#include <wx/dialog.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/document/VViewRules.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/resources/VHelpTopic.h"
#include "VLib/gui/resources/VHelpWindow.h"
#include "VLib/gui/views/VActiveWindow.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VTreeCtrl.h"
#include "VLib/gui/views/VTreeView.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/ZYSidebar.h"

namespace {

// The ribbon group of the view tab while no view is active.
constexpr int kNoViewGroup = 7380;

// Set while the active view handles a command or an update query: what it
// leaves comes back up to the frame and goes on to the frame's own handlers.
bool g_dispatching = false;
bool g_updating = false;
// The command the active view handles: a section command, which leaves the
// guard off so that its pop-up menu's choice is dispatched, must not come
// round again when the view passes it up.
const wxEvent* g_commandInView = nullptr;

// The toolkit's About and Preferences items of the first menu (a platform
// with an application menu moves them there) give the program's commands.
int ProgramCommandOf(int id) {
    switch (id) {
    case wxID_ABOUT:
        return CMD_ABOUT;
    case wxID_PREFERENCES:
        return CMD_PREFERENCES;
    default:
        return id;
    }
}

class ScopedFlag {
public:
    ScopedFlag(bool& flag, bool value) : flag_(flag), old_(flag) { flag_ = value; }
    ~ScopedFlag() { flag_ = old_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
    bool old_;
};

bool IsSectionCommand(int id) {
    return id == CMD_MENU_TOOLS || id == CMD_MENU_INGREDIENTS || id == CMD_MENU_CONVERTERS || id == CMD_MENU_PROFILES ||
           id == CMD_MENU_MAIN || id == CMD_MENU_HELP;
}

int KeyboardModifier() {
    const wxMouseState keys = wxGetMouseState();
    return VModifierCode(keys.RawControlDown(), keys.MetaDown(), keys.ShiftDown());
}

}  // namespace

VViewList* ZYFrame::GetCurrentViewList() const {
    return notebook_ ? dynamic_cast<VViewList*>(notebook_->GetCurrentPage()) : nullptr;
}

VView* ZYFrame::GetActiveView() const {
    if (!IsMainWindow())
        return GetView();
    const VViewList* list = GetCurrentViewList();
    return list ? dynamic_cast<VView*>(list->GetShownView()) : nullptr;
}

void ZYFrame::OnCommand(wxCommandEvent& event) {
    // What the active view leaves, or passes up from its own windows, it has
    // routed already.
    if (g_dispatching || &event == g_commandInView || VView::IsRisingFromView(event)) {
        FinishCommand(event);
        return;
    }
    event.SetId(ProgramCommandOf(event.GetId()));
    const int id = event.GetId();
    switch (id) {
    case wxID_EXIT:
    case CMD_EXIT:
        // Exit ends the program from any of its windows.
        if (ZYFrame* main = GetMainFrame(); main && main != this)
            main->Close(false);
        else
            Close(false);
        return;
    case CMD_REBUILD_MENUS:
        RebuildMenus();
        return;
    case CMD_MAXIMIZE_WINDOW:
        // The normal size and place as they stand now: the window manager's
        // word of a move just made may still be on its way.
        if (IsMainWindow())
            NoteNormalGeometry();
        Maximize(true);
        return;
    case CMD_MINIMIZE_WINDOW:
        Iconize(true);
        return;
    case CMD_CLOSE_ALL_VIEWS:
        if (QueryCloseViews(false))
            CloseViews(false);
        return;
    case CMD_MAIN_WINDOW:
        if (ZYFrame* main = GetMainFrame(); main && main != this) {
            if (main->IsIconized())
                main->Iconize(false);
            main->Raise();
        }
        return;
    case CMD_TOGGLE_SIDEBAR:
        ShowSidebar(VOptionInt(OPT_SHOW_SIDEBAR) == 0);
        return;
    case CMD_TOGGLE_COMPACT_RIBBON:
        ToggleCompactRibbon();
        return;
    case CMD_TOGGLE_SECTION_TABS:
        ToggleSectionTabs();
        return;
    default:
        break;
    }
    // A closed window's id is an ordinary command.
    if (id >= CMD_WINDOW_FIRST && id <= CMD_WINDOW_LAST && document_) {
        VDocumentView* view = document_->FindWindowById(id);
        if (view && document_->ActivateWindow(view))
            return;
    }
    if (VView* view = GetActiveView()) {
        ScopedFlag guard(g_dispatching, !IsSectionCommand(id));
        const wxEvent* outer = g_commandInView;
        g_commandInView = &event;
        view->GetEventHandler()->ProcessEvent(event);
        g_commandInView = outer;
        return;
    }
    if (!document_) {
        FinishCommand(event);
        return;
    }
    auto command = std::make_unique<KCommand>();
    command->m_id = id;
    command->m_top_window = this;
    command->m_document = document_;
    command->m_db = document_->GetFirstDb();
    command->m_modifier = event.GetInt() != 0 ? event.GetInt() : KeyboardModifier();
    command->m_source_window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (document_->ProcessCommand(command.get()))
        command.release();
    else
        FinishCommand(event);
}

// A command ends at the frame, taken or not: one left unhandled would come
// again through the accelerator of its menu item.
void ZYFrame::FinishCommand(wxCommandEvent& event) {
    switch (event.GetId()) {
    case CMD_EXIT:
    case wxID_EXIT:
        OnExitCommand(event);
        break;
    case CMD_HELP:
    case wxID_HELP:
        OnHelpMenu(event);
        break;
    case CMD_UNDO:
    case CMD_REDO:
        OnUndoRedo(event);
        break;
    default:
        break;
    }
}

void ZYFrame::OnUpdateUI(wxUpdateUIEvent& event) {
    if (g_updating) {
        event.Skip();
        return;
    }
    // A window behind another changes nothing.
    if (!ShowsCommandState())
        return;
    VView* view = GetActiveView();
    switch (event.GetId()) {
    case CMD_BACK:
    case CMD_FORWARD:
        if (const VViewList* list = GetCurrentViewList()) {
            event.Enable(event.GetId() == CMD_BACK ? list->CanGoBack() : list->CanGoForward());
            return;
        }
        break;
    case CMD_TOGGLE_SIDEBAR:
        event.Check(VOptionInt(OPT_SHOW_SIDEBAR) != 0);
        return;
    case CMD_UNDO:
        event.Enable(document_ && !document_->GetUndoStack().empty());
        return;
    case CMD_MAIN_WINDOW:
        // The main window's own item: it is in front already.
        event.Enable(!IsMainWindow());
        return;
    case CMD_CLOSE_VIEW:
    case CMD_CLOSE_ALL_VIEWS:
        if (!view) {
            event.Enable(false);
            return;
        }
        break;
    case CMD_REDO:
        event.Enable(document_ && !document_->GetRedoStack().empty());
        return;
    default:
        break;
    }
    if (!view) {
        // The router decides as for a command that reaches it without a view.
        if (!UpdateWithoutView(event))
            event.Skip();
        return;
    }
    bool processed = false;
    {
        ScopedFlag guard(g_updating, true);
        processed = view->GetEventHandler()->ProcessEvent(event);
    }
    if (!processed)
        event.Skip();
}

bool ZYFrame::UpdateWithoutView(wxUpdateUIEvent& event) {
    if (!document_)
        return false;
    KCommand command;
    command.m_id = event.GetId();
    command.m_top_window = this;
    command.m_document = document_;
    command.m_db = document_->GetFirstDb();
    return document_->OnUpdateCommand(&command, event);
}

bool ZYFrame::ShowsCommandState() const {
    if (VIsActiveWindow(this))
        return true;
    if (!IsMainWindow())
        return false;
    const wxWindow* startPage = GetOptionsDialog();
    return (startPage && startPage->IsShown() && VIsActiveWindow(startPage)) || VIsActiveWindow(VOpenHelpWindow());
}

void ZYFrame::UpdateWindowUI(long flags) {
    if (!IsMainWindow() || !ShowsCommandState())
        return;
    VView* view = GetActiveView();
    if (ribbonPage_ && notebook_) {
        const int groupId = view ? view->GetRibbonGroupId() : kNoViewGroup;
        if (groupId != 0) {
            VGroup* group = GetRibbonGroup(groupId);
            if (group && group != currentGroup_)
                ShowRibbonGroup(group);
        }
    }
    RebuildWindowMenu();
    // The folder tree follows the shown list; a view without a list leaves it.
    if (folderTree_ && !folderTree_->GetTree()->IsBusy()) {
        const VListCtrl* list = view && view->GetTablePanel() ? view->GetTablePanel()->GetList() : nullptr;
        if (!view)
            folderTree_->GetTree()->SelectId(0);
        else if (list)
            folderTree_->GetTree()->SelectId(list->GetSourceListId());
    }
    if (sidebar_)
        sidebar_->HighlightEntryOf(view ? view->GetKindId() : 0);
    VFrame::UpdateWindowUI(flags);
}

void ZYFrame::OnUndoRedo(wxCommandEvent& event) {
    if (!document_)
        return;
    if (event.GetId() == CMD_UNDO)
        document_->Undo();
    else
        document_->Redo();
}

void ZYFrame::OnHelpMenu(wxCommandEvent&) { VShowHelpTopic(0); }
