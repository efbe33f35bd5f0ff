// The record set-ups of VView: a form on a working copy of one record, and
// how closing, Save and Save As commit it.
#include <algorithm>

#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/views/VPanelCalendar.h"
#include "VLib/gui/views/VPanelPreview.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewBaseline.h"

namespace {

// What a record view's command does (KCommand::m_kind).
constexpr int kAdd = 1;
constexpr int kEditInPlace = 2;
constexpr int kReplace = 3;
// Save turns an add into an edit of the record it added; Save As turns an
// edit into the addition of a new recipe.
constexpr int kEditItemCommand = 5030;
constexpr int kNewRecipeCommand = 7442;

constexpr int kMinPanelHeight = 10;
constexpr int kMinLayout = 80;
// Room for a title bar and a few rows or fields below it.
constexpr int kMinViewWidth = 250;
constexpr int kMinViewHeight = 160;

}  // namespace

void VView::CreateTitleBar(const wxString& caption, int iconId, int tipId, VGroup* buttons) {
    titleBar_ = new VTitle(this, wxID_ANY, caption, iconId, true, VTitle::kViewMargin, VTitle::kViewIconSize);
    const wxString tip = VResourceText(tipId, K_RES_TIP);
    if (!tip.empty())
        titleBar_->SetSubtitle(tip);
    if (buttons)
        titleBar_->SetButtonGroup(buttons, false);
}

void VView::CreateRecordPanel(KDb* db, int recordId, int formId, int workId) {
    recordPanel_ =
        new VPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL | wxTAB_TRAVERSAL, "VPanel");
    recordPanel_->m_theme_style = 4;
    recordPanel_->AttachRecord(db, recordId, formId, nullptr, workId);
    // The form's fields come first and its buttons after them, as in a dialog.
    if (titleBar_)
        titleBar_->MoveAfterInTabOrder(recordPanel_);
    SetRecordId(recordId);
    rebuildPending_ = true;
    LayoutViewPanels();
}

void VView::CreateRecordView(KDb* db, int formId, int recordId, VGroup* buttons, bool editsRecord) {
    SetViewKind(VVIEW_RECORD);
    SetKindId(formId);
    SetPlainRecordView(true);
    iconId_ = formId;
    const wxString caption = VResourceText(formId, K_RES_MENU_NAME);
    SetCaption(caption, false);
    CreateTitleBar(caption, formId, formId, buttons);
    CreateRecordPanel(db, recordId, formId, editsRecord ? recordId : 0);
}

void VView::CreateRecordViewForCommand(KCommand* command, int tableId, int recordId, VGroup* buttons) {
    SetViewKind(VVIEW_RECORD);
    viewCommand_.reset(command);
    db_ = command ? command->m_db : nullptr;
    iconId_ = tableId;
    // The view is the record's whichever command opened it, so that every
    // opener finds it and no record gets a second editor.
    SetKindId(tableId);
    wxString caption;
    KData(db_, recordId).GetTitle(caption);
    SetCaption(caption, false);
    const int formId = command && command->m_form_id > 0 ? command->m_form_id : tableId;
    // A form of its own says what it is for; a plain record needs no subtitle.
    CreateTitleBar(caption, tableId, formId != tableId ? formId : 0, buttons);
    CreateRecordPanel(db_, recordId, formId);
}

void VView::ChangeForm(int formId) {
    if (!recordPanel_) {
        VASSERT(false);
        return;
    }
    recordPanel_->ChangeForm(formId);
    LayoutViewPanels();
}

void VView::RebuildIfNeeded() {
    if (!rebuildPending_ || !recordPanel_)
        return;
    rebuildPending_ = false;
    recordPanel_->m_rebuild_pending = true;
    recordPanel_->RebuildIfNeeded();
    LayoutViewPanels();
    if (HasRecordCommand())
        VKeepBaseline(this, recordPanel_->m_work, false);
}

void VView::LayoutViewPanels() {
    const wxSize client = GetClientSize();
    if (client.x < kMinLayout || client.y < kMinLayout)
        return;
    int top = 0;
    if (titleBar_) {
        top = titleBar_->GetBestSize().y;
        titleBar_->SetSize(0, 0, client.x, top);
    }
    wxWindow* content = recordPanel_    ? static_cast<wxWindow*>(recordPanel_)
                        : previewPanel_ ? static_cast<wxWindow*>(previewPanel_)
                                        : static_cast<wxWindow*>(calendarPanel_);
    if (content)
        content->SetSize(0, top, client.x, std::max(client.y - top, kMinPanelHeight));
}

