/*
 * Adds, edits, deletes and picks template files for the report formats in the list that the dialog
 * record names in FO_REPORTS. Adding and editing share EditUntilFound and work on a record outside
 * that list, so a cancelled form only costs the scratch record.
 */
#include "Zymora2/document/commands/ZYReportFormatEdits.h"

#include <wx/filename.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/store/VPaths.h"
#include "Zymora2/document/commands/ZYRecordPicker.h"
#include "Zymora2/document/options/ZYOptionsTables.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kTextTemplateMissing = 8329;
constexpr int kTextBrowseTitle = 8606;
constexpr int kTextBrowseTypes = 8607;

wxString FormTitle() { return VResourceText(FORM_OPT_REPORT_FORMAT, K_RES_MENU_NAME); }

// The form, and once more when the template is not in the reports folder.
// True when the user accepted a format whose template exists.
bool EditUntilFound(wxWindow* parent, KData& report) {
    // The second round shows the same record, so what was entered is still there to correct; a
    // second missing template ends as a cancel, after its message.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!EditInPanel(parent, report, FORM_OPT_REPORT_FORMAT, FormTitle()))
            return false;
        if (ReportFileExists(report.GetText(FR_FILE)))
            return true;
        VShowMessage(GetResText(kTextTemplateMissing), wxOK, "Message");
    }
    return false;
}

KData ReportList(KData& dialog) { return KData(dialog.GetDb(), dialog.GetInt(FO_REPORTS)); }

}  // namespace

bool ReportFileExists(const wxString& name) {
    return !name.empty() && wxFileName::FileExists(VPaths::WithSeparator(VPaths::ReportsFolder()) + name);
}

int AddReportFormat(wxWindow* parent, KData& dialog) {
    KData list = ReportList(dialog);
    KDb* db = dialog.GetDb();
    KData report(db, db->NewRecord(TABLE_OPTIONS_REPORTS));
    if (!report.IsValid())
        return 0;
    // The list is tested first, so no form opens for a format that would have nowhere to go.
    if (!list.IsValid() || !EditUntilFound(parent, report)) {
        report.Delete();
        return 0;
    }
    list.AddItem(report.GetId());
    return report.GetId();
}

bool EditReportFormat(wxWindow* parent, KData& dialog, int reportId) {
    KData list = ReportList(dialog);
    if (!list.IsValid() || list.IndexOf(reportId) < 0)
        return false;
    KData report(dialog.GetDb(), reportId);
    KData copy(dialog.GetDb(), report.Duplicate());
    const bool accepted = EditUntilFound(parent, copy);
    // The contents are copied back instead of swapping records, so reportId and its place in the
    // list stay as they were.
    if (accepted)
        report.CopyFrom(copy);
    copy.Delete();
    return accepted;
}

bool DeleteReportFormat(KData& dialog, int reportId) {
    KData list = ReportList(dialog);
    // An invalid list and an unlisted id both give -1, which keeps RemoveItem from being called.
    const int index = list.IsValid() ? list.IndexOf(reportId) : -1;
    // The list owns its formats: the removed one is deleted with what it holds.
    return index >= 0 && list.RemoveItem(index);
}

bool BrowseReportFile(wxWindow* parent, KData& report) {
    VFilePrompt prompt;
    prompt.title = GetResText(kTextBrowseTitle);
    prompt.folder = VPaths::ReportsFolder();
    prompt.name = report.GetText(FR_FILE);
    prompt.types = GetResText(kTextBrowseTypes);
    prompt.parent = parent;
    if (!VChooseFile(prompt))
        return false;
    // Only the name is stored, so a path ending in reports/Brew.htm leaves Brew.htm, and
    // ReportFileExists puts the reports folder in front of it again.
    report.SetText(FR_FILE, wxFileName(prompt.path).GetFullName());
    return true;
}
