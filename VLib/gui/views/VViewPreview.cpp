// The report previews of VView: a view of one record's report, and the
// preview beside a table view's list that follows its selection.
#include <wx/timer.h>

#include "VLib/core/data/KDb.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VPanelPreview.h"
#include "VLib/gui/views/VView.h"

namespace {

// A shared recipe is previewed through its local copy while it has one.
constexpr int kCloudTable = 8717;
constexpr int kCloudLocalRecipe = 8711;
constexpr int kCloudHasLocalRecipe = 8715;
// Longer than the gap between two keys of a brewer typing, short enough that
// the report follows as soon as the hands stop.
constexpr int kPreviewPauseMs = 250;

}  // namespace

void VView::CreatePreviewView(KDb* db, int kindId, int recordId, const wxArrayString* source, int reportSelector,
                              VGroup* buttons) {
    SetViewKind(VVIEW_PREVIEW);
    SetKindId(kindId);
    iconId_ = kindId;
    db_ = db;
    SetRecordId(recordId);
    reportSelector_ = reportSelector;
    reportSource_ = source;
    wxString caption;
    KData record(db, recordId);
    record.GetTitle(caption);
    SetCaption(caption, false);
    CreateTitleBar(caption, kindId, 0, buttons);
    previewPanel_ = new VPanelPreview(this, this, KOpts::GetReportsFolder(), false);
    previewPanel_->SetReportSource(source);
    previewPanel_->ShowRecord(&record, reportSelector);
    LayoutViewPanels();
}

void VView::SetPreviewSource(const wxArrayString* source) {
    reportSource_ = source;
    if (tablePreview_)
        tablePreview_->SetReportSource(source);
    if (previewPanel_) {
        previewPanel_->SetReportSource(source);
        // Cleared first, so that the record is rendered again from the new source.
        previewPanel_->ShowRecord(nullptr, -1);
        KData record(db_, GetRecordId());
        previewPanel_->ShowRecord(&record, reportSelector_);
    }
}

void VView::CreatePreviewButtons(int printResId, int saveResId, int closeResId, int defaultReportId,
                                 const wxString& choiceLabel) {
    if (!IsTableView(__LINE__))
        return;
    tablePreview_->CreateTitleButtons(printResId, saveResId, closeResId, defaultReportId, choiceLabel);
}

void VView::UpdateWindowUI(long flags) {
    UpdateTablePreview();
    wxPanel::UpdateWindowUI(flags);
}

void VView::UpdateTablePreview() {
    if (!tablePreview_ || !tablePreview_->IsShown() || !tablePanel_)
        return;
    const int selected = tablePanel_->GetSelectedId();
    if (selected == previewFollowed_)
        return;
    previewFollowed_ = selected;
    if (!previewPause_) {
        previewPause_ = std::make_unique<wxTimer>(this);
        Bind(wxEVT_TIMER, &VView::OnPreviewPause, this, previewPause_->GetId());
    }
    // Each change starts the pause again: only the selection it ends on renders.
    previewPause_->StartOnce(kPreviewPauseMs);
}

void VView::OnPreviewPause(wxTimerEvent&) { ShowSelectionInPreview(); }

void VView::ShowSelectionInPreview() {
    if (!tablePreview_ || !tablePanel_)
        return;
    if (previewPause_)
        previewPause_->Stop();
    previewFollowed_ = tablePanel_->GetSelectedId();
    KData record(db_, previewFollowed_);
    if (record.IsValid() && record.GetTableId() == kCloudTable) {
        // A shared recipe not downloaded yet has nothing to show.
        if (record.GetInt(kCloudHasLocalRecipe) == 0)
            return;
        record = KData(db_, record.GetInt(kCloudLocalRecipe));
    }
    tablePreview_->ShowRecord(record.IsValid() ? &record : nullptr, -1);
}
