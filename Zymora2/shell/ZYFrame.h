#pragma once

#include <functional>
#include <memory>

#include <wx/dnd.h>
#include <wx/menu.h>

#include "VLib/gui/views/VFrame.h"
#include "Zymora2/shell/ZYRibbonGroups.h"

class VGroup;
class VMenu;
class VNotebook;
class VPanel;
class VTabBook;
class VViewList;
class VTreeView;
class VView;
class VViewList;
class ZYAutosaveTimer;
class ZYSaveStatus;
class ZYCloud;
class ZYCloudClient;
class ZYAddOnService;
class ZYDocument;
class ZYSidebar;
class wxSplitterEvent;
class wxSplitterWindow;
class wxUpdateUIEvent;
class wxDialog;
class wxMiniFrame;
class VStaticText;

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
    ZYFrame();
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
    VGroup* GetRibbonGroup(int ribbonId) const override;

    // --- views (ZYFrameViews.cpp) ---
    // A new tab, selected, showing the view (registered with the document).
    void AddViewTab(VView* view);
    // Pushes the view on the current tab's history; without a tab, a new one.
    void ShowViewInCurrentTab(VView* view);

    // --- files (ZYFrameFiles.cpp) ---
    // Opens a Zymora, BeerXML or legacy file as a new list; a path that is
    // no existing file is passed over.
    void OpenFileInFrame(const wxString& path, bool showProgress);
    // Files another start of the program handed over: each is opened, and
    // the window comes to the front (only that without files).
    void TakeHandedFiles(const wxArrayString& paths);
    // The main window's close is under way, or its views are being asked
    // whether they may close: it takes no more files (a file opened now would
    // close with the window unasked) and may end with the program.
    bool IsClosing() const { return closing_ || closeQuestions_ > 0; }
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
    void RestoreGeometry() override;
    // The main window's size and place when it is neither maximised nor iconised.
    const wxRect& GetNormalRect() const { return normalRect_; }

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

    // --- options (ZYFrameOptions.cpp) ---
    // The Options dialog on that page, modal over this window; after OK every
    // window and view shows the new options. True for OK; false without a
    // document.
    bool ShowOptionsDialog(int pageId);
    // The modeless Options dialog (the getting-started page) the main window
    // closes with itself; null forgets it.
    static void SetOptionsDialog(wxDialog* dialog) { optionsDialog_ = dialog; }
    static wxDialog* GetOptionsDialog() { return optionsDialog_; }

    // --- the ribbon (ZYFrameRibbon.cpp) ---
    bool OnInitRibbon() override;
    // The ribbon of medium icons without labels (option 8628).
    bool CreateCompactRibbon();
    // The bar of file, print, undo and history buttons below the tabs.
    VPanel* CreateQuickAccessPanel();
    // The view tab shows the group, its buttons made anew.
    void ShowRibbonGroup(VGroup* group);
    // A new ribbon after a layout option changed; the next update pass
    // brings the active view's group back.
    void RebuildRibbon();
    void ToggleCompactRibbon();
    void ToggleSectionTabs();
    VPanel* GetRibbonPanel() const { return ribbonPanel_; }
    // The view tab: the page that shows the active view's group.
    VPanel* GetRibbonPage() const { return ribbonPage_; }
    // The section tabs; null without them.
    VTabBook* GetRibbonNotebook() const { return ribbonNotebook_; }
    VPanel* GetQuickAccessPanel() const { return quickAccess_; }
    VGroup* GetCurrentGroup() const { return currentGroup_; }

    // --- menus and keys (ZYFrameMenus.cpp) ---
    bool OnInitMenus() override;
    // The menu bar anew (command 7374).
    void RebuildMenus();
    // The Window menu's items for this window and the pop-out windows.
    void RebuildWindowMenu();
    void SetupAccelerators();
    VMenu* GetWindowMenu() const { return windowMenu_; }

    // --- command dispatch (ZYFrameCommands.cpp) ---
    // A pop-out window's own view, else the view shown by the current tab.
    VView* GetActiveView() const;
    VViewList* GetCurrentViewList() const;
    // The frame's own commands, then the active view, else the document's router.
    void OnCommand(wxCommandEvent& event) override;
    void OnUpdateUI(wxUpdateUIEvent& event);
    void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;
    // The main window shows its view's state also while a window of its own
    // without commands (the getting-started page, help) is in front of it.
    bool ShowsCommandState() const override;
    // --- the recipe-sharing client (ZYFrameCloud.cpp) ---
    // The main window's client; none in a pop-out.
    ZYCloud* GetCloud() const { return cloud_.get(); }
    static ZYCloud* GetMainCloud();
    // The floating label at the window's lower right; hidden when empty.
    void SetLoginLabel(const wxString& text);
    const wxString& GetLoginLabel() const { return loginTextValue_; }
    wxWindow* GetLoginWindow() const;
    // The client's status in the label while the Cloud view is shown, and
    // its busy animation and quota line in the Cloud view's title.
    void UpdateLoginStatus();
    void PlaceLoginLabel();
    // The view this window shows: a pop-out's own, the current tab's.
    VView* GetShownView() const;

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
    void CreateCloudClient();
    void CreateLoginLabel();
    void PollCloud(wxIdleEvent& event);
    void ShutdownCloud();

    void OnSize(wxSizeEvent& event);
    void OnMoved(wxMoveEvent& event);
    // A pop-out at its view's best size, centred.
    void RestorePopOutGeometry();
    // A pop-out window, framed by the window manager, shrunk and moved into the work area.
    void FitFramedInArea();
    // Moves the window there; one not yet shown once the window manager has
    // mapped it (it places a new window itself). `then` follows the move.
    void TakePlace(wxPoint place, std::function<void()> then);
    // The main window's last size and place while neither maximised nor
    // iconised, kept apart from those states so that they come back.
    void NoteNormalGeometrySoon();
    void NoteNormalGeometry();
    void OnMaximised(wxMaximizeEvent& event);
    void OnIdle(wxIdleEvent& event);
    // The status line under the window, made when it first has something to say.
    void ShowStatusText(const wxString& text);
    // At exit the changed tables are written a step at a time, as saves
    // while working are: the window stays up, paints and shows how far the
    // save is, but takes no input. Once every write ended the rest of the
    // exit runs and the window goes. A start meanwhile finds a window, never
    // an invisible program.
    void CloseOnceSaved();
    // The rest of the exit: what is left to write, then the options.
    void SaveBeforeClosing();
    void OnClose(wxCloseEvent& event);
    void OnSplitterChanged(wxSplitterEvent& event);
    // The frame's own handlers, for what no view or router took.
    void FinishCommand(wxCommandEvent& event);
    // Asks the router about a command while no view is shown; true when it decided.
    bool UpdateWithoutView(wxUpdateUIEvent& event);
    void OnUndoRedo(wxCommandEvent& event);
    // The help contents, for a help command no view answered.
    void OnHelpMenu(wxCommandEvent& event);
    // The ribbon's windows for either layout.
    bool BuildRibbon(bool compact);
    void ApplyRibbonColours();
    // The content below the ribbon: the sidebar's splitter or the pop-out's view.
    void LayoutRibbonAndContent();
    // The record lists' pop-up menus leave with the window that made them.
    void ForgetListMenus();

    ZYDocument* document_ = nullptr;
    // Made without a view; a pop-out stays one after its view closed.
    bool isMain_ = true;
    ZYRibbonGroups ribbonGroups_;
    VNotebook* notebook_ = nullptr;
    VTreeView* folderTree_ = nullptr;
    wxSplitterWindow* sidebarSplitter_ = nullptr;
    ZYSidebar* sidebar_ = nullptr;
    std::unique_ptr<ZYAutosaveTimer> autosave_;
    std::unique_ptr<ZYSaveStatus> saveStatus_;
    std::unique_ptr<ZYCloud> cloud_;
    // The client as the data commands reach it (installed while it lives).
    std::unique_ptr<ZYCloudClient> cloudClient_;
    // The add-on pages' service over the update server (installed while it lives).
    std::unique_ptr<ZYAddOnService> addOnService_;
    wxMiniFrame* loginWindow_ = nullptr;
    VStaticText* loginText_ = nullptr;
    wxString loginTextValue_;

    VPanel* ribbonPanel_ = nullptr;
    VPanel* ribbonPage_ = nullptr;
    VTabBook* ribbonNotebook_ = nullptr;
    VPanel* quickAccess_ = nullptr;
    VGroup* currentGroup_ = nullptr;          // one of the maps' groups, shown on the view tab
    std::unique_ptr<VGroup> printOnlyGroup_;  // the view tab's group before the first swap
    VMenu* windowMenu_ = nullptr;             // owned by the menu bar
    std::unique_ptr<wxMenu> defaultItemMenu_;
    std::unique_ptr<wxMenu> defaultColumnMenu_;
    bool dispatchBound_ = false;
    wxRect normalRect_;           // the main window's last normal size and place
    wxRect formerNormalRect_;     // ... and the one before
    bool awaitingPlace_ = false;  // the window manager has not yet placed the main window
    bool notePending_ = false;
    bool closing_ = false;
    // Depth of the questions whether the views may close.
    int closeQuestions_ = 0;
    bool exitSavesStarted_ = false;
    // Whether the exit's last steps ran: a close that cannot wait may come
    // while the end of the stepped save is already on its way.
    bool exitStepsRun_ = false;

    // Once per process: the main window's geometry was restored, the stored
    // splitter positions applied, the first idle step taken.
    static bool mainGeometryRestored_;
    static bool initialSplitterApplied_;
    static bool firstIdleDone_;
    static wxDialog* optionsDialog_;
};

// Files dropped on a window open in the main window, each with its progress.
class ZYFileDropTarget : public wxFileDropTarget {
public:
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& paths) override;
};
