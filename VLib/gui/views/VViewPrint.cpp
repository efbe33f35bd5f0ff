// Printing what a view shows.
#include <map>
#include <memory>

#include <wx/cmndata.h>
#include <wx/print.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/store/VTempFiles.h"
#include "VLib/core/xml/VListHtml.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/print/VPrinting.h"
#include "VLib/gui/print/VPrintout.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VPanelPreview.h"
#include "VLib/gui/views/VView.h"

namespace {

constexpr int kListActivate = 3571;

// The orientation each kind of page starts in: a calendar landscape, a
// record portrait, until the user chooses another in the print dialog.
wxPrintOrientation& StartingOrientation(VViewKind kind) {
    // One map for the whole run, shared by all views: what Print or PageSetup writes through the
    // returned reference is where the next page of that kind starts.
    static std::map<VViewKind, wxPrintOrientation> orientations = {{VVIEW_CALENDAR, wxLANDSCAPE},
                                                                   {VVIEW_RECORD, wxPORTRAIT}};
    // emplace leaves an entry that is already there alone, so a calendar keeps its landscape or
    // the user's later choice; a kind not yet in the map is added as portrait.
    return orientations.emplace(kind, wxPORTRAIT).first->second;
}

// Works on a copy of the shared print data, so the orientation set here reaches the shared data
// only if the caller stores the result back.
wxPrintDialogData StartingDialogData(VViewKind kind) {
    wxPrintData data = VSharedPrintData();
    data.SetOrientation(StartingOrientation(kind));
    return wxPrintDialogData(data);
}

bool PrintsPages(const VView& view) { return view.GetCalendarPanel() || view.GetViewKind() == VVIEW_RECORD; }

// The panel whose rendered report the view prints: a table view's preview
// pane or a preview view's panel; none for other views.
VPanelPreview* ReportPanelOf(const VView& view) {
    // The result can be null for a table view too, when it has no preview pane, so callers test
    // the pointer and not the view kind.
    switch (view.GetViewKind()) {
    case VVIEW_TABLE:
        return view.GetTablePreview();
    case VVIEW_PREVIEW:
        return view.GetPreviewPanel();
    default:
        return nullptr;
    }
}

void ShowPreviewProblem(wxWindow* parent) {
    VMessagePrompt prompt;
    prompt.text = VTranslate("There was a problem previewing.\nPerhaps your current printer is not set correctly?");
    prompt.caption = VTranslate("Preview");
    prompt.parent = parent;
    VShowMessage(prompt);
}

}  // namespace

// A report panel prints itself with its own settings; only record and calendar pages go through
// VPrintout and the shared print data below. A view with neither prints nothing and says nothing.
void VView::Print() {
    // A hidden pane has not followed the selection: the selected record is printed.
    if (GetViewKind() == VVIEW_TABLE)
        ShowSelectionInPreview();
    if (VPanelPreview* report = ReportPanelOf(*this)) {
        report->Print();
        return;
    }
    if (!PrintsPages(*this))
        return;
    const VViewKind kind = GetViewKind();
    VPrintout printout(this);
    wxPrintDialogData data = StartingDialogData(kind);
    const VPrintResult result = VGetPrinting().Print(this, printout, data);
    // Any other result leaves the shared data and the starting orientation as they were.
    if (result != VPrintResult::Printed) {
        VReportPrintResult(result, this);
        return;
    }
    VSharedPrintData() = data.GetPrintData();
    // Kept for this kind alone: StartingDialogData overwrites the orientation in the shared data
    // each time, so a calendar printed in landscape does not turn the next record.
    StartingOrientation(kind) = data.GetPrintData().GetOrientation();
}

// A table view opens no preview itself: it sends its document a command for the selected record.
// Record and calendar views build a preview window from their own pages.
void VView::PrintPreview() {
    if (GetViewKind() == VVIEW_TABLE && tablePreview_) {
        VDocument* document = GetDocument();
        auto command = std::make_unique<KCommand>();
        InitCommand(*command);
        if (!document || command->m_record_id <= 0)
            return;
        command->m_id = kListActivate;
        // The report chosen in the pane goes along with the record.
        command->m_extra_id = tablePreview_->GetReportIndex();
        // On true the pointer is given up without deleting the command; on false the unique_ptr
        // still deletes it.
        if (document->ProcessCommand(command.get()))
            command.release();
        return;
    }
    if (!PrintsPages(*this))
        return;
    wxPrintDialogData data = StartingDialogData(GetViewKind());
    // wxPrintPreview owns both printouts: the first draws the pages on screen, the second prints
    // from the preview window, so they must be two objects.
    auto preview = std::make_unique<wxPrintPreview>(new VPrintout(this), new VPrintout(this), &data);
    if (!preview->IsOk()) {
        ShowPreviewProblem(this);
        return;
    }
    VSharedPrintData() = data.GetPrintData();
    if (!VGetPrinting().ShowPreview(this, std::move(preview), VTranslate("Preview")))
        ShowPreviewProblem(this);
}

// Writes the list into a temporary HTML file, prints that file and discards it. True only when the
// result was Printed; a failure to create or write the file is reported here.
bool VView::PrintList() {
    if (GetViewKind() != VVIEW_TABLE || !tablePanel_ || !tablePanel_->GetColumns())
        return false;
    wxString path;
    wxString reason;
    if (!VTempFiles::CreateExclusive(KOpts::GetReportsFolder(), "zyxtmpx_", wxString(), path, reason)) {
        VLibError(VTranslate("The list could not be printed."), reason);
        return false;
    }
    bool printed = false;
    // The rows on screen, in their order: the list control's filtered, sorted list.
    KData shown(db_, tablePanel_->GetList() ? tablePanel_->GetList()->GetWorkingListId() : 0);
    // Without a list control, or with no valid working list in it, the view's own list is printed.
    if (!shown.IsValid())
        shown = list_;
    if (VWriteListAsHtml(path, shown, *tablePanel_->GetColumns(), GetTitleCaption(),
                         VListPageCharacters(VSharedPrintableWidth()))) {
        const VPrintResult result = VGetPrinting().PrintHtmlFile(this, path);
        VReportPrintResult(result, this);
        printed = result == VPrintResult::Printed;
    } else {
        VLibError(VTranslate("The list could not be printed."), path);
    }
    // Reached on success and failure alike, so no path past the creation leaves the file behind.
    VTempFiles::Discard(path);
    return printed;
}

void VView::PageSetup(wxWindow* parent) {
    wxPageSetupDialogData data = VSharedPageSetup();
    data.SetPrintData(VSharedPrintData());
    // Leaving without a result changes neither shared object.
    if (!VGetPrinting().PageSetup(parent, data))
        return;
    VSharedPrintData() = data.GetPrintData();
    // The page setup carries print data of its own, which the next call replaces with the shared
    // print data; both are stored so that they agree.
    VSharedPageSetup() = data;
    // Every kind of page starts in the orientation chosen here from now on.
    for (VViewKind kind : {VVIEW_CALENDAR, VVIEW_RECORD})
        StartingOrientation(kind) = data.GetPrintData().GetOrientation();
}
