/*
 * Decides whether a finished view goes to the current tab, a new tab or a window of its own, and
 * puts it there. ShowView takes the placement from the option, the modifier key and the command
 * id, lets ChooseRecipeTab redirect a recipe folder, and matches the ribbon group to the
 * destination before the frame receives the view.
 */
#include "Zymora2/shell/commands/ZYViewPlacement.h"

#include <wx/accel.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/document/VViewRules.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/tabbook/VTabBook.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/shell/ZYCommandKeys.h"
#include "Zymora2/shell/ZYFrame.h"

namespace {

constexpr int kShiftModifier = 951;
constexpr int kCtrlModifier = 952;
// Ribbon groups of tools and of record editors: one swaps for the other
// between the main window and a window of its own.
constexpr int kToolsRibbon = 7380;
constexpr int kEditorRibbon = 8268;

bool IsRecipeTable(const VView* view) {
    return view && view->GetViewKind() == VVIEW_TABLE && view->GetKindId() == TABLE_RECIPE;
}

}  // namespace

// With the option at 0, Shift gives 2 and Ctrl gives 1; with the option at 2, Shift gives 0 and
// Ctrl gives 1. The two explicit commands are tested last, so they override both option and key.
int ChoosePlacement(int optionValue, int modifier, int commandId) {
    int placement = optionValue;
    if (modifier == kShiftModifier)
        placement = placement == PLACE_NEW_WINDOW ? PLACE_CURRENT_TAB : PLACE_NEW_WINDOW;
    else if (modifier == kCtrlModifier)
        placement = placement == PLACE_NEW_TAB ? PLACE_CURRENT_TAB : PLACE_NEW_TAB;
    if (commandId == CMD_OPEN_IN_NEW_WINDOW)
        placement = PLACE_NEW_WINDOW;
    else if (commandId == CMD_OPEN_IN_NEW_TAB)
        placement = PLACE_NEW_TAB;
    return placement;
}

void ChooseRecipeTab(const KCommand& command, int& placement) {
    ZYFrame* frame = ZYFrame::GetMainFrame();
    VView* active = frame ? frame->GetActiveView() : nullptr;
    if (IsRecipeTable(active) && command.m_working_list_id != command.m_source_list_id)
        return;
    VNotebook* notebook = frame ? frame->GetNotebook() : nullptr;
    // Looks for the first tab showing a recipe table with an empty location. Selecting it makes it
    // the current tab, so placement can stay unchanged. The active view is considered on its own
    // merits only when there are no tabs.
    if (notebook && notebook->GetTabs() && notebook->GetTabs()->GetPageCount() > 0) {
        for (size_t i = 0; i < notebook->GetTabs()->GetPageCount(); ++i) {
            auto* list = dynamic_cast<VViewList*>(notebook->GetTabs()->GetPage(i));
            auto* shown = list ? dynamic_cast<VView*>(list->GetShownView()) : nullptr;
            if (IsRecipeTable(shown) && shown->GetLocation().empty()) {
                notebook->SelectPage(list);
                return;
            }
        }
    } else if (IsRecipeTable(active)) {
        return;
    }
    placement = PLACE_NEW_TAB;
}

void ShowView(VView* view, const KCommand& command, int optionId) {
    ZYFrame* frame = ZYFrame::GetMainFrame();
    if (!view || !frame) {
        VASSERT(false);
        return;
    }
    int placement = ChoosePlacement(VOptionInt(optionId), command.m_modifier, command.m_id);
    // A folder headed for a new tab or window by option, key or command isn't redirected.
    if (optionId == OPT_VIEW_FOLDER && placement == PLACE_CURRENT_TAB)
        ChooseRecipeTab(command, placement);
    if (placement == PLACE_NEW_WINDOW) {
        // Both branches exchange just this pair of groups; a view with another group, such as a
        // table, keeps it.
        if (view->GetRibbonGroupId() == kToolsRibbon)
            view->SetRibbonGroupId(kEditorRibbon);
        view->RebuildIfNeeded();
        frame->ShowViewInNewFrame(view);
    } else {
        if (view->GetRibbonGroupId() == kEditorRibbon)
            view->SetRibbonGroupId(kToolsRibbon);
        if (placement == PLACE_NEW_TAB)
            frame->AddViewTab(view);
        else
            frame->ShowViewInCurrentTab(view);
    }
    view->FocusContent();
}

void SetViewAccelerators(VView* view) {
    if (!view)
        return;
    const wxAcceleratorTable table = ZYAcceleratorsOf(ZYKeyScope::ListView);
    view->SetAcceleratorTable(table);
    // The table panel is a window of its own with its own accelerator table, so it is given the
    // same keys.
    if (view->GetTablePanel())
        view->GetTablePanel()->SetAcceleratorTable(table);
}
