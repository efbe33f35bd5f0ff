#pragma once

#include <functional>
#include <memory>

#include <wx/arrstr.h>
#include <wx/panel.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/document/VCalItem.h"
#include "VLib/core/document/VDocumentView.h"

class KDb;
class KFilter;
class VGroup;
class VListColumns;
class VPanel;
class VPanelCalendar;
class VPanelDb;
class VPanelPreview;
class VTitle;
class wxSplitterEvent;
class wxSplitterWindow;
class wxTimer;
class wxTimerEvent;

// The commands a view handles itself when the router leaves them.
enum VViewCommand : int {
    VCMD_CLOSE = 5001,
    VCMD_SAVE = 5003,
    VCMD_SAVE_AS = 5004,
    VCMD_OK = 5100,
    VCMD_CANCEL = 5101,
};

// One page of the document's windows, living in a view list (one tab's
// history) or alone in a pop-out frame. It turns every menu command that
// reaches it into a KCommand filled with its database and selection and
// hands it to the document's router; a command the router refuses is deleted
// and the event travels on. Set up once, right after construction; the table
// set-up shows a list (VPanelDb) beside or above a report preview, whose
// splitter position is kept as per mille options.
class VView : public wxPanel, public VDocumentView {
public:
    // Created hidden by its opener; a negative id is kept as 0.
    VView(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
          long style = wxTAB_TRAVERSAL, const wxString& name = "VView");
    ~VView() override;

    // --- set-ups ---------------------------------------------------------------
    // A table view of the list: its table panel (columns, buttons, panel
    // flags) and a report preview in a splitter. The preview shows when the
    // preview option is set and non-zero (2 beside the list, else below it);
    // the sash options hold its per-mille positions.
    void CreateTableView(KDb* db, int kindId, int listId, VListColumns* columns, int previewOptionId, VGroup* buttons,
                         int horizontalSashOptionId, int verticalSashOptionId, int panelFlags);
    // A calendar view: a title bar captioned with the kind's menu name and
    // holding the buttons, over a month calendar fed by the fetch with the
    // user data (also the view's database).
    void CreateCalendarView(KDb* userData, int kindId, VCalendarFetch fetch, VGroup* buttons);

    // --- printing (VViewPrint.cpp) ------------------------------------------------
    // A record or calendar view prints its page through the print dialog, a
    // calendar landscape and a record portrait unless the user chose
    // otherwise before; the choices are kept for the next print.
    void Print();
    // A record or calendar view: the print preview in a frame of its own. A
    // table view with a selected record asks the router for its report view
    // (3571, the preview's report in the second-record field).
    void PrintPreview();
    // A table view prints its whole list as an HTML page titled with its
    // caption; true when it printed.
    bool PrintList();
    // Edits the page setup that every print starts from.
    static void PageSetup(wxWindow* parent);

    // --- the record set-ups (VViewRecord.cpp) ----------------------------------
    // A plain record view (a tool) on the record with that form, captioned
    // with the form's menu name: it edits a working copy, or with
    // `editsRecord` the record itself, so that every change is in the record
    // at once and closing has nothing to commit.
    void CreateRecordView(KDb* db, int formId, int recordId, VGroup* buttons, bool editsRecord = false);
    // A record view for a command, which the view takes over: an add, a
    // replace or an edit in place of the record, committed on close.
    void CreateRecordViewForCommand(KCommand* command, int tableId, int recordId, VGroup* buttons);
    // Commits the working copy: an add or a replace through the document's
    // Submit (so it can be undone), an edit in place copied straight into
    // the record. False when Submit refused it: the view keeps its command
    // and working copy. An unchanged record notifies the document when the
    // view goes.
    bool CommitRecord();
    // Save (5003): commits without closing; a new record becomes a replace
    // of the record it added. A stored record without a change stays as it is.
    void Save();
    // The edits of an open record editor go into its record as a Save puts
    // them, and the view goes on; nothing happens without an edit.
    void CommitChanges() override;
    // Asks for a name (offering `name`); a name given becomes the record's
    // title and closing adds the copy as a new record, leaving the stored
    // one as it was. False when no name was given.
    bool SaveAs(const wxString& name);
    // Another form of the record panel.
    void ChangeForm(int formId);
    // Rebuilds the record panel once after its set-up.
    void RebuildIfNeeded();
    // The name offered when the version changed: the title without its
    // trailing "(...)", then " (<version>)"; `version` empty keeps the title.
    static wxString VersionedName(const wxString& title, const wxString& version);

