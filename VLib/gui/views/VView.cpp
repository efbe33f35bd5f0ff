/*
 * Runs a view panel that shows a table with a preview pane, a record form or a calendar. Commands
 * are filled in from the panel shown and offered to the document first; closing and saving are
 * handled here only when the document refuses them. Closing asks in AskClose and completes in
 * FinishClose, with cancelled_ and commit_ carrying the user's choice from the menu handler into
 * those steps. Sash positions are stored as shares of the view rather than pixels, and are written
 * back only once sashTracking_ is on.
 */
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewBaseline.h"

#include <memory>

#include <wx/filename.h>
#include <wx/splitter.h>
#include <wx/timer.h>

#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KFilter.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/document/VViewRules.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/xml/KListSnapshot.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VDialogTemplate.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/views/VFrame.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VPanelCalendar.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VPanelPreview.h"
#include "VLib/gui/views/VSashShare.h"
#include "VLib/gui/views/VViewList.h"

namespace {

// The recipes table: a folder of it is captioned with the folder's name.
constexpr int kRecipesKind = 7372;
// OnSize uses this value too: it waits until the view is larger than two such panes before it
// places the sash.
constexpr int kSplitterMinPane = 100;
// Only a starting position: CreateTableView then either splits again at the stored share or
// removes the preview.
constexpr int kFirstSash = 150;
// What a record view's command does (KCommand::m_kind): adds a new record.
constexpr int kAddKind = 1;

}  // namespace

int VView::chooserResourceId_ = 0;
// The menu event now passing up through TryAfter, null when there is none. It points at an event
// owned by the sender, so it is valid only during that call.
const wxEvent* VView::risingCommand_ = nullptr;
wxString VView::closePrompt_;
bool VView::askOnClose_ = false;

VView::VView(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name) {
    // Automatic wxWidgets ids are negative; they are stored as 0, and only a positive id is kept.
    SetOwnId(id > 0 ? id : 0);
    Bind(wxEVT_MENU, &VView::OnMenuCommand, this);
    Bind(wxEVT_UPDATE_UI, &VView::OnUpdateUI, this);
    Bind(wxEVT_CLOSE_WINDOW, &VView::OnCloseWindow, this);
    Bind(wxEVT_SIZE, &VView::OnSize, this);
}

VView::~VView() {
    // Commands that outlive the view go on with the stored record; a new
    // record never added leaves them none.
    const bool storedExists = !viewCommand_ || viewCommand_->m_kind != kAddKind;
    // Commands may still refer to the form's working record, which goes away with the panel, so
    // this must happen before the children are destroyed.
    if (recordPanel_ && recordPanel_->m_work.IsValid())
        if (VDocument* document = GetDocument())
            document->DropCommandsOn(this, recordPanel_->m_work.GetId(), storedExists ? GetRecordId() : 0);
    // The panels go before the view's own members (the list handle).
    DestroyChildren();
    // SetActive files the baseline under this view's pointer, which is about to become invalid.
    VDropBaseline(this);
    // A record view closing without submitting its command lets the
    // document know (which ends a shared recipe's edit lock).
    if (viewCommand_ && (cancelled_ || notifyWhenGone_))
        if (VDocument* document = GetDocument())
            document->OnNotify(viewCommand_.get());
}

// --- the table set-up ---------------------------------------------------------------

