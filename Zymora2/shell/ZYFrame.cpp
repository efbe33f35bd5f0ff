/*
 * Builds and tears down the program's document windows. A frame made without a view becomes the
 * main window, with a notebook, a sidebar and the program-wide callbacks; one made with a view is
 * a pop-out that shows just that view. Both run through Construct, whose steps depend on each
 * other: the content windows must exist before the splitters take them in, and the event handlers
 * are bound last. The destructor takes back what Construct installed, so that no callback reaches
 * a deleted window.
 */
#include "Zymora2/shell/ZYFrame.h"

#include <wx/dialog.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/iconbndl.h>
#include <wx/log.h>
#include <wx/splitter.h>
#include <wx/weakref.h>

#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "VLib/gui/views/VFileDrop.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VSashShare.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"
#include "Zymora2/cloud/ZYCloud.h"
#include "Zymora2/cloud/gui/ZYCloudForms.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/addons/ZYAddOnService.h"
#include "Zymora2/document/commands/ZYCloudSeam.h"
#include "Zymora2/document/gui/ZYAutosaveTimer.h"
#include "Zymora2/document/gui/ZYSaveStatus.h"
#include "Zymora2/shell/ZYAppServices.h"
#include "Zymora2/shell/ZYSidebar.h"
#include "Zymora2/shell/commands/ZYViewOpeners.h"
#include "Zymora2/tools/gui/ZYToolForms.h"

wxIMPLEMENT_DYNAMIC_CLASS(ZYFrame, VFrame);

bool ZYFrame::mainGeometryRestored_ = false;
bool ZYFrame::initialSplitterApplied_ = false;
bool ZYFrame::firstIdleDone_ = false;
wxDialog* ZYFrame::optionsDialog_ = nullptr;

namespace {

// The program's name and icons.
constexpr int kProgramResource = 7397;
constexpr int kUpdateUiIntervalMs = 100;
// Above zero, so that dragging the sash to the edge cannot remove a pane.
constexpr int kMinimumPane = 30;

wxString FrameTitle(VView* view) { return view ? view->GetLongName() : wxString("Zymora 2"); }

}  // namespace

// Leaves document_ null, by which the destructor knows that Construct never ran and there is
// nothing to undo.
ZYFrame::ZYFrame() = default;

ZYFrame::ZYFrame(ZYDocument& document) : ZYFrame(nullptr, document, nullptr) {}

ZYFrame::ZYFrame(wxWindow* parent, ZYDocument& document, VView* view)
    : VFrame(parent, FrameTitle(view), &document), document_(&document), isMain_(view == nullptr) {
    // Has to come before Construct, since CreateSplitters uses a pop-out's GetView() without a
    // null check.
    SetView(view);
    Construct();
}

void ZYFrame::Construct() {
    wxUpdateUIEvent::SetUpdateInterval(kUpdateUiIntervalMs);
    // The window owns the drop target and deletes it.
    SetDropTarget(new ZYFileDropTarget);
    AddFrame(this);
    if (IsMainWindow()) {
        // Hidden until the first idle step shows it in its place.
        Hide();
        document_->SetHostFrame(this);
        // The lambda holds a bare this, so the destructor replaces it with an empty one. It calls
        // the handler of the quit command directly, so the views are asked here too.
        document_->SetQuitRequest([this] {
            wxCommandEvent quit(wxEVT_MENU, CMD_EXIT);
            OnExitCommand(quit);
        });
    }
    // OnInitWindows has to have run when this returns: CreateSplitters moves the notebook_ made
    // there without a null check.
    Init();
    CreateSplitters();
    LayoutRibbonAndContent();
    SetWindowIcons();
    RestoreGeometry();
    SetupAccelerators();
    if (IsMainWindow()) {
        autosave_ = std::make_unique<ZYAutosaveTimer>(*document_);
        saveStatus_ =
            std::make_unique<ZYSaveStatus>(*document_, [this](const wxString& text) { ShowStatusText(text); });
        CreateCloudClient();
        // A tool page's settings button opens the Options dialog over the
        // window that shows the tool.
        SetToolOptionsHook([](wxWindow* topLevel, int pageId) {
            // Null when the tool stands in another kind of window; the hook then answers false.
            auto* frame = dynamic_cast<ZYFrame*>(topLevel);
            return frame && frame->ShowOptionsDialog(pageId);
        });
        // Files dropped on any of the program's windows open here.
        VSetDroppedFilesHandler([](const wxArrayString& paths) {
            // Looked up at each drop instead of captured, so a drop without a main window does
            // nothing.
            if (ZYFrame* main = GetMainFrame())
                for (const wxString& path : paths)
                    main->OpenFileInFrame(path, true);
        });
    }
    CreateLoginLabel();

    // Bound last, so size and move events handled during the steps above pass these handlers by.
    Bind(wxEVT_SIZE, &ZYFrame::OnSize, this);
    Bind(wxEVT_MOVE, &ZYFrame::OnMoved, this);
    Bind(wxEVT_MAXIMIZE, &ZYFrame::OnMaximised, this);
    Bind(wxEVT_IDLE, &ZYFrame::OnIdle, this);
    Bind(wxEVT_CLOSE_WINDOW, &ZYFrame::OnClose, this);
    // Sash events travel up from child windows; the two ids keep out those of any other splitter
    // further down.
    Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, &ZYFrame::OnSplitterChanged, this, kSidebarSplitterId);
    Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, &ZYFrame::OnSplitterChanged, this, ZYSidebar::kId);
}