wxSize VView::GetBestViewSize() const {
    if (!recordPanel_ || !titleBar_)
        return wxSize(800, 600);
    const wxSize panel = recordPanel_->GetBestSize();
    const wxSize title = titleBar_->GetBestSize();
    const wxSize minimum = GetMinViewSize();
    return wxSize(std::max({panel.x + 20, title.x, minimum.x}), std::max(panel.y + title.y + 20, minimum.y));
}

wxSize VView::GetMinViewSize() const {
    wxSize minimum(kMinViewWidth, kMinViewHeight);
    minimum.IncTo(GetMinSize());
    return minimum;
}

// --- committing ------------------------------------------------------------------------

namespace {

// Whether the working copy differs from the copy its form first showed, or
// from the stored record while there is no such copy.
bool WorkChanged(const VView* view, const KData& work, const KData& stored) {
    const KData shown = VBaseline(view);
    return !work.IsEqual(shown.IsValid() ? shown : stored);
}

}  // namespace

void VView::ReleaseWorkingCopy(int keptRecordId) {
    // The submitted command holds the copy now (a replace keeps the record's
    // former contents in it for undo): the panel's controls, which may still
    // write on losing the focus, must not reach it any more. The commands
    // issued on the copy while it was open go: the commit carries their
    // result, and undoing one later would write into the submitted record.
    // Document commands stay, on the record the commit kept.
    if (VDocument* document = GetDocument())
        document->DropCommandsOn(this, recordPanel_->m_work.GetId(), keptRecordId);
    recordPanel_->m_work_given = true;
    recordPanel_->m_work.Detach();
}

bool VView::CommitRecord() {
    if (cancelled_ || !recordPanel_)
        return true;
    recordPanel_->TransferData(true);
    KCommand* command = viewCommand_.get();
    VDocument* document = GetDocument();
    if (!command || !document)
        return true;
    KData& work = recordPanel_->m_work;
    KData& stored = recordPanel_->m_source_record;
    if (command->m_kind == kAdd) {
        command->m_record_id = work.GetId();
        command->m_view = nullptr;
        if (!document->Submit(command)) {
            // The new record stays in the view, for the user to mend or keep.
            command->m_view = this;
            return false;
        }
        viewCommand_.release();
        // The copy itself became the new record.
        ReleaseWorkingCopy(work.GetId());
        return true;
    }
    // OK on an unchanged record commits nothing: no step to undo.
    const bool changed = WorkChanged(this, work, stored);
    if (changed && command->m_kind == kEditInPlace) {
        stored.CopyFrom(work);
        stored.Touch();
    } else if (changed && command->m_kind == kReplace) {
        command->m_extra_id = work.GetId();
        command->m_view = nullptr;
        if (!document->Submit(command)) {
            command->m_extra_id = 0;
            command->m_view = this;
            return false;
        }
        viewCommand_.release();
        ReleaseWorkingCopy(GetRecordId());
        return true;
    }
    notifyWhenGone_ = true;
    return true;
}

void VView::CommitChanges() {
    if (!recordPanel_ || cancelled_)
        return;
    recordPanel_->TransferData(true);
    if (WorkChanged(this, recordPanel_->m_work, recordPanel_->m_source_record))
        SaveWork();
}

void VView::Save() {
    if (!recordPanel_ || !recordPanel_->IsDialog())
        return;
    recordPanel_->TransferData(true);
    // A stored record saved again unchanged would only be stamped, and its
    // table written for nothing; a new record is added by its first save.
    const KCommand* command = viewCommand_.get();
    if (command && command->m_kind != kAdd && !WorkChanged(this, recordPanel_->m_work, recordPanel_->m_source_record))
        return;
    SaveWork();
}

void VView::SaveWork() {
    KData& work = recordPanel_->m_work;
    KCommand* command = viewCommand_.get();
    VDocument* document = GetDocument();
    if (command && command->m_kind == kEditInPlace) {
        recordPanel_->m_source_record.CopyFrom(work);
        recordPanel_->m_source_record.Touch();
        VKeepBaseline(this, work, true);
        return;
    }
    if (!command || !document || (command->m_kind != kAdd && command->m_kind != kReplace))
        return;
    // The submitted command goes to the undo stack; the view goes on with a copy.
    std::unique_ptr<KCommand> next = command->Clone();
    KData copy(work.GetDb(), work.Duplicate());
    command->m_view = nullptr;
    if (command->m_kind == kAdd)
        command->m_record_id = copy.GetId();
    else
        command->m_extra_id = copy.GetId();
    if (!document->Submit(command)) {
        command->m_view = this;
        copy.Delete();
        return;
    }
    viewCommand_.release();
    if (next->m_kind == kAdd) {
        // Later saves replace the record just added.
        next->m_kind = kReplace;
        next->m_id = kEditItemCommand;
        next->m_record_id = copy.GetId();
        recordPanel_->m_source_record.Attach(work.GetDb(), copy.GetId());
        SetRecordId(copy.GetId());
    }
    next->m_extra_id = 0;
    viewCommand_ = std::move(next);
    // What was saved is what a later close compares with.
    VKeepBaseline(this, work, true);
    // The view is titled by the record as saved: a new record's name too.
    wxString title;
    work.GetTitle(title);
    SetCaption(title, true);
    SetTitleCaption(title);
}