void VView::CreateTableView(KDb* db, int kindId, int listId, VListColumns* columns, int previewOptionId,
                            VGroup* buttons, int horizontalSashOptionId, int verticalSashOptionId, int panelFlags) {
    SetViewKind(VVIEW_TABLE);
    SetKindId(kindId);
    SetListId(listId);
    iconId_ = kindId;
    db_ = db;
    list_ = KData(db, listId);
    // Taken before the user can change anything, so that AskClose can tell an edited file from an
    // untouched one.
    if (!GetLocation().empty())
        fileSnapshot_ = KListSnapshot(list_);

    // A file is captioned with its name and extension, so lists/old.xml becomes old.xml. A recipes
    // folder other than the table's full list takes its own name, and the rest take the menu name
    // of their kind.
    wxString caption;
    if (!GetLocation().empty())
        caption = wxFileName(GetLocation()).GetFullName();
    else if (kindId == kRecipesKind && db && listId != db->GetTableList(kRecipesKind))
        caption = list_.TGetName();
    else
        caption = VResourceText(kindId, K_RES_MENU_NAME);
    // The host is not told; this call only sets the two names.
    SetCaption(caption, false);

    splitter_ = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, GetClientSize(), wxSP_3DSASH, "splitter");
    splitter_->SetMinimumPaneSize(kSplitterMinPane);
    // The preview keeps its stored share of the view, which only a drag changes.
    VKeepSashShare(splitter_, [this] {
        // Evaluated when called, not now: the split direction can change later, and the option ids
        // are assigned only further down.
        return splitter_->GetSplitMode() == wxSPLIT_HORIZONTAL ? horizontalSashOptionId_ : verticalSashOptionId_;
    });
    // A file's records are no part of the library until the user brings them in.
    const wxString title =
        GetLocation().empty()
            ? caption
            : wxString::Format(VTranslate("%s: drag records onto a folder, or copy and paste them, to keep them"),
                               caption);
    tablePanel_ = new VPanelDb(this, splitter_, list_, columns, title, buttons, panelFlags);
    tablePreview_ = new VPanelPreview(this, splitter_, KOpts::GetReportsFolder(), true);
    splitter_->SplitHorizontally(tablePanel_, tablePreview_, kFirstSash);
    splitter_->Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, &VView::OnSashChanged, this);

    previewOptionId_ = previewOptionId;
    horizontalSashOptionId_ = horizontalSashOptionId;
    verticalSashOptionId_ = verticalSashOptionId;
    // 0 means no preview, 2 a preview beside the table and other values one below it. A view
    // without an option id starts with no preview.
    const int preview = previewOptionId > 0 ? VOptionInt(previewOptionId) : 0;
    if (preview != 0) {
        // This also stores the option again as 1 or 2, so a stored 3 becomes 1.
        SetSplitVertical(preview == 2);
    } else {
        tablePreview_->Hide();
        // Unsplit takes the pane out of the splitter but does not delete it, so SplitAt can put it
        // back later.
        splitter_->Unsplit(tablePreview_);
    }
}

bool VView::IsTableView(int line) const {
    // The caller passes its own line number, so a failed check reports the calling method rather
    // than this one.
    if (tablePanel_ && splitter_)
        return true;
    VAssert(false, __FILE__, line, __DATE__);
    return false;
}

void VView::StoreOption(int optionId, int value) {
    // An id of 0 or less means the view has no such option, and nothing is written.
    if (optionId > 0)
        VSetOptionInt(optionId, value);
}

void VView::SplitAt(bool vertical) {
    // A vertical split places the panes side by side and so takes its share of the width; a
    // horizontal one takes it of the height. A stored 300 in a height of 800 puts the sash at 240.
    const wxSize size = splitter_->GetClientSize();
    if (vertical)
        splitter_->SplitVertically(tablePanel_, tablePreview_,
                                   VFromPerMille(VOptionInt(verticalSashOptionId_), size.x));
    else
        splitter_->SplitHorizontally(tablePanel_, tablePreview_,
                                     VFromPerMille(VOptionInt(horizontalSashOptionId_), size.y));
}

void VView::SetSplitVertical(bool vertical) {
    if (!IsTableView(__LINE__))
        return;
    // wxSplitterWindow refuses to split while it is already split, so a change of direction has to
    // remove the preview first.
    if (splitter_->IsSplit()) {
        tablePreview_->Hide();
        splitter_->Unsplit(tablePreview_);
    }
    SplitAt(vertical);
    tablePanel_->Refresh();
    tablePreview_->Show();
    // These are the values CreateTableView reads back: 2 for side by side, 1 for one above the
    // other.
    StoreOption(previewOptionId_, vertical ? 2 : 1);
}

