#pragma once

#include <unordered_map>
#include <vector>

#include <wx/panel.h>
#include <wx/scrolwin.h>

#include "VLib/core/data/KData.h"
#include "VLib/gui/theme/VThemedWindow.h"

class KDb;
class VDX;
class VDocument;
class VGroup;
class VStaticTextSizer;
class VViewList;
class wxBookCtrlEvent;
class wxBoxSizer;
class wxDateEvent;
class wxDialog;
class wxHyperlinkEvent;
class wxListEvent;
class wxSpinEvent;

// True while a panel moves values between a record and its controls, runs a
// form's update pass or shows aliases again: the controls then raise the
// same events as user edits, which the field handlers must ignore. Shared by
// every panel; GUI thread only.
extern bool g_exchanging;

// The labelled group sizers of a panel by id (not owned: they live in the
// panel's sizer tree).
using VStaticSizerMap = std::unordered_map<int, VStaticTextSizer*>;

// The window itself when it is top-level, else its nearest top-level
// ancestor; null for none.
wxWindow* VGetTopLevelParent(wxWindow* window);

// The window on which a record is shown and edited. Bound to one record of a
// database and one form of its schema, it edits a working copy (never the
// record itself) through controls built from the form, whose window ids are
// the field ids. Without a record it shows a declarative group (m_group).
// Building destroys every child window, so no pointer to a control outlives a
// rebuild.
class VPanel : public wxScrolled<wxPanel>, public VThemedWindow {
public:
    // For creation by class name: no window until Create.
    VPanel();
    // With wxVSCROLL in the style the panel scrolls both ways by 10 pixels a step.
    VPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
           const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL, const wxString& name = "VPanel");
    ~VPanel() override;

    // Binds the panel to a record and one of its schema's forms and builds
    // the controls. A working-copy id above 0 is the caller's copy (several
    // panels may edit one), which the panel never deletes; with 0 the panel
    // edits a duplicate of the record that it deletes with itself. The
    // panel takes the owned object over. An unknown record is a failed
    // assertion and leaves the panel without a form.
    void AttachRecord(KDb* db, int recordId, int formId, KObject* ownedObject = nullptr, int workId = 0);
    // Another form of the same record: the controls are saved into the
    // working copy first; when that fails validation the form stays. A panel
    // without a form is a failed assertion.
    bool ChangeForm(int formId);
    // Honours m_rebuild_pending: rebuilds and reloads the controls, fits the
    // panel to them (FitToControls). Answers whether it rebuilt.
    bool RebuildIfNeeded();
    // Fixes the best size at the sizer's minimum plus 6 pixels each way,
    // scrolls over that much, lays the controls out and asks the parent to
    // lay out again: also for a control that grew after the panel was built.
    void FitToControls();

    // Focuses the first (or last) direct child that takes the keyboard focus
    // and is enabled and shown; the whole text of a first text entry is
    // selected. False when there is none.
    bool SetFocusToFirstControl(bool last);
    // The document of the frame that holds the panel; null outside a VFrame.
    VDocument* GetFrameDocument() const;
    // The nearest view list among the ancestors; null when none.
    VViewList* FindViewList() const;
    // The window of that id anywhere below the panel.
    wxWindow* FindControl(int id) const;

    // Nested panels (a page book inside a form) whose exchange this panel
    // drives, in registration order.
    void AddChildPanel(VPanel* child) { m_child_panels.push_back(child); }

    // Group sizers: a second sizer under an id already registered is a
    // failed assertion and is not registered.
    void AddStaticSizer(VStaticTextSizer* sizer);
    VStaticTextSizer* FindStaticSizer(int id) const;
    void EnableStaticSizer(int id, bool enable);
    void ClearStaticSizers() { m_static_sizers.clear(); }
    void DrawStaticSizers(wxDC& dc);

    // --- printing ------------------------------------------------------------------
    // Draws what the window's shown children show (text boxes, check boxes,
    // labels, lists as ruled tables, the current page of a book, charts and
    // range bars, then the group captions) into a printer's DC, each at its
    // place plus `origin`. The print font becomes one point smaller than the
    // window's screen font and is selected into the DC (a copy of the screen
    // font when null). Always true.
    static bool DrawFormToDC(wxWindow* panel, wxDC& dc, wxPoint origin, wxFont* font);
    // The text with line breaks put in at word boundaries so that no line is
    // wider than `width` pixels in the window's font; breaks already there
    // stay, a longer word keeps a line of its own, a width below 0 wraps nothing.
    static wxString WrapText(wxWindow* window, const wxString& text, int width);

    // --- the panel's own virtual operations ------------------------------------
    virtual void OnSize(wxSizeEvent& event);
    // A form is set and the working copy is valid.
    virtual bool IsDialog() const;
    // Destroys every child window and builds the form (or the group) again.
    virtual void CreateControls();
    // Moves every field of the form in the exchange's direction.
    virtual void Exchange(VDX& exchange);
    // Whole-form transfer: save true reads the controls into the working
    // copy, false shows it. False when a validation failed (an int thrown out
    // of the exchange); the controls are then partly read.
    virtual bool TransferData(bool save);
    // Shows the working copy, runs the update pass and binds the field events.
    virtual void ReloadControls();
    // The form's update pass after a change of that field (0: everything).
    virtual void UpdateControls(int changedFieldId);
    virtual void OnKillFocus(wxFocusEvent& event);
    virtual void OnText(wxCommandEvent& event);
    virtual void OnChoice(wxCommandEvent& event);
    virtual void OnCheckBox(wxCommandEvent& event);
    virtual void OnDateChanged(wxDateEvent& event);
    virtual void OnButton(wxCommandEvent& event);
    virtual void OnListSelect(wxListEvent& event);
    virtual void OnListActivate(wxListEvent& event);
    virtual void OnHyperlink(wxHyperlinkEvent& event);
    // A tab book below the panel showed another page: a panel page rebuilds
    // when a rebuild waits.
    void OnNotebookPageChanged(wxBookCtrlEvent& event);
    // Application forms bind other controls' change events here.
    virtual void OnControlChanged(wxCommandEvent& event);
    // Paints the theme background (the DC follows the scrolling) and the
    // group captions.
    void OnDraw(wxDC& dc) override;
    // A page of a book: rebuilds when asked to, then a page that is left
    // saves its controls and a page that is shown reloads them.
    virtual void OnActivate(bool activated);
    virtual bool CanClose() { return true; }

    // The standard pass, then for a forwarding panel the enabled state that
    // the frame's update handlers ask for each direct child.
    void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;

    // --- what themed controls ask of the panel ---------------------------------
    int GetThemeStyle() const override { return m_theme_style; }
    void ScrollByWheel(wxMouseEvent& event) override;
    void RunUpdatePass(int changedFieldId) override { UpdateControls(changedFieldId); }

    // Binds the field controls (focus loss re-formats numbers; keys) and the
    // panel's change events. Part of every reload.
    void ConnectFieldEvents();
    // The status icon of every field of the form.
    void UpdateFieldIcons();
    // One spin step of a numeric field: 1 for ints and doubles shown without
    // decimals, else 0.01, 0.001 or 0.0001 for 2, 3 or 4 decimals and 0.1
    // for any other count.
    void StepField(int fieldId, bool up);
    // A forwarding panel hands its children's buttons and menu commands to
    // its parent, and failing that to its top-level window, as menu commands.
    void SetCommandForwarding(bool on);
    // Empties the search control (3558).
    void ClearSearch();

    // --- modal dialog, button bar and record chooser ------------------------------
    // Edits the record in a temporary modal dialog holding the panel, with the
    // button bar and, given a list, a record chooser above the form. The
    // panel edits a duplicate; only OK copies it over the record. Answers
    // wxID_OK or wxID_CANCEL (also for an invalid record or form id 0, which
    // open no dialog). The panel is back under its parent, hidden, afterwards.
    int EditInDialog(wxWindow* parent, KDb* db, int recordId, int formId, const wxString& title,
                     KData* chooserList = nullptr, bool closeOnly = false);
    // The panel shown in a dialog of its own that the caller owns; null
    // without a form.
    wxDialog* ShowInModelessDialog(wxWindow* parent, int id, const wxString& title);
    // The chooser's filter check box: its label resource, the int option that
    // keeps its state and the numeric field whose zero hides a record. Set
    // before EditInDialog.
    void SetChooserFilter(int labelResId, int optionId, int fieldId);
    // A row of the buttons of the flags (VPanelButtonBarFlags), right-aligned
    // with Help on the left; with the line, a column of a line and the row.
    static wxBoxSizer* CreateButtonBar(wxWindow* window, int flags, bool withLine);
    // Clamps a rectangle into the client area of the display that shows the
    // main frame, else the parent, else of display 0; centred in it or moved
    // just inside. True when the requested size did not fit.
    static bool FitDialogToDisplay(wxWindow* parent, wxPoint* position, wxSize* size, bool centre);
    static bool FitDialogToDisplay(const wxRect& area, wxPoint* position, wxSize* size, bool centre);
    static wxRect GetDialogDisplayArea(wxWindow* parent);
    // OK, Cancel and Close of the button bar.
    void OnOkCancelClose(wxCommandEvent& event);
    // The chooser's filters; the context is the owner panel.
    static bool FilterBySearch(KData& record, void* owner);
    static bool FilterByCheckBox(KData& record, void* owner);

    int m_theme_style = 0;
    VGroup* m_group = nullptr;  // owned; the layout without a record form
    bool m_rebuild_pending = false;
    bool m_page_mode = false;
    KObject* m_owned_object = nullptr;  // owned
    KData m_work;
    KData m_source_record;
    int m_form_id = 0;
    bool m_button_bar = false;
    int m_filter_field = 0;
    int m_filter_label_id = 0;
    int m_filter_option_id = 0;
    bool m_close_only = false;
    bool m_forward_commands = false;
    KData* m_chooser_list = nullptr;  // not owned
    bool m_work_given = false;
    std::vector<VPanel*> m_child_panels;
    VStaticSizerMap m_static_sizers;
    wxSize m_best_size = wxDefaultSize;
    wxString m_search_text;
    int m_size_option_w = 0;
    int m_size_option_h = 0;
    bool m_scroll_with_parent = false;
    // The record form takes the panel's whole client area, growing with it,
    // rather than its least size in the corner.
    bool m_form_fills = false;
    // The chooser's pick: a duplicate of the opened record made with the
    // chooser, into which a selected row is copied, so that the caller's
    // record changes only on OK. Deleted with the panel.
    KData m_chooser_record;