    // --- the preview set-up and the table's preview (VViewPreview.cpp) ------------
    // A view of one record's report; `source` lists the report folders.
    void CreatePreviewView(KDb* db, int kindId, int recordId, const wxArrayString* source, int reportSelector,
                           VGroup* buttons);
    // Where the previews look for templates (not owned); a preview view
    // shows its record again.
    void SetPreviewSource(const wxArrayString* source);
    // The table preview's title buttons (VPanelPreview::CreateTitleButtons).
    void CreatePreviewButtons(int printResId, int saveResId, int closeResId, int defaultReportId,
                              const wxString& choiceLabel);
    // The table's preview shows the selected record now, shown or hidden.
    void ShowSelectionInPreview();
    // A table view first keeps its preview on the selected record.
    void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;
    // What the view would like to be shown at.
    wxSize GetBestViewSize() const;
    // The smallest size at which its title and content still show.
    wxSize GetMinViewSize() const;

    // --- commands --------------------------------------------------------------
    // Fills a command from the view: database, document, top-level window,
    // the view and, for a table view, its selection.
    void InitCommand(KCommand& command);
    // Builds a command of the view (InitCommand) and hands it to the
    // document's router; true when the router took it. A refused command is
    // deleted.
    bool SendCommand(int id, int modifier, wxWindow* source);

    // --- closing ---------------------------------------------------------------
    // Whether a view list may show another view in its place.
    virtual bool CanLeave() { return true; }
    // Whether the view may close. A table view of a file asks whether to
    // save it first: Cancel keeps it open, No closes it unsaved, Yes closes
    // it only when the file was written.
    bool CanClose();
    // The two halves of CanClose, so that a list asks all its views before
    // any acts. AskClose asks what closing needs (a file to save, a new
    // name, whether to keep the changes) and remembers the answers; false
    // when the user keeps the view. FinishClose acts on them once the close
    // goes ahead; false when a commit failed. AbandonClose forgets them when
    // the close did not go ahead: edits, command and lock stay, asked again.
    // A view that may refuse to close says so in AskClose.
    virtual bool AskClose();
    bool FinishClose();
    void AbandonClose();
    // Closes through what holds the view: its view list (which asks
    // CanClose), its own pop-out frame (after CanClose), else its window.
    void Close();
    void CloseWithoutCommit() override;
    // Brings the view to the front: raises its pop-out frame, or shows it in
    // its view list and selects that list's tab; false for a view being
    // destroyed or held by neither.
    bool Activate() override;

    // --- names -----------------------------------------------------------------
    // Long name = the text, short name = VShortCaption of it; with `tellHost`
    // the tab follows, or a pop-out frame takes the text as its title.
    virtual void SetCaption(const wxString& text, bool tellHost);
    // The caption of the table panel's title bar.
    void SetTitleCaption(const wxString& text);
    // The short name, else the menu name's short form of the kind.
    virtual wxString GetShortName() const;
    virtual wxString GetLongName() const;
    virtual int GetIcon() const { return iconId_; }

    // --- showing ---------------------------------------------------------------
    // Takes the keyboard focus where the user works: a table view's list,
    // else the view's first control.
    void FocusContent();
    // Shown: the data are shown again; hidden: nothing is lost.
    virtual void SetActive(bool shown);
    bool IsActive() const { return active_; }
    using wxPanel::Refresh;
    // The refresh callback first; a table view reloads its list keeping the
    // selection; a shown view repaints.
    void Refresh(KCommand* hint) override;
    void SetRefreshCallback(std::function<void(KDb*, KCommand*)> callback) { refreshCallback_ = std::move(callback); }

    // --- the table set-up -------------------------------------------------------
    void SetSortEnabled(bool enabled);
    // The list keeps the filter (taken over); a view without a list reports
    // a failed assertion and deletes it.
    void AddListFilter(KFilter* filter);
    void SelectRecord(int recordId) override;
    void SetSelection(const KData& list) override;
    void RefreshColumns() override;
    const VListColumns* GetShownColumns() const override;
    // The preview beside the list (true) or below it, at the stored sash
    // position; the preview option becomes 2 or 1.
    void SetSplitVertical(bool vertical);
    // Shows the preview below the list at the stored height, or hides it; the
    // preview option becomes 1 or 0.
    void ShowPreviewPane(bool show);
    // Puts the sash where the options say and from then on stores its moves.
    void RestoreSashPosition();
    // The column chooser of the list's item table; on OK every list of the
    // table shows the new columns. False when cancelled or no table view.
    bool ChooseColumns();

    KDb* GetDb() const { return db_; }
    VPanelDb* GetTablePanel() const { return tablePanel_; }
    VPanelPreview* GetTablePreview() const { return tablePreview_; }
    VPanelCalendar* GetCalendarPanel() const { return calendarPanel_; }
    VTitle* GetTitleBar() const { return titleBar_; }
    // The caption of the view's title bar, or of its table panel's.
    wxString GetTitleCaption() const;
    wxSplitterWindow* GetSplitter() const { return splitter_; }
    const KData& GetList() const { return list_; }
    int GetRibbonGroupId() const { return ribbonGroupId_; }
    void SetRibbonGroupId(int groupId) { ribbonGroupId_ = groupId; }
    VPanel* GetRecordPanel() const { return recordPanel_; }
    VPanelPreview* GetPreviewPanel() const { return previewPanel_; }
    KCommand* GetViewCommand() const { return viewCommand_.get(); }