void VView::ShowPreviewPane(bool show) {
    if (!IsTableView(__LINE__))
        return;
    StoreOption(previewOptionId_, show ? 1 : 0);
    // The pane is already as wanted, and splitting or unsplitting again would have no effect.
    if (show == splitter_->IsSplit())
        return;
    if (show) {
        // The preview comes back below the table, in line with the 1 just stored.
        SplitAt(false);
        tablePreview_->Show();
    } else {
        tablePreview_->Hide();
        splitter_->Unsplit(tablePreview_);
    }
}

void VView::RestoreSashPosition() {
    if (!splitter_ || !splitter_->IsSplit())
        return;
    const wxSize size = splitter_->GetClientSize();
    if (splitter_->GetSplitMode() == wxSPLIT_HORIZONTAL)
        splitter_->SetSashPosition(VFromPerMille(VOptionInt(horizontalSashOptionId_), size.y));
    else
        splitter_->SetSashPosition(VFromPerMille(VOptionInt(verticalSashOptionId_), size.x));
    // From here on OnSashChanged stores positions. Before this, changes caused by the set-up would
    // overwrite the user's stored share.
    sashTracking_ = true;
}

void VView::OnSashChanged(wxSplitterEvent& event) {
    event.Skip();
    const wxSize size = splitter_->GetClientSize();
    // Sizes below 1 are left out because the share is a part of the width or height, which must
    // not be zero.
    if (!sashTracking_ || !splitter_->IsSplit() || size.x < 1 || size.y < 1)
        return;
    // The reverse of SplitAt: a sash at 240 in a height of 800 is stored as 300.
    if (splitter_->GetSplitMode() == wxSPLIT_HORIZONTAL)
        StoreOption(horizontalSashOptionId_, VPerMille(event.GetSashPosition(), size.y));
    else
        StoreOption(verticalSashOptionId_, VPerMille(event.GetSashPosition(), size.x));
}

void VView::SetSortEnabled(bool enabled) {
    if (tablePanel_ && tablePanel_->GetList())
        tablePanel_->GetList()->m_sort_enabled = enabled;
}

void VView::AddListFilter(KFilter* filter) {
    VListCtrl* list = tablePanel_ ? tablePanel_->GetList() : nullptr;
    // The view owns the filter from the call on, so without a list to pass it to it is deleted
    // here.
    if (!list) {
        VASSERT(false);
        delete filter;
        return;
    }
    list->AddFilter(filter);
}

void VView::SelectRecord(int recordId) {
    // A view without a table ignores the call.
    if (VListCtrl* list = tablePanel_ ? tablePanel_->GetList() : nullptr)
        list->SelectRecord(recordId, true);
}

void VView::SetSelection(const KData& records) {
    if (VListCtrl* list = tablePanel_ ? tablePanel_->GetList() : nullptr)
        list->RestoreSelection(records);
}

void VView::RefreshColumns() {
    if (VListCtrl* list = tablePanel_ ? tablePanel_->GetList() : nullptr)
        list->RefreshColumns();
}

const VListColumns* VView::GetShownColumns() const { return tablePanel_ ? tablePanel_->GetColumns() : nullptr; }

// --- commands -------------------------------------------------------------------------

void VView::InitCommand(KCommand& command) {
    command.m_db = db_;
    command.m_document = GetDocument();
    command.m_top_window = wxGetTopLevelParent(this);
    command.m_view = this;
    command.m_record_id = 0;
    // In a record view the command acts on the form's working record; without a valid one the id
    // stays 0.
    if (recordPanel_ && recordPanel_->m_work.IsValid())
        command.m_record_id = recordPanel_->m_work.GetId();
    // Comes last, so whatever the table panel sets replaces the values above.
    if (tablePanel_)
        tablePanel_->FillCommand(command);
}

