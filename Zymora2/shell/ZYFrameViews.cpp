// Where the main window puts the views the openers make: the current tab, a
// new tab, or (ZYFrameFiles.cpp) a window of their own.
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/tabbook/VTabBook.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/shell/ZYFrame.h"

void ZYFrame::AddViewTab(VView* view) {
    if (!notebook_ || !view) {
        VASSERT(false);
        return;
    }
    view->Hide();
    if (!document_->IsWindowOpen(view))
        document_->AddWindow(view);
    auto* list = new VViewList(notebook_, wxID_ANY, CMD_BACK, CMD_FORWARD);
    notebook_->AddPage(list, view->GetShortName(), view->GetIcon(), false);
    list->AddView(view);
    notebook_->SelectPage(list);
    view->Show();
    // The first ribbon tab holds the view's own commands.
    if (ribbonNotebook_ && VOptionInt(OPT_RIBBON_FOLLOWS_VIEW) != 0 && ribbonNotebook_->GetSelection() != 0)
        ribbonNotebook_->SetSelection(0);
    if (ribbonNotebook_)
        ribbonNotebook_->Refresh();
}

void ZYFrame::ShowViewInCurrentTab(VView* view) {
    VViewList* list = GetCurrentViewList();
    if (!list) {
        AddViewTab(view);
        return;
    }
    if (!view) {
        VASSERT(false);
        return;
    }
    if (!document_->IsWindowOpen(view))
        document_->AddWindow(view);
    list->AddView(view);
    view->Show();
}
