#pragma once

#include <memory>

#include <wx/dnd.h>

#include "VLib/gui/views/VFrame.h"
#include "Zymora2/shell/ZYRibbonGroups.h"

class VGroup;
class VNotebook;
class VTreeView;
class VView;
class VViewList;
class ZYAutosaveTimer;
class ZYDocument;
class ZYSidebar;
class wxSplitterEvent;
class wxSplitterWindow;

// The program's document window. The main window holds the sidebar (the recipes'
// folder tree over the sections) beside a
// notebook of view tabs that opens with the recipes table; it keeps its place
// and size in the options, runs the autosave timer, and its close ends the
// program. A pop-out window holds one view.
class ZYFrame : public VFrame {
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(ZYFrame);

public:
    static constexpr int kSidebarSplitterId = 8525;

    // For the class registry only.
    ZYFrame() = default;
    // The main window, hidden until its first idle step.
    explicit ZYFrame(ZYDocument& document);
    // A pop-out window for the view (none: the main window).
    ZYFrame(wxWindow* parent, ZYDocument& document, VView* view);
    ~ZYFrame() override;

    // The main window while it exists.
    static ZYFrame* GetMainFrame();
    bool IsMainWindow() const { return isMain_; }

    VNotebook* GetNotebook() const { return notebook_; }
    VTreeView* GetFolderTree() const { return folderTree_; }
    ZYSidebar* GetSidebar() const { return sidebar_; }
    wxSplitterWindow* GetSidebarSplitter() const { return sidebarSplitter_; }
    ZYAutosaveTimer* GetAutosaveTimer() const { return autosave_.get(); }

    // The view-kind or title-bar group; the compact one while option 8628 is
    // on and the id has one. An unknown id is a failed assertion (null).
    VGroup* GetRibbonGroup(int ribbonId) const;

    // --- views (ZYFrameViews.cpp) ---
    // A pop-out's own view; else the view shown in the current tab; else null.
    VView* GetActiveView() const;
    // The current tab's view list; null without one.
    VViewList* GetCurrentViewList() const;
    // A new tab, selected, showing the view (registered with the document).
    void AddViewTab(VView* view);
    // Pushes the view on the current tab's history; without a tab, a new one.
    void ShowViewInCurrentTab(VView* view);

    // --- files (ZYFrameFiles.cpp) ---
    // Opens a Zymora, BeerXML or legacy file as a new list; a path that is
    // no existing file is passed over.
    void OpenFileInFrame(const wxString& path, bool showProgress);
    // A pop-out window for the view, shown and raised.
    void ShowViewInNewFrame(VView* view);

    // --- the sidebar (ZYFrameSidebar.cpp) ---
    // Shows or hides the sidebar; its width is kept as per mille of the
    // window's width in option 8464, the choice in option 8295.
    void ShowSidebar(bool show);
    // The stored sidebar width and folder-tree height, once the window has its size.
    void SetInitialSplitterPosition();
    static bool IsInitialSplitterApplied() { return initialSplitterApplied_; }

    // --- geometry (ZYFrameGeometry.cpp) ---
    void RestoreGeometry();

    // --- the close sequence and timers (ZYFrameClose.cpp) ---
    // Restarts the autosave interval (the document's save-timer reset).
    void ResetAutosaveTimer();
    // Asks the pop-out windows to close, one after another, until one refuses.
    bool QueryCloseViews(bool force);
    // Closes this window's views; unless forced only when every one agrees.
    bool CloseViews(bool force);
    // The quit command: the views are asked, then the window closes.
    void OnExitCommand(wxCommandEvent& event);

    void ApplyColourScheme();

protected:
    bool OnInitWindows() override;
    void OnInternalIdle() override;

private:
    void Construct();
    bool OpenRecipesView();
    void CreateSplitters();
    // The recipes' folder tree at the top of the sidebar.
    void CreateFolderTree();
    void SetWindowIcons();
    void OnFirstInit();

    void OnSize(wxSizeEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnSplitterChanged(wxSplitterEvent& event);
    void OnToggleSidebar(wxCommandEvent& event);

    ZYDocument* document_ = nullptr;
    // Made without a view; a pop-out stays one after its view closed.
    bool isMain_ = true;
    ZYRibbonGroups ribbonGroups_;
    VNotebook* notebook_ = nullptr;
    VTreeView* folderTree_ = nullptr;
    wxSplitterWindow* sidebarSplitter_ = nullptr;
    ZYSidebar* sidebar_ = nullptr;
    std::unique_ptr<ZYAutosaveTimer> autosave_;

    // Once per process: the main window's geometry was restored, the stored
    // splitter positions applied, the first idle step taken.
    static bool mainGeometryRestored_;
    static bool initialSplitterApplied_;
    static bool firstIdleDone_;
};

// Files dropped on a window open in the main window, each with its progress.
class ZYFileDropTarget : public wxFileDropTarget {
public:
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& paths) override;
};