bool VView::SendCommand(int id, int modifier, wxWindow* source) {
    VDocument* document = GetDocument();
    if (!document)
        return false;
    auto command = std::make_unique<KCommand>();
    command->m_id = id;
    command->m_modifier = modifier;
    command->m_source_window = source;
    InitCommand(*command);
    // On refusal the unique_ptr deletes the command, and false tells OnMenuCommand to try its own
    // handling.
    if (!document->ProcessCommand(command.get()))
        return false;
    // The router owns it now.
    command.release();
    return true;
}

// Closing commands close after the event: the view must not be destroyed
// under its own handler.
void VView::OnMenuCommand(wxCommandEvent& event) {
    // The order matters: the form's own function comes first, then Cancel, then the document, and
    // last the view's handling of close and save.
    const int id = event.GetId();
    if (recordPanel_ && recordPanel_->IsDialog()) {
        VDialogTemplate* form = VGetDialogTemplate(recordPanel_->m_work, recordPanel_->m_form_id);
        if (form && form->HasCommandFunction(id)) {
            // The controls are transferred first so that the function works with what the user has
            // entered. If it returns false, the command goes on as usual.
            recordPanel_->TransferData(true);
            if (form->CallCommandFunction(id, recordPanel_, recordPanel_->m_work))
                return;
        }
    }
    // Cancel is taken before the document is asked, so no command is sent for it.
    if (id == VCMD_CANCEL) {
        cancelled_ = true;
        CallAfter(&VView::Close);
        return;
    }
    int modifier = event.GetInt();
    // An event without a modifier code falls back on the keys held now.
    if (modifier == 0) {
        const wxMouseState keys = wxGetMouseState();
        modifier = VModifierCode(keys.RawControlDown(), keys.MetaDown(), keys.ShiftDown());
    }
    if (SendCommand(id, modifier, dynamic_cast<wxWindow*>(event.GetEventObject())))
        return;
    // Only commands the document refused get this far.
    if (id == VCMD_CLOSE) {
        CallAfter(&VView::Close);
    } else if (id == VCMD_OK) {
        // OK is a close with commit_ set, which is the only difference from VCMD_CLOSE here.
        commit_ = true;
        CallAfter(&VView::Close);
    } else if (id == VCMD_SAVE && recordPanel_) {
        Save();
    } else if (id == VCMD_SAVE_AS && recordPanel_) {
        // Transferred before the title is read, so that SaveAs is offered the title as it stands
        // in the form.
        recordPanel_->TransferData(true);
        wxString title;
        recordPanel_->m_work.GetTitle(title);
        SaveAs(title);
        // SaveAs alone leaves the view open; it closes only if one of the two flags is set
        // afterwards.
        if (commit_ || cancelled_) {
            versionAsked_ = true;
            CallAfter(&VView::Close);
        }
    } else {
        // Commands not known here move on to the parent windows.
        event.Skip();
    }
}

bool VView::TryAfter(wxEvent& event) {
    if (event.GetEventType() != wxEVT_MENU)
        return wxPanel::TryAfter(event);
    // A menu command may raise another one while it is being handled. Putting the outer event
    // back, instead of null, keeps the marker right for the rest of the outer call.
    const wxEvent* outer = risingCommand_;
    risingCommand_ = &event;
    const bool taken = wxPanel::TryAfter(event);
    risingCommand_ = outer;
    return taken;
}

void VView::OnUpdateUI(wxUpdateUIEvent& event) {
    VDocument* document = GetDocument();
    // The same command object serves each update event, so what the last one left must be cleared
    // first.
    command_.Reset();
    command_.m_id = event.GetId();
    InitCommand(command_);
    if (!document || !document->OnUpdateCommand(&command_, event))
        event.Skip();
}

// --- closing ----------------------------------------------------------------------------

bool VView::CanClose() {
    // A refusal in either step goes through AbandonClose, so a view that stays open does not
    // remain in the middle of closing.
    if (!AskClose()) {
        AbandonClose();
        return false;
    }
    if (FinishClose())
        return true;
    AbandonClose();
    return false;
}

