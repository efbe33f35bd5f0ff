#pragma once

#include <memory>

#include <wx/timer.h>

#include "VLib/gui/forms/VPanel.h"

class KCommand;
class VListColumns;
class VListCtrl;
class VTitle;
class VView;
class wxListEvent;
class wxTextEntry;

// The list half of a table view: a title bar with the table's caption, its
// buttons and a search box, an optional record panel under the title (a
// search form), the record list, and a banner that takes the list's place
// while the sharing service is not connected. List events become commands of
// the view: a double click or Enter opens the selection (CMD_EDIT_ITEM,
// 20 ms after the last activation, with the modifier of the click), menu
// commands of the title and the popup menus go to the view.
class VPanelDb : public VPanel {
public:
    static constexpr int kListId = 98;
    static constexpr int kOpenTimerId = 2483;
    static constexpr int kOpenDelayMs = 20;
    static constexpr int kEditItem = 5030;
    static constexpr int kCut = 7366;
    static constexpr int kCopy = 7367;
    static constexpr int kPaste = 7368;
    static constexpr int kDelete = 7370;
    static constexpr int kSelectAll = 7476;
    static constexpr int kOpenSelected = 7371;
    static constexpr int kHidePreview = 3563;
    static constexpr int kConnectCloud = 3570;

    // A table panel of the view on the source list. The caption may be
    // empty; given buttons are shown in the title with the button flags
    // (non-zero: with the search box).
    VPanelDb(VView* view, wxWindow* parent, const KData& source, VListColumns* columns, const wxString& caption,
             VGroup* buttons, int buttonFlags);
    ~VPanelDb() override;

    // The record list (a child of the panel) and its column layout; null when none.
    void SetList(VListCtrl* list) { m_list = list; }
    VListCtrl* GetList() const { return m_list; }
    VListColumns* GetColumns() const;
    VTitle* GetTitle() const { return m_title; }
    VPanel* GetBanner() const { return m_banner; }
    VPanel* GetAttachedPanel() const { return m_attached; }
    VView* GetView() const { return m_view; }

    // Refills the list through its filters and selects its first row (a
    // search field above it changed).
    virtual void RebuildList();
    // The list's selection into a command: first selected record, count of
    // selected rows, the list control, its working and source lists.
    void FillCommand(KCommand& command) const;
    int GetSelectedId() const;
    // Reloads the list, keeping selection and scroll position.
    void Reload();
    // Shows a record panel between title and list (reparented here).
    void AttachPanel(VPanel* panel);
    // The banner in the list's place (true) or the list again (false).
    void ShowCloudBanner(bool show);
    void DisableLabelEditing();
    // The title's button of that command; null when none.
    wxWindow* FindTitleButton(int id) const;

    // The pending open, as the timer drives it: whether it waits, and what
    // its firing does (sends CMD_EDIT_ITEM with the pending modifier).
    bool IsOpenPending() const { return m_timer && m_timer->IsRunning(); }
    void FireOpenTimer();

    // The move command of a drag of the selected rows, its records in a new
    // "Selections" list; null without a selected row. The caller owns it.
    KCommand* NewDragCommand() const;

    // Lays out title, attached panel and list (or banner); nothing below
    // 40 pixels either way.
    void OnSize(wxSizeEvent& event) override;

private:
    void BuildBanner();
    void StartOpenTimer();
    // Builds a command of the view and hands it to the document's router.
    void SendCommand(int id, int modifier);
    void Relayout();

    void OnRowActivated(wxListEvent& event);
    void OnRowsDoubleClick(wxMouseEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnMenuCommand(wxCommandEvent& event);
    // The text with the keyboard inside the panel (a row's label being
    // edited, the search box); none.
    wxTextEntry* TypingIn() const;
    void OnConnectCloud(wxCommandEvent& event);
    void OnBeginDrag(wxListEvent& event);

    VView* m_view = nullptr;
    VListCtrl* m_list = nullptr;
    VTitle* m_title = nullptr;
    VPanel* m_attached = nullptr;
    VPanel* m_banner = nullptr;
    VGroup* m_button_group = nullptr;  // not owned
    std::unique_ptr<wxTimer> m_timer;  // made at the first open

    static int pendingModifier_;
};
