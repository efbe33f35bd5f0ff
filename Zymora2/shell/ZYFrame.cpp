#include "Zymora2/shell/ZYFrame.h"

#include <wx/splitter.h>
#include <wx/weakref.h>

#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VTreeView.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"

namespace {

// The table panel's title shows the search box.
constexpr int kTitleWithSearch = 1;
// The sidebar splitter: the recipes' folders left of the view notebook.
constexpr int kSidebarSplitterId = 8525;
constexpr long kSidebarSplitterStyle = 0x380;
constexpr int kSidebarWidth = 220;
constexpr int kMinPane = 30;
const int kNoTreeMenu[] = {-1};
// "Report:", before the preview's report choice.
constexpr int kReportLabel = 6563;

}  // namespace

ZYFrame::ZYFrame(ZYDocument& document) : VFrame(nullptr, "Zymora", &document), document_(document) {
    document.SetHostFrame(this);
    Init();
}

bool ZYFrame::OnInitWindows() {
    auto* splitter = new wxSplitterWindow(this, kSidebarSplitterId, wxDefaultPosition, wxDefaultSize,
                                          kSidebarSplitterStyle, "splitter");
    splitter->SetSashGravity(0.1);
    splitter->SetMinimumPaneSize(kMinPane);
    KDb& db = document_.m_db;
    folderTree_ = new VTreeView(&document_, splitter, KData(&db, db.GetTableList(TABLE_RECIPE)),
                                VResourceText(TABLE_RECIPE, K_RES_SHORT_NAME), 0, kNoTreeMenu);
    notebook_ = new VNotebook(splitter, wxID_ANY);
    splitter->SplitVertically(folderTree_, notebook_, kSidebarWidth);
    // Every data command refreshes the folders' counts.
    wxWeakRef<VTreeView> tree(folderTree_);
    document_.SetFolderTreeReload([tree] {
        if (tree)
            tree->GetTree()->Reload();
    });
    return OpenRecipesView();
}

bool ZYFrame::OpenRecipesView() {
    KDb& db = document_.m_db;
    VListColumns* columns = db.GetColumns(TABLE_RECIPE);
    if (!columns) {
        VASSERT(false);
        return false;
    }
    auto* list = new VViewList(notebook_, wxID_ANY, CMD_BACK, CMD_FORWARD);
    auto* view = new VView(list, VDocument::NewWindowId());
    view->Hide();
    view->CreateTableView(&db, TABLE_RECIPE, db.GetTableList(TABLE_RECIPE), columns, OPT_PREVIEW_PANE, nullptr,
                          OPT_PREVIEW_SASH_HORIZONTAL, OPT_PREVIEW_SASH_VERTICAL, kTitleWithSearch);
    view->SetPreviewSource(&document_.m_report_folders);
    view->CreatePreviewButtons(CMD_PRINT, CMD_SAVE_REPORT, CMD_HIDE_PREVIEW, CMD_SET_DEFAULT_REPORT,
                               VResourceText(kReportLabel, K_RES_VALUE));
    document_.AddWindow(view);
    notebook_->AddPage(list, view->GetShortName(), view->GetIcon(), true);
    list->AddView(view);
    view->RestoreSashPosition();
    return true;
}