bool VView::AskClose() {
    closeAsked_ = true;
    // Answering No below sets cancelled_, so both flags are saved as they were before the
    // question.
    cancelledBeforeAsking_ = cancelled_;
    commitBeforeAsking_ = commit_;
    closeAnswer_ = CloseAnswer::None;
    if (recordPanel_)
        return AskCloseRecord();
    // A table of the library has no file behind it and closes without a question.
    if (GetViewKind() != VVIEW_TABLE || GetLocation().empty())
        return true;
    // A file left as it was read needs no saving.
    if (KListSnapshot(list_) == fileSnapshot_)
        return true;
    // Brings the view to the front, so the user sees the file the question is about.
    Activate();
    VMessagePrompt prompt;
    prompt.text =
        wxString::Format(VTranslate("Save file '%s' before closing?"), wxFileName(GetLocation()).GetFullName());
    prompt.caption = VTranslate("Closing file");
    prompt.buttons = wxYES_NO | wxCANCEL;
    prompt.parent = wxGetTopLevelParent(this);
    const int answer = VShowMessage(prompt);
    // No lets the view close but drops the changes, hence cancelled_.
    if (answer == wxNO) {
        cancelled_ = true;
        return true;
    }
    // Cancel, or a prompt dismissed in another way, keeps the view open.
    if (answer != wxYES)
        return false;
    // A file that could not be written keeps its view: nothing is lost.
    VDocument* document = GetDocument();
    // Without a document nothing can be written, which counts as a failed save.
    return document && document->WriteFile(list_, GetLocation());
}

void VView::Close() {
    // The host decides how a view closes: a view list removes it itself.
    if (auto* list = dynamic_cast<VViewList*>(GetParent())) {
        list->RemoveView(this);
        return;
    }
    // In its own window the view is asked first, and only a yes closes the frame.
    if (auto* frame = dynamic_cast<VFrame*>(GetParent()); frame && frame->GetView() == this) {
        if (CanClose())
            frame->Close();
        return;
    }
    // Under another parent this sends a close event, which OnCloseWindow answers by destroying the
    // view.
    wxPanel::Close();
}

void VView::CloseWithoutCommit() {
    // No question is asked. For a view with a command, the flag makes the destructor notify the
    // document.
    cancelled_ = true;
    Destroy();
}

void VView::OnCloseWindow(wxCloseEvent&) { Destroy(); }

bool VView::Activate() {
    if (IsBeingDeleted())
        return false;
    // A view in its own window needs only that window raised; the tab search below is for views in
    // a view list.
    if (auto* frame = dynamic_cast<VFrame*>(wxGetTopLevelParent(this));
        frame && !frame->IsBeingDeleted() && frame->GetView()) {
        frame->Raise();
        return true;
    }
    VViewList* list = nullptr;
    // Climbs to the nearest view list above, as the view need not be its direct child.
    for (wxWindow* window = GetParent(); window && !list; window = window->GetParent())
        list = dynamic_cast<VViewList*>(window);
    if (!list || list->IsBeingDeleted() || !list->ShowView(this))
        return false;
    wxWindow* host = list->GetParent();
    // The notebook is either the list's parent or one level above it, so both are tried.
    auto* notebook = dynamic_cast<VNotebook*>(host);
    if (!notebook && host)
        notebook = dynamic_cast<VNotebook*>(host->GetParent());
    if (!notebook || !notebook->SelectPage(list))
        return false;
    if (wxWindow* frame = GetDocument() ? GetDocument()->GetHostFrame() : nullptr)
        frame->Raise();
    return true;
}

// --- names and showing -------------------------------------------------------------------

void VView::SetCaption(const wxString& text, bool tellHost) {
    longName_ = text;
    shortName_ = VShortCaption(text);
    if (!tellHost)
        return;
    // A record renamed in its form shows the new name in its title as in its tab or window.
    if (titleBar_ && recordPanel_)
        titleBar_->SetCaption(text);
    // The new name goes to the tab in a view list, or to the window title when the frame shows
    // this very view.
    if (auto* list = dynamic_cast<VViewList*>(GetParent()))
        list->UpdateTab(this);
    else if (auto* frame = dynamic_cast<VFrame*>(GetParent()); frame && frame->GetView() == this)
        frame->SetTitle(text);
}