protected:
    wxSize DoGetBestSize() const override;

    void OnInitDialog(wxInitDialogEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnSpinButton(wxSpinEvent& event);
    void OnScrollWin(wxScrollWinEvent& event);
    void ForwardCommand(wxCommandEvent& event);
    // A command function of the form for the control: called when there is
    // one; true when it answered true (the control then gets the focus).
    bool RunCommandFunction(int id);
    // The search text changed: the chooser's list, or the table below the
    // title, shows the records that match it.
    void OnSearchText(wxCommandEvent& event);

private:
    void BindPanelEvents();
    void BindFieldEventsOnce();
    // The panel whose scrolling a scroll of this one moves.
    VPanel* ScrollTarget();
    void DropDestroyedChildPanels();
    void DeleteOwnWorkingCopy();
    void DeleteChooserRecord();
    // The search row and the list above the form.
    void CreateChooser(wxSizer* outer);
    // The line and the button bar below the form of a dialog.
    void AddButtonBar(wxSizer* outer);
    // OK only while the chooser lists a record.
    void UpdateChooserOk();
    void OnChooserSelect(wxListEvent& event);
    void OnChooserActivate(wxListEvent& event);
    void OnSearchCancel(wxCommandEvent& event);
    void OnSearchKeyDown(wxKeyEvent& event);
    void OnFilterCheckBox(wxCommandEvent& event);

    bool fieldEventsBound_ = false;

    wxDECLARE_DYNAMIC_CLASS(VPanel);
};
