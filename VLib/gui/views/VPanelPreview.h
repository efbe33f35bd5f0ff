#pragma once

#include <wx/arrstr.h>

#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VPanel.h"

class KDb;
class VTitle;
class VView;
class wxChoice;
class wxFile;
class wxWebView;
class wxWebViewEvent;

// One record shown as a report: the report template chosen for the record's
// table is expanded into a temporary file of the work folder, which an
// embedded web view shows. The web view, whose engine takes a while to
// start, is made once the panel was first drawn (or when asked for), so that
// the window it is in shows first; it then loads the page shown meanwhile. A folder shows its name and item count, and
// no record the page saying that nothing is selected. With a title bar the panel offers the table's reports in a
// choice, saving the shown report and making it the table's default. Lays its children out itself (OnSize).
class VPanelPreview : public VPanel {
public:
    // Fixed ids of the web view and of the title's controls.
    static constexpr int kWebViewId = 3999;
    static constexpr int kPrintPreviewId = 3561;
    static constexpr int kPrintId = 3562;
    static constexpr int kReportChoiceId = 3564;
    static constexpr int kSaveId = 3567;
    static constexpr int kCloseId = 5001;

    // For creation by class name: no window.
    VPanelPreview() = default;
    // `view` owns the panel (none for the document's printing panel); the
    // temporary files go into `workFolder`.
    VPanelPreview(VView* view, wxWindow* parent, const wxString& workFolder, bool withTitle);
    // The last rendered report and message page are removed.
    ~VPanelPreview() override;

    // Shows a record with a report (negative: the one chosen before, else
    // the table's current report), a folder's summary, or with none the
    // page saying that nothing is selected. The record shown already is not
    // rendered again.
    void ShowRecord(KData* record, int reportIndex);
    // The record shown may have changed: the next ShowRecord renders even
    // the same record again. What is on screen stays until then.
    void ForgetRecord() { recordId_ = -1; }
    // Expands the current report for the current record into a new
    // temporary file and shows it; the previous one is removed.
    virtual void RenderPreview();
    // Writes the HTML text to a new page of the work folder and shows it;
    // false when the file cannot be made.
    bool ShowText(const wxString& html);
    // Shows a file in the web view.
    void Navigate(const wxString& path);
    // A file path made fit for a file URL: blanks, "%" and the characters
    // that a URL reads as its own become %-escapes.
    static void EscapePath(const wxString& in, wxString& out);
    // A new file "<prefix><number><extension>" in the folder, created
    // exclusively (never over an existing file or through a link; a number
    // taken is drawn again). False with nothing made when that fails.
    static bool CreateTempFile(const wxString& folder, const wxString& prefix, const wxString& extension, wxFile& file,
                               wxString& path);

    // The title's buttons: default report (its id and resource), the
    // report choice labelled `choiceLabel`, print, save and close.
    void CreateTitleButtons(int printResId, int saveResId, int closeResId, int defaultReportId,
                            const wxString& choiceLabel);
    // Hands the button group to the title bar again.
    void RefreshTitleButtons();
    // The title bar's report choice changed: that report is shown.
    virtual void OnReportChoice(wxCommandEvent& event);
    // Offers to make the chosen report the default of the shown table.
    void OnSetDefaultReport(wxCommandEvent& event);
    // Prints the last rendered report: through the web view only while it
    // is shown and has reported that file loaded (a load under way is waited
    // for a while), else the file itself (a text report through the print
    // command). Nothing without a rendered report.
    void Print();
    // Saves the last rendered report to a file the user picks.
    void SaveAs();

    // Folders searched in order for templates and "style.css"; not owned.
    void SetReportSource(const wxArrayString* source) { reportSource_ = source; }
    const wxArrayString* GetReportSource() const { return reportSource_; }

    // The name of the report last chosen in a report choice.
    const wxString& GetReport() const { return m_report; }
    wxChoice* GetReportChoice() const;
    VTitle* GetTitle() const { return title_; }
    // The web view, made now when it is not yet; null when the system has none.
    wxWebView* GetWebView();
    bool HasWebView() const { return webView_ != nullptr; }
    VView* GetView() const { return view_; }
    int GetRecordId() const { return recordId_; }
    KDb* GetDb() const { return db_; }
    const wxString& GetSchemaName() const { return schemaName_; }
    const wxString& GetReportFile() const { return reportFile_; }
    int GetReportIndex() const { return reportIndex_; }
    // The last rendered report; empty when none.
    const wxString& GetTempFile() const { return tempFile_; }
    // The file the web view was last told to show.
    const wxString& GetShownFile() const { return shownFile_; }

    void OnSize(wxSizeEvent& event) override;
    // The first drawing asks for the web view, made right after.
    void OnDraw(wxDC& dc) override;

protected:
    wxString m_report;

private:
    // Makes the web view, or the note that there is none, and has it load
    // the page shown so far.
    void MakeWebView();
    // The report file and type of the schema's report at the index, found
    // in the report source when it holds it.
    void ChooseReportFile();
    // Copies the source's "style.css" into the work folder when that copy
    // is missing or older.
    void CopyStyleSheet();
    // The web view is on screen and has reported the rendered report loaded.
    bool WebViewShowsTempFile() const;
    // While the shown web view is still loading the rendered report, waits
    // for it (bounded), the windows drawn but taking no input.
    void WaitForReportLoad();
    // The URL names the file the panel chose last (an anchor in it included).
    bool IsShownFileUrl(const wxString& url) const;
    // Only the page the panel chose loads: a link followed or a page of the
    // web view's history is refused, and one that loaded anyway is replaced.
    void OnNavigating(wxWebViewEvent& event);
    void OnNavigated(wxWebViewEvent& event);
    void OnLoaded(wxWebViewEvent& event);
    void OnLoadFailed(wxWebViewEvent& event);
    void OnCommand(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);

    VTitle* title_ = nullptr;
    VGroup buttons_;
    wxWebView* webView_ = nullptr;
    VView* view_ = nullptr;
    int recordId_ = -1;
    KDb* db_ = nullptr;
    wxString workFolder_;
    wxString schemaName_;
    wxString reportFile_;
    int reportType_ = 1;
    wxString tempFile_;
    wxString shownFile_;
    // The web view's report of its load of the shown file: the address it
    // answers changes as soon as a load is asked, long before the page does.
    bool shownLoadEnded_ = false;
    bool shownLoadFailed_ = false;
    // The last message page; replaced by the next.
    wxString messageFile_;
    const wxArrayString* reportSource_ = nullptr;
    int reportIndex_ = -1;
    int defaultReportId_ = 0;
    wxWindow* noWebView_ = nullptr;
    bool webViewAsked_ = false;

    wxDECLARE_DYNAMIC_CLASS(VPanelPreview);
};