ZYFrame::~ZYFrame() {
    if (!document_)
        return;
    if (IsMainWindow()) {
        document_->SetQuitRequest({});
        SetToolOptionsHook(nullptr);
        VSetDroppedFilesHandler({});
        // The getting-started page does not outlive the program's window.
        if (wxDialog* options = optionsDialog_) {
            // Cleared before Destroy, so that GetOptionsDialog no longer hands out a dialog that
            // is going away.
            optionsDialog_ = nullptr;
            options->Destroy();
        }
        // The previews of every window are the main window's to delete, at
        // the end of the program: a closing pop-out leaves them to the others.
        wxArrayString previews;
        if (wxDir::Exists(VPaths::ReportsFolder()))
            wxDir::GetAllFiles(VPaths::ReportsFolder(), &previews, "zyxtmp_*.htm");
        for (const wxString& preview : previews)
            wxRemoveFile(preview);
    }
    // The save status writes through this window's ShowStatusText, so it goes while the window is
    // still whole.
    autosave_.reset();
    saveStatus_.reset();
    ForgetListMenus();
    if (cloud_) {
        // The program-wide pointers are cleared before the objects behind them are deleted below.
        ZYCloud::SetLoginOpener({});
        SetCloudClient(nullptr);
        SetCloudSearchClient(nullptr);
    }
    // Only this window's own service is taken out; a pop-out has to leave the main window's
    // installed.
    if (addOnService_ && GetAddOnService() == addOnService_.get())
        SetAddOnService(nullptr);
    addOnService_.reset();
    cloudClient_.reset();
    cloud_.reset();
    RemoveFrame(this);
}

ZYFrame* ZYFrame::GetMainFrame() { return dynamic_cast<ZYFrame*>(VFrame::GetMainFrame()); }

VGroup* ZYFrame::GetRibbonGroup(int ribbonId) const {
    // The option is read at each call, so a change of layout counts from the next lookup.
    VGroup* group = ribbonGroups_.Find(ribbonId, VOptionInt(OPT_COMPACT_RIBBON) != 0);
    VASSERT(group != nullptr);
    return group;
}

bool ZYFrame::OnInitWindows() {
    if (!IsMainWindow()) {
        GetView()->Reparent(this);
        return true;
    }
    // A child of the frame only until CreateSplitters moves it into the splitter.
    notebook_ = new VNotebook(this, wxID_ANY);
    const bool opened = OpenRecipesView();
    // The path is copied and the pending one cleared before the file is opened, so that it is not
    // opened a second time. The result tells only whether the recipes view opened, not this file.
    if (!PendingOpenFile().empty()) {
        const wxString path = PendingOpenFile();
        PendingOpenFile().clear();
        OpenFileInFrame(path, false);
    }
    // Posted rather than sent, so the layout it causes waits for the event loop.
    PostSizeEvent();
    return opened;
}

bool ZYFrame::OpenRecipesView() {
    KDb& db = document_->m_db;
    auto* list = new VViewList(notebook_, wxID_ANY, CMD_BACK, CMD_FORWARD);
    auto* view = new VView(list, VDocument::NewWindowId());
    view->Hide();
    if (!SetUpTableView(*document_, *this, view, &db, TABLE_RECIPE, db.GetTableList(TABLE_RECIPE))) {
        // The view is a child of the list and goes with it; neither has yet been added to the
        // document or the notebook here.
        list->Destroy();
        return false;
    }
    document_->AddWindow(view);
    notebook_->AddPage(list, view->GetShortName(), view->GetIcon(), true);
    list->AddView(view);
    view->RestoreSashPosition();
    return true;
}

void ZYFrame::CreateSplitters() {
    wxLogDebug("Calling CreateSplitters");
    if (!IsMainWindow()) {
        GetView()->Show();
        return;
    }
    sidebarSplitter_ = new wxSplitterWindow(this, kSidebarSplitterId, wxDefaultPosition, wxDefaultSize,
                                            wxSP_3D | wxSP_LIVE_UPDATE, "splitter");
    sidebarSplitter_->SetMinimumPaneSize(kMinimumPane);
    // The sidebar keeps the width it fits to or the share the user dragged
    // it to, the folder tree its stored share of the height. The splitter
    // can still be sized while the window comes down, after the sidebar went
    // or while it goes.
    sidebar_ = new ZYSidebar(sidebarSplitter_);
    VKeepSash(sidebarSplitter_, [sidebar = wxWeakRef<ZYSidebar>(sidebar_)](int width) {
        return sidebar && !sidebar->IsBeingDeleted() ? sidebar->WidthIn(width) : -1;
    });
    VKeepSashShare(sidebar_, [] { return OPT_FOLDER_TREE_SIZE; });
    CreateFolderTree();
    // SplitVertically requires both panes to be children of the splitter, so the notebook changes
    // parent first.
    notebook_->Reparent(sidebarSplitter_);
    sidebarSplitter_->SplitVertically(sidebar_, notebook_);
    // Both panes are put in even when the option is 0, and the sidebar is hidden afterwards.
    if (VOptionInt(OPT_SHOW_SIDEBAR) == 0)
        ShowSidebar(false);
}

void ZYFrame::SetWindowIcons() {
    const VResourceImages* images = VGetResourceImages();
    if (!images)
        return;
    // The bundle may be null or empty, and the window then keeps the icons it has. SetIcons keeps
    // its own copy, so this one may go at the end of the function.
    const std::unique_ptr<wxIconBundle> icons = images->GetIconBundle(kProgramResource);
    if (icons && !icons->IsEmpty())
        SetIcons(*icons);
}

void ZYFrame::ApplyColourScheme() {
    ApplyRibbonColours();
    // A pop-out has no notebook, so only its ribbon is recoloured.
    if (notebook_)
        notebook_->ApplyThemeColours();
}
