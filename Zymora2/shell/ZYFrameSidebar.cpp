// The main window's sidebar: shown or hidden, and its width kept in per
// mille of the window's width so that it follows the window's size.
#include <wx/log.h>
#include <wx/splitter.h>
#include <wx/weakref.h>

#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VTreeView.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/ZYSidebar.h"

namespace {

constexpr int kPerMille = 1000;
// Sashes dragged nearer the edge are passing states, never stored.
constexpr int kSmallestStoredSash = 30;
// What a right click on a folder offers.
const int kFolderMenu[] = {CMD_NEW_FOLDER, CMD_DELETE, CMD_RENAME, -1};

}  // namespace

void ZYFrame::CreateFolderTree() {
    KDb& db = document_->m_db;
    folderTree_ = new VTreeView(document_, sidebar_, KData(&db, db.GetTableList(TABLE_RECIPE)),
                                VResourceText(TABLE_RECIPE, K_RES_SHORT_NAME), 0, kFolderMenu);
    sidebar_->SetFolderTree(folderTree_);
    // Every data command refreshes the folders' counts.
    wxWeakRef<VTreeView> tree(folderTree_);
    document_->DataCommands().SetFolderTreeReload([tree] {
        if (tree)
            tree->GetTree()->Reload();
    });
}

void ZYFrame::ShowSidebar(bool show) {
    if (!sidebarSplitter_)
        return;
    const int width = sidebarSplitter_->GetSize().x;
    if (show) {
        if (sidebarSplitter_->IsSplit())
            return;
        sidebarSplitter_->SplitVertically(sidebar_, notebook_);
        wxLogDebug("ShowSidebar::O_SIDEBAR_SIZE on show is %d framesize=%d", VOptionInt(O_SIDEBAR_SIZE), width);
        sidebarSplitter_->SetSashPosition(sidebar_->WidthIn(width));
        sidebar_->Show();
    } else {
        if (!sidebarSplitter_->IsSplit())
            return;
        // Before the window has its size the sash says nothing about the
        // user's width, nor does a width the user never dragged: the stored
        // one stays.
        if (initialSplitterApplied_ && width >= 1 && VOptionInt(O_SIDEBAR_SIZE) > 0)
            VSetOptionInt(O_SIDEBAR_SIZE, sidebarSplitter_->GetSashPosition() * kPerMille / width);
        wxLogDebug("ShowSidebar: HIDING Sidebar size=%d framesize=%d", VOptionInt(O_SIDEBAR_SIZE), width);
        sidebarSplitter_->Unsplit(sidebar_);
    }
    sidebarSplitter_->UpdateSize();
    VSetOptionInt(OPT_SHOW_SIDEBAR, show ? 1 : 0);
    PostSizeEvent();
}

void ZYFrame::SetInitialSplitterPosition() {
    if (initialSplitterApplied_ || !sidebarSplitter_)
        return;
    const wxSize size = sidebarSplitter_->GetSize();
    // A window not laid out yet: the next idle step tries again.
    if (size.x < 1 || size.y < 1)
        return;
    initialSplitterApplied_ = true;
    if (sidebarSplitter_->IsSplit()) {
        const int position = sidebar_ ? sidebar_->WidthIn(size.x) : 0;
        sidebarSplitter_->SetSashPosition(position, true);
        wxLogDebug("SetInitialSplitterPosition: Pos=%d O_SidebarSize=%d, Frame size=%d", position,
                   VOptionInt(O_SIDEBAR_SIZE), size.x);
    }
    if (sidebar_ && sidebar_->IsSplit())
        sidebar_->SetSashPosition(size.y * VOptionInt(OPT_FOLDER_TREE_SIZE) / kPerMille, true);
    if (notebook_)
        if (auto* list = dynamic_cast<VViewList*>(notebook_->GetCurrentPage()))
            if (auto* view = dynamic_cast<VView*>(list->GetShownView()))
                view->RestoreSashPosition();
}

void ZYFrame::OnSplitterChanged(wxSplitterEvent& event) {
    wxLogDebug("SplitterChanged called");
    event.Skip();
    const int position = event.GetSashPosition();
    if (!sidebarSplitter_ || !initialSplitterApplied_ || position < kSmallestStoredSash)
        return;
    const wxSize size = sidebarSplitter_->GetSize();
    // A sash outside the window comes from a window being resized to nothing.
    if (event.GetId() == ZYSidebar::kId && position < size.y) {
        VSetOptionInt(OPT_FOLDER_TREE_SIZE, position * kPerMille / size.y);
    } else if (event.GetId() == kSidebarSplitterId && position < size.x) {
        VSetOptionInt(O_SIDEBAR_SIZE, position * kPerMille / size.x);
        wxLogDebug("SplitterChanged (pos=%d):O_SIDEBAR_SIZE set to %d framesize=%d", position,
                   VOptionInt(O_SIDEBAR_SIZE), size.x);
    }
}