void VView::SetTitleCaption(const wxString& text) {
    if (titleBar_)
        titleBar_->SetCaption(text);
    else if (tablePanel_ && tablePanel_->GetTitle())
        tablePanel_->GetTitle()->SetCaption(text);
}

wxString VView::GetTitleCaption() const {
    if (titleBar_)
        return titleBar_->GetCaption();
    if (tablePanel_ && tablePanel_->GetTitle())
        return tablePanel_->GetTitle()->GetCaption();
    return wxString();
}

wxString VView::GetShortName() const {
    if (!shortName_.empty())
        return shortName_;
    return VResourceText(GetKindId(), K_RES_SHORT_NAME);
}

// Falls back twice: without a long name the short one is used, and without that the resource text
// of the view's kind.
wxString VView::GetLongName() const { return longName_.empty() ? GetShortName() : longName_; }

void VView::FocusContent() {
    if (tablePanel_ && tablePanel_->GetList())
        tablePanel_->GetList()->SetFocus();
    else
        SetFocus();
}

void VView::SetActive(bool shown) {
    // Set before the refresh, because Refresh repaints only an active view.
    active_ = shown;
    if (shown) {
        // A hidden view may have missed changes, so its content is read again when it is shown.
        Refresh(nullptr);
        if (HasRecordCommand())
            VKeepBaseline(this, recordPanel_->m_work, false);
    } else if (recordPanel_ && recordPanel_->IsDialog())
        recordPanel_->TransferData(true);
}

void VView::Refresh(KCommand* hint) {
    // The hint is the command that caused the refresh, or null when the view is merely shown
    // again.
    if (refreshCallback_ && db_)
        refreshCallback_(db_, hint);
    // A command on the very record being edited (an adjustment, its undo or
    // redo) changed what the controls and figures show.
    if (recordPanel_ && hint && recordPanel_->m_work.IsValid() && hint->m_record_id == recordPanel_->m_work.GetId())
        recordPanel_->ReloadControls();
    if (recordPanel_)
        recordPanel_->Refresh();
    if (tablePreview_) {
        // The record may have changed: the preview renders it again once the pause passed.
        tablePreview_->ForgetRecord();
        // Reset along with the forgotten record, so that the same record is not taken as already
        // followed.
        previewFollowed_ = kNothingFollowed;
    }
    if (tablePanel_)
        tablePanel_->Reload();
    if (calendarPanel_) {
        VASSERT(db_ != nullptr);
        if (db_)
            calendarPanel_->Reload(db_);
    }
    // A hidden view updates its data but is not repainted. The class name is needed, since the
    // plain name would mean this method.
    if (active_)
        wxPanel::Refresh();
}

void VView::OnSize(wxSizeEvent& event) {
    const wxSize size = GetClientSize();
    // A minimised or not yet laid out window can have no size, and the panels keep their last
    // layout then.
    if (size.x > 0 && size.y > 0) {
        if (splitter_)
            splitter_->SetSize(size);
        LayoutViewPanels();
    }
    // The stored sash position once the view has room for both panes: a
    // view set up before its window was laid out got it at a tiny size.
    if (splitter_ && splitter_->IsSplit() && !sashPlaced_ && size.x > 2 * kSplitterMinPane &&
        size.y > 2 * kSplitterMinPane) {
        // Done once, when both sides exceed 200 pixels (twice the minimum pane): a view of 200 by
        // 600 still waits.
        sashPlaced_ = true;
        // RestoreSashPosition turns tracking on as a side effect; the earlier state is put back so
        // that a mere resize does not start the storing.
        const bool tracking = sashTracking_;
        RestoreSashPosition();
        sashTracking_ = tracking;
    }
    // Lets the event go on to the default size handling.
    event.Skip();
}

void VView::SetClosePrompt(const wxString& question, bool ask) {
    // Both values are static and so hold for all views, not just for one.
    closePrompt_ = question;
    askOnClose_ = ask;
}