wxString VView::VersionedName(const wxString& title, const wxString& version) {
    if (version.empty())
        return title;
    wxString name = title;
    const int open = name.Find('(');
    if (open != wxNOT_FOUND) {
        // "Amber Ale (2.0)" loses " (2.0)": the blank before the bracket goes too.
        const bool closed = name.find(')', static_cast<size_t>(open)) != wxString::npos;
        name.Truncate(open > 0 && closed ? open - 1 : open);
    }
    return name + " (" + version + ")";
}

bool VView::SaveAs(const wxString& name) {
    if (!recordPanel_)
        return false;
    recordPanel_->TransferData(true);
    VTextPrompt question;
    question.message = VTranslate("Save As:");
    question.caption = "Zymora";
    question.offered = name;
    question.parent = wxGetTopLevelParent(this);
    if (!VAskText(question) || question.answer.empty()) {
        cancelled_ = false;
        commit_ = false;
        return false;
    }
    KData& work = recordPanel_->m_work;
    work.ParseField(work.GetTitleFieldId(), question.answer, 0);
    recordPanel_->TransferData(false);
    if (KCommand* command = viewCommand_.get()) {
        if (VDocument* document = GetDocument())
            document->OnNotify(command);
        command->m_kind = kAdd;
        command->m_id = kNewRecipeCommand;
        commit_ = true;
    }
    return true;
}

// --- closing ----------------------------------------------------------------------------

bool VView::AskCloseRecord() {
    if (!viewCommand_ || cancelled_)
        return true;
    KData& work = recordPanel_->m_work;
    KData& stored = recordPanel_->m_source_record;
    // The controls hold the latest edits.
    recordPanel_->TransferData(true);
    if (!versionAsked_ && work.ConfirmVersionChange(stored)) {
        versionAsked_ = true;
        wxString title;
        work.GetTitle(title);
        wxString version;
        if (const int versionField = work.GetSchema()->versionField)
            work.FormatField(versionField, version, 0);
        SaveAs(VersionedName(title, version));
        if (!commit_ && !cancelled_)
            return false;
    }
    if (commit_) {
        closeAnswer_ = CloseAnswer::Commit;
        return true;
    }
    // A new record left as it came is none of the brewer's: nothing is added.
    if (viewCommand_->m_kind == kAdd && !WorkChanged(this, work, stored)) {
        closeAnswer_ = CloseAnswer::Drop;
        return true;
    }
    if (AsksOnClose() && (viewCommand_->m_kind == kAdd || viewCommand_->m_kind == kReplace)) {
        if (!WorkChanged(this, work, stored)) {
            closeAnswer_ = CloseAnswer::Drop;
            return true;
        }
        // The question names its record and is asked with that record in sight.
        Activate();
        wxString title;
        work.GetTitle(title);
        VMessagePrompt prompt;
        prompt.text = title.empty() ? GetClosePrompt() : wxString::Format("'%s': %s", title, GetClosePrompt());
        // The caption names the record too: it is what the window list shows.
        prompt.caption = title.empty() ? VTranslate("Save") : title;
        prompt.buttons = wxYES_NO | wxCANCEL;
        prompt.parent = wxGetTopLevelParent(this);
        const int answer = VShowMessage(prompt);
        if (answer == wxNO) {
            closeAnswer_ = CloseAnswer::Drop;
            return true;
        }
        if (answer != wxYES)
            return false;
        closeAnswer_ = CloseAnswer::CommitChanged;
        return true;
    }
    closeAnswer_ = CloseAnswer::Commit;
    return true;
}

bool VView::FinishClose() {
    switch (closeAnswer_) {
    case CloseAnswer::Drop:
        cancelled_ = true;
        return true;
    case CloseAnswer::CommitChanged:
        commit_ = true;
        return CommitRecord();
    case CloseAnswer::Commit:
        return CommitRecord();
    case CloseAnswer::None:
        break;
    }
    return true;
}

void VView::AbandonClose() {
    if (!closeAsked_)
        return;
    closeAsked_ = false;
    closeAnswer_ = CloseAnswer::None;
    versionAsked_ = false;
    cancelled_ = cancelledBeforeAsking_;
    commit_ = commitBeforeAsking_;
    notifyWhenGone_ = false;
}
