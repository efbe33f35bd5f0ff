#include "Zymora2/shell/ZYFrame.h"

#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"

namespace {

// The table panel's title shows the search box.
constexpr int kTitleWithSearch = 1;
// "Report:", before the preview's report choice.
constexpr int kReportLabel = 6563;

}  // namespace

ZYFrame::ZYFrame(ZYDocument& document) : VFrame(nullptr, "Zymora", &document), document_(document) {
    document.SetHostFrame(this);
    Init();
}

bool ZYFrame::OnInitWindows() {
    notebook_ = new VNotebook(this, wxID_ANY);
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
