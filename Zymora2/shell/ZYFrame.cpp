#include "Zymora2/shell/ZYFrame.h"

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
    // The preview option joins once the table view shows its preview.
    view->CreateTableView(&db, TABLE_RECIPE, db.GetTableList(TABLE_RECIPE), columns, 0, nullptr,
                          OPT_PREVIEW_SASH_HORIZONTAL, OPT_PREVIEW_SASH_VERTICAL, kTitleWithSearch);
    document_.AddWindow(view);
    notebook_->AddPage(list, view->GetShortName(), view->GetIcon(), true);
    list->AddView(view);
    view->RestoreSashPosition();
    return true;
}