    bool IsBeingDeleted() const override { return wxPanel::IsBeingDeleted(); }

    // The resource id passed on to column choosing.
    static void SetChooserResourceId(int resourceId) { chooserResourceId_ = resourceId; }
    static int GetChooserResourceId() { return chooserResourceId_; }
    // The question a changed record view asks when it closes, and whether it asks.
    static void SetClosePrompt(const wxString& question, bool ask);
    static const wxString& GetClosePrompt() { return closePrompt_; }
    static bool AsksOnClose() { return askOnClose_; }

    // Whether the command is on its way up from a view that routed it and
    // left it (the windows around it may act on it, but not route it again).
    static bool IsRisingFromView(const wxEvent& event) { return &event == risingCommand_; }

protected:
    bool TryAfter(wxEvent& event) override;

private:
    // A set-up helper used on a view that is no table view: a failed assertion.
    bool IsTableView(int line) const;
    void SplitAt(bool vertical);
    void StoreOption(int optionId, int value);

    void OnMenuCommand(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnSashChanged(wxSplitterEvent& event);
    void OnPreviewPause(wxTimerEvent& event);

    // What a close decided for a record view.
    enum class CloseAnswer { None, Commit, CommitChanged, Drop };
    // The record part of AskClose.
    bool AskCloseRecord();
    // Save's step once the controls are in the working copy.
    void SaveWork();
    // A new title bar, caption and icon; the tip of `tipId` as subtitle.
    void CreateTitleBar(const wxString& caption, int iconId, int tipId, VGroup* buttons);
    // The scrolling record panel on the record with that form, editing a
    // copy of it or, with `workId`, that record.
    void CreateRecordPanel(KDb* db, int recordId, int formId, int workId = 0);
    // Title bar above, the record, preview or calendar panel below.
    void LayoutViewPanels();
    // The table preview follows the list's first selected record once the
    // selection has held still for a pause: typing in a search box or
    // scrolling through rows never waits for a report to render.
    void UpdateTablePreview();
    // The panel lets its working copy go (a submitted command holds it now);
    // the view's document commands go on with the kept record.
    void ReleaseWorkingCopy(int keptRecordId);
    bool HasRecordCommand() const { return recordPanel_ && viewCommand_; }

    bool active_ = false;
    KDb* db_ = nullptr;
    wxString shortName_;
    wxString longName_;
    int iconId_ = 0;
    int ribbonGroupId_ = 0;
    KCommand command_;
    KData list_;
    // A file's view: its list as read, to tell whether closing must ask.
    wxString fileSnapshot_;
    wxSplitterWindow* splitter_ = nullptr;
    VPanelDb* tablePanel_ = nullptr;
    VPanelPreview* tablePreview_ = nullptr;
    // The pause after the last change of the selection, then the preview follows.
    std::unique_ptr<wxTimer> previewPause_;
    // The selection the preview follows (or is about to); kNothingFollowed
    // once a refresh made the shown report stale.
    static constexpr int kNothingFollowed = -1;
    int previewFollowed_ = kNothingFollowed;
    VTitle* titleBar_ = nullptr;
    VPanelCalendar* calendarPanel_ = nullptr;
    int previewOptionId_ = 0;
    int verticalSashOptionId_ = 0;
    int horizontalSashOptionId_ = 0;
    bool sashTracking_ = false;
    bool sashPlaced_ = false;
    bool cancelled_ = false;
    bool commit_ = false;
    std::function<void(KDb*, KCommand*)> refreshCallback_;
    VPanel* recordPanel_ = nullptr;
    VPanelPreview* previewPanel_ = nullptr;
    std::unique_ptr<KCommand> viewCommand_;
    bool versionAsked_ = false;
    bool rebuildPending_ = false;
    int reportSelector_ = 0;
    const wxArrayString* reportSource_ = nullptr;
    CloseAnswer closeAnswer_ = CloseAnswer::None;
    // The flags as they were before AskClose, restored by AbandonClose.
    bool closeAsked_ = false;
    bool cancelledBeforeAsking_ = false;
    bool commitBeforeAsking_ = false;
    // Nothing was submitted: the document hears of it when the view goes.
    bool notifyWhenGone_ = false;

    static int chooserResourceId_;
    static wxString closePrompt_;
    static bool askOnClose_;
    static const wxEvent* risingCommand_;
};
