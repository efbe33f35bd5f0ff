/*
 * Shows a record as a report, or a short message page, through files that a web view loads.
 * ShowRecord settles record, report and template, RenderPreview expands the template into a new
 * file, and Navigate notes that file in shownFile_ and loads it if the web view exists; otherwise
 * MakeWebView loads it later. The web view's events set the load flags, which decide whether Print
 * may use the web view or must take the file. tempFile_ holds the last report and messageFile_ the
 * last message page, so Print and SaveAs work on the last report even after a message was shown.
 */
#include "VLib/gui/views/VPanelPreview.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include <wx/choice.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/webview.h>
#include <wx/wfstream.h>

#include "VLib/VLib.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VClock.h"
#include "VLib/core/services/VDebugLog.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/store/VFileNames.h"
#include "VLib/core/store/VSafeFiles.h"
#include "VLib/core/xml/KStream.h"
#include "VLib/gui/controls/VStaticText.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/print/VPrinting.h"
#include "VLib/gui/print/VReportPrinting.h"
#include "VLib/gui/print/VRunUntil.h"
#include "VLib/gui/views/VFileDrop.h"
#include "VLib/gui/views/VNewWebView.h"
#include "VLib/gui/views/VView.h"

wxIMPLEMENT_DYNAMIC_CLASS(VPanelPreview, VPanel);

namespace {

constexpr int kMinClient = 30;
// A client side of 30 to 39 pixels is laid out as 40, so the children then reach past the edge;
// below 30 the last layout stays.
constexpr int kMinLayout = 40;
constexpr int kMinWebHeight = 20;
constexpr int kChoiceWidth = 160;
// Draws before a temporary file name is given up as taken.
constexpr int kNameAttempts = 100;
// A report loads in a moment; past this, Print takes the file itself.
constexpr int kReportLoadSeconds = 15;

const wxString kTempPrefix = "zyxtmp_";
const wxString kStyleSheet = "style.css";

// The members passed here are empty until their first page is made, so an empty path simply means
// that there is nothing to remove.
void RemoveIfExists(const wxString& path) {
    if (!path.empty() && wxFileExists(path))
        wxRemoveFile(path);
}

wxString FileUrl(const wxString& path) {
    wxString escaped;
    VPanelPreview::EscapePath(path, escaped);
    return "file://" + escaped;
}

// The folder chosen last in a save chooser, for the whole run.
wxString& RememberedSaveFolder() {
    // The data folder is asked for at the first call, not at program start. The reference returned
    // lets SaveAs assign the folder for the next time.
    static wxString folder = KOpts::GetDataFolder();
    return folder;
}

}  // namespace

VPanelPreview::VPanelPreview(VView* view, wxWindow* parent, const wxString& workFolder, bool withTitle)
    : VPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel"), view_(view), workFolder_(workFolder) {
    if (withTitle)
        title_ = new VTitle(this, wxID_ANY, wxString(), 0, true, VTitle::kViewMargin, VTitle::kViewIconSize);
    // File names are appended to the folder as they are, so "/w" must become "/w/" or the page
    // would land beside the folder as "/wzyxtmp_...".
    if (!workFolder_.EndsWith("/") && !workFolder_.EndsWith("\\"))
        workFolder_ += "/";
    Bind(wxEVT_MENU, &VPanelPreview::OnCommand, this);
    Bind(wxEVT_UPDATE_UI, &VPanelPreview::OnUpdateUI, this);
}

VPanelPreview::~VPanelPreview() {
    // The toolkit destroys the web view after this part of the panel: nothing
    // it reports from now on may reach the panel's handlers.
    if (webView_) {
        webView_->Unbind(wxEVT_WEBVIEW_NAVIGATING, &VPanelPreview::OnNavigating, this);
        webView_->Unbind(wxEVT_WEBVIEW_NAVIGATED, &VPanelPreview::OnNavigated, this);
        webView_->Unbind(wxEVT_WEBVIEW_LOADED, &VPanelPreview::OnLoaded, this);
        webView_->Unbind(wxEVT_WEBVIEW_ERROR, &VPanelPreview::OnLoadFailed, this);
    }
    // Each earlier page was removed when its successor was ready, so these two are the last ones.
    // The copied style sheet stays in the work folder.
    RemoveIfExists(tempFile_);
    RemoveIfExists(messageFile_);
}

// --- the web view ------------------------------------------------------------------

void VPanelPreview::OnDraw(wxDC& dc) {
    VPanel::OnDraw(dc);
    // The flag is set before the queued call runs, so that further drawings meanwhile do not queue
    // a second one.
    if (webViewAsked_)
        return;
    webViewAsked_ = true;
    // After the drawing: the rest of the window draws in the same pass.
    CallAfter(&VPanelPreview::MakeWebView);
}

wxWebView* VPanelPreview::GetWebView() {
    MakeWebView();
    return webView_;
}

void VPanelPreview::MakeWebView() {
    // GetWebView can come here before the first drawing; with the flag set, that drawing queues
    // nothing.
    webViewAsked_ = true;
    // Once the note stands in for a web view, no further attempt is made. The queued call may also
    // arrive when the panel is already on its way out, and must not add a child then.
    if (webView_ || noWebView_ || IsBeingDeleted())
        return;
    webView_ = VNewWebView(this, kWebViewId, wxString(), GetClientSize());
    if (webView_) {
        VLeaveDropsToParent(*webView_);
        // The panel shows the selected record's report and nothing else: no
        // back, forward or reload of the web view's own.
        webView_->EnableContextMenu(false);
        webView_->EnableHistory(false);
        webView_->Bind(wxEVT_WEBVIEW_NAVIGATING, &VPanelPreview::OnNavigating, this);
        webView_->Bind(wxEVT_WEBVIEW_NAVIGATED, &VPanelPreview::OnNavigated, this);
        webView_->Bind(wxEVT_WEBVIEW_LOADED, &VPanelPreview::OnLoaded, this);
        webView_->Bind(wxEVT_WEBVIEW_ERROR, &VPanelPreview::OnLoadFailed, this);
    } else {
        noWebView_ =
            new VStaticText(this, kWebViewId, VTranslate("Reports cannot be shown: this system has no web view."));
    }
    // The new child has missed the panel's earlier size events, so the layout is run by hand to
    // give it its place under the title.
    wxSizeEvent size(GetSize());
    OnSize(size);
    // While there was no web view, Navigate only noted the path. Calling it again starts the load
    // and clears the load flags for it.
    if (webView_ && !shownFile_.empty())
        Navigate(shownFile_);
}

// --- layout and title buttons -----------------------------------------------------

void VPanelPreview::OnSize(wxSizeEvent& event) {
    const wxSize client = GetClientSize();
    if (client.x < kMinClient || client.y < kMinClient)
        return;
    const int width = std::max(client.x, kMinLayout);
    const int height = std::max(client.y, kMinLayout);
    int top = 0;
    if (title_) {
        top = title_->GetBestSize().y;
        title_->SetSize(0, 0, width, top);
        title_->Refresh();
    }
    // With a client of 300 by 200 and a title 28 high, the content starts at 28 and is 172 high.
    // With a height of 40 and a title of 30 only 10 would be left, so it gets 20.
    if (wxWindow* content = webView_ ? static_cast<wxWindow*>(webView_) : noWebView_)
        content->SetSize(0, top, width, std::max(height - top, kMinWebHeight));
    Refresh();
    event.Skip(false);
}

void VPanelPreview::CreateTitleButtons(int printResId, int saveResId, int closeResId, int defaultReportId,
                                       const wxString& choiceLabel) {
    // This id is the caller's choice, unlike the fixed ones, so OnCommand needs it to know the
    // button. While it is 0, no command is taken for it.
    defaultReportId_ = defaultReportId;
    buttons_.m_orient = wxHORIZONTAL;
    buttons_.AddItem(defaultReportId, wxString(), defaultReportId, VGI_BUTTON | VGI_NO_LABEL);
    buttons_.AddItem(kReportChoiceId, choiceLabel, 0, VGI_CHOICE, kChoiceWidth);
    buttons_.AddItem(kPrintId, VResourceText(printResId, K_RES_SHORT_NAME), printResId, VGI_BUTTON);
    buttons_.AddItem(kSaveId, VResourceText(saveResId, K_RES_SHORT_NAME), saveResId, VGI_BUTTON);
    buttons_.AddItem(kCloseId, wxString(), closeResId, VGI_BUTTON | VGI_NO_LABEL);
    RefreshTitleButtons();
}

void VPanelPreview::RefreshTitleButtons() {
    if (!title_)
        return;
    title_->SetButtonGroup(&buttons_, false);
    // OnSize asks the title for its best height again, so the content starts below whatever height
    // the new buttons give it.
    wxSizeEvent size(GetSize());
    OnSize(size);
}

// The result is null without a title bar and also while the title has no such control, so callers
// test it before use.
wxChoice* VPanelPreview::GetReportChoice() const {
    return title_ ? dynamic_cast<wxChoice*>(title_->FindControl(kReportChoiceId)) : nullptr;
}

// --- what is shown ----------------------------------------------------------------

void VPanelPreview::ShowRecord(KData* record, int reportIndex) {
    // recordId_ is 0 once the page for an empty selection was asked for, which makes repeated
    // calls return at once. It is -1 at the start and after ForgetRecord, so that the page is made
    // then.
    if (!record || !record->IsValid()) {
        if (recordId_ == 0)
            return;
        recordId_ = 0;
        db_ = nullptr;
        schemaName_.clear();
        if (title_)
            title_->SetCaption(wxString());
        ShowText(wxString::Format("<html><body><center><h3>%s</h3></center></body></html>",
                                  VTranslate("No items are currently selected")));
        return;
    }
    // Ids are compared together with their database, since two databases can use the same number.
    // For the record already shown reportIndex is not looked at; ForgetRecord has to come first.
    if (record->GetId() == recordId_ && record->GetDb() == db_)
        return;
    wxString title;
    record->GetTitle(title);
    if (title_)
        title_->SetCaption(title);
    if (record->IsList()) {
        // Sub-folders are no recipes: they are counted apart.
        int folders = 0;
        for (const int id : record->GetItemIds())
            folders += KData(record->GetDb(), id).IsList() ? 1 : 0;
        // A folder of 12 items, 2 of them lists, counts as 10 recipes and 2 folders. Only the
        // direct items are looked at, not what the sub-folders hold.
        const int recipes = record->GetItemCount() - folders;
        KStream escaper;
        // The name goes into a page of markup, where a "<" or "&" of its own would be read as part
        // of the HTML.
        const wxString name = escaper.EscapeText(record->TGetName());
        wxString page;
        if (folders == 0)
            page = wxString::Format(VTranslate("<h2>%s</h2><h3>Folder contains %d recipes</h3>"), name, recipes);
        else if (folders == 1)
            page = wxString::Format(VTranslate("<h2>%s</h2><h3>Folder contains %d recipes and 1 folder</h3>"), name,
                                    recipes);
        else
            page = wxString::Format(VTranslate("<h2>%s</h2><h3>Folder contains %d recipes and %d folders</h3>"), name,
                                    recipes, folders);
        recordId_ = record->GetId();
        db_ = record->GetDb();
        ShowText(wxString::Format("<html><body><h3>%s</h3></body></html>", page));
        return;
    }
    schemaName_ = record->GetSchema()->GetName();
    // Shared recipes are shown with the recipe reports.
    if (schemaName_ == "Cloud")
        schemaName_ = "Recipe";
    wxArrayString names;
    KOpts* store = VLib::GetOptionsStore();
    if (store)
        store->GetReportNames(schemaName_, names);
    // An index passed in wins, then the one already held, and only while none is held (it starts
    // at -1) the store's current report, or 0 without a store.
    if (reportIndex >= 0)
        reportIndex_ = reportIndex;
    else if (reportIndex_ < 0)
        reportIndex_ = store ? store->GetCurrentReport(schemaName_) : 0;
    if (wxChoice* choice = GetReportChoice()) {
        choice->Set(names);
        // An index past the end, such as 3 with three names, leaves the choice without a selection
        // instead of naming an entry that does not exist.
        choice->SetSelection(reportIndex_ < static_cast<int>(names.size()) ? reportIndex_ : wxNOT_FOUND);
    }
    ChooseReportFile();
    // RenderPreview takes the record from these two members, not from a parameter, so they must be
    // set before it is called.
    recordId_ = record->GetId();
    db_ = record->GetDb();
    RenderPreview();
}

void VPanelPreview::ChooseReportFile() {
    KOpts* store = VLib::GetOptionsStore();
    reportFile_ = store ? store->GetReportFile(schemaName_, reportIndex_, reportType_) : wxString("File Not Found");
    wxString found;
    // A file found in the report source's folders takes the place of the store's; otherwise the
    // store's name is kept as it is.
    if (reportSource_ && VFindFile(*reportSource_, reportFile_, found))
        reportFile_ = found;
}

void VPanelPreview::CopyStyleSheet() {
    wxString found;
    if (!reportSource_ || !VFindFile(*reportSource_, kStyleSheet, found))
        return;
    const wxString copy = workFolder_ + kStyleSheet;
    const wxDateTime original = wxFileName(found).GetModificationTime();
    // The times are tested for equality, not for age: a copy that is newer than the original is
    // replaced as well.
    if (wxFileExists(copy) && wxFileName(copy).GetModificationTime() == original)
        return;
    // Same time as the original, so that an unchanged sheet is not copied again.
    if (wxCopyFile(found, copy, true))
        wxFileName(copy).SetTimes(nullptr, &original, nullptr);
}

void VPanelPreview::RenderPreview() {
    if (recordId_ <= 0 || !db_)
        return;
    CopyStyleSheet();
    KStream in;
    // The template is opened before the temporary file is made, so a missing template leaves no
    // empty file behind.
    if (!in.Open(reportFile_, KS_READ, reportType_)) {
        ShowText(wxString::Format("<html><body><h3>%s</h3></body></html>",
                                  VTranslate("Can't open report template to preview this item")));
        return;
    }
    const KData record(db_, recordId_);
    if (!record.IsValid()) {
        VASSERT(false);
        return;
    }
    const wxString extension = wxFileName(reportFile_).GetExt();
    wxFile file;
    wxString path;
    // The page takes over the template's extension: "a.htm" gives ".htm", and a template without
    // one gives a name without one.
    if (!CreateTempFile(workFolder_, kTempPrefix, extension.empty() ? wxString() : "." + extension, file, path)) {
        ShowText(
            VTranslate("<html><body><center><h3>Can't open temporary file to preview this item!</h3></center>"
                       "</body></html>"));
        return;
    }
    bool written = false;
    {
        // The block ends both streams before the file is closed below, so nothing buffered is left
        // to write to a closed file.
        wxFileOutputStream fileStream(file);
        wxBufferedOutputStream buffered(fileStream);
        KStream out;
        out.OpenOutput(buffered, reportType_);
        if (reportType_ == KS_TEXT)
            out.SetUtf8Output(true);
        written = record.ExpandTemplate(in, out, true);
        // Close stands first in the condition so that it runs even when the expansion failed; the
        // other order would skip it.
        written = out.Close() && written;
    }
    written = file.Close() && written;
    if (!written) {
        // A report that could not be written whole is no report.
        wxRemoveFile(path);
        return;
    }
    // The old report goes only now that the new one is complete. On each failure above, tempFile_
    // still names the earlier report.
    RemoveIfExists(tempFile_);
    tempFile_ = path;
    Navigate(path);
}

bool VPanelPreview::ShowText(const wxString& html) {
    wxFile file;
    wxString path;
    if (!CreateTempFile(workFolder_, kTempPrefix, ".htm", file, path))
        return false;
    bool written = false;
    {
        wxFileOutputStream fileStream(file);
        wxBufferedOutputStream buffered(fileStream);
        KStream out;
        out.OpenOutput(buffered, KS_HTML);
        out.WriteRaw(html);
        written = out.Close();
    }
    written = file.Close() && written;
    if (!written) {
        wxRemoveFile(path);
        return false;
    }
    // Only the previous message page is removed. tempFile_ is left alone, which keeps the last
    // report there for Print and SaveAs.
    RemoveIfExists(messageFile_);
    messageFile_ = path;
    Navigate(path);
    return true;
}

bool VPanelPreview::CreateTempFile(const wxString& folder, const wxString& prefix, const wxString& extension,
                                   wxFile& file, wxString& path) {
    // A name that is taken is an expected outcome here, so the toolkit's error messages are held
    // back until the function returns.
    wxLogNull quiet;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        // Folder "/w/", prefix "zyxtmp_", number 42 and extension ".htm" give "/w/zyxtmp_42.htm";
        // the folder must bring its own separator.
        const wxString candidate = wxString::Format("%s%s%u%s", folder, prefix, VClock::Random(), extension);
        // O_EXCL: an existing file or link of that name is never opened.
        if (file.Create(candidate, false, wxS_IRUSR | wxS_IWUSR)) {
            path = candidate;
            return true;
        }
        // Only a taken name is worth another draw; a missing or read-only folder would fail each
        // time, so that ends the search at once. Links are not followed, so one that points
        // nowhere counts as taken too.
        if (wxFileName::Exists(candidate, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW))
            continue;
        return false;
    }
    return false;
}

void VPanelPreview::Navigate(const wxString& path) {
    const wxString url = FileUrl(path);
    VDebugLog("Navigate to file: %s", url);
    // Path and flags are set before the load is asked, because the events it causes are judged by
    // shownFile_ and write to these flags.
    shownFile_ = path;
    shownLoadEnded_ = false;
    shownLoadFailed_ = false;
    if (webView_)
        webView_->LoadURL(url);
}

bool VPanelPreview::IsShownFileUrl(const wxString& url) const {
    if (shownFile_.empty())
        return false;
    // A jump to an anchor of the report stays on it.
    const wxString page = url.BeforeFirst('#');
    return page == FileUrl(shownFile_) ||
           (page.StartsWith("file:") && wxFileSystem::URLToFileName(page).GetFullPath() == shownFile_);
}

void VPanelPreview::OnNavigating(wxWebViewEvent& event) {
    if (IsShownFileUrl(event.GetURL())) {
        event.Skip();
        return;
    }
    VDebugLog("Navigation refused: %s", event.GetURL());
    event.Veto();
}

void VPanelPreview::OnNavigated(wxWebViewEvent& event) {
    event.Skip();
    // The engine keeps a history that cannot be turned off, and a page it
    // keeps in memory comes back without asking: the report is shown again.
    if (!shownFile_.empty() && !IsShownFileUrl(event.GetURL())) {
        VDebugLog("Page left the report, shown again: %s", event.GetURL());
        // The web view now holds another page, so Print must not take it for the loaded report.
        shownLoadEnded_ = false;
        // Not from inside the engine's own report of the load.
        CallAfter([this] {
            // By the time this runs a new page may have been chosen or the report may be back, so
            // the address is tested again before loading.
            if (webView_ && !shownFile_.empty() && !IsShownFileUrl(webView_->GetCurrentURL())) {
                shownLoadEnded_ = false;
                shownLoadFailed_ = false;
                webView_->LoadURL(FileUrl(shownFile_));
            }
        });
    }
}

void VPanelPreview::OnLoaded(wxWebViewEvent& event) {
    event.Skip();
    // A load asked before the shown file's ends with another address.
    if (!IsShownFileUrl(event.GetURL()))
        return;
    shownLoadEnded_ = true;
    shownLoadFailed_ = false;
}

void VPanelPreview::OnLoadFailed(wxWebViewEvent& event) {
    event.Skip();
    if (!IsShownFileUrl(event.GetURL()))
        return;
    // A failed load has ended too: this stops the wait in WaitForReportLoad, while the failure
    // flag makes Print pass over the web view.
    shownLoadEnded_ = true;
    shownLoadFailed_ = true;
}

void VPanelPreview::EscapePath(const wxString& in, wxString& out) {
    // The output is emptied before the input is read, so the two must not be the same string.
    out.clear();
    for (const wxUniChar c : in) {
        switch (c.GetValue()) {
        case ' ':
            out += "%20";
            break;
        case '#':
            out += "%23";
            break;
        // Each input character is looked at once, so the "%" signs added here are not escaped
        // again: "50% a" becomes "50%25%20a".
        case '%':
            out += "%25";
            break;
        case '\'':
            out += "%27";
            break;
        case '(':
            out += "%28";
            break;
        case ')':
            out += "%29";
            break;
        case '?':
            out += "%3F";
            break;
        case '@':
            out += "%40";
            break;
        case '^':
            out += "%5E";
            break;
        case '{':
            out += "%7B";
            break;
        case '}':
            out += "%7D";
            break;
        default:
            // Everything else passes unchanged, "/" included, so the folders of the path stay
            // apart.
            out += c;
            break;
        }
    }
}

// --- commands ---------------------------------------------------------------------

void VPanelPreview::OnCommand(wxCommandEvent& event) {
    const int id = event.GetId();
    if (id == defaultReportId_ && defaultReportId_ != 0) {
        OnSetDefaultReport(event);
    } else if (id == kPrintId || id == kSaveId) {
        // A selection the pane has not followed yet is the one meant.
        if (view_)
            view_->ShowSelectionInPreview();
        if (id == kPrintId)
            Print();
        else
            SaveAs();
    } else if (id == kCloseId && view_) {
        view_->ShowPreviewPane(false);
    } else {
        // Everything else travels on to the view.
        event.Skip();
    }
}

void VPanelPreview::OnUpdateUI(wxUpdateUIEvent& event) {
    const int id = event.GetId();
    if (id != kPrintPreviewId && id != kPrintId && id != kReportChoiceId && id != kSaveId) {
        event.Skip();
        return;
    }
    if (recordId_ <= 0 || !db_) {
        // Without a current record the commands stay available as long as the last report's file
        // is still on disk.
        event.Enable(!tempFile_.empty() && wxFileExists(tempFile_));
        return;
    }
    const KData record(db_, recordId_);
    // A folder has only a summary page and no report, so there is nothing of it to print or save.
    event.Enable(record.IsValid() && !record.IsList());
}

void VPanelPreview::OnReportChoice(wxCommandEvent& event) {
    // Noted before the test below, so that GetReport follows the event even when the title has no
    // choice.
    m_report = event.GetString();
    wxChoice* choice = GetReportChoice();
    if (!choice)
        return;
    reportIndex_ = choice->GetSelection();
    // The file and its type depend on the new index, so they are looked up before the same record
    // is rendered again.
    ChooseReportFile();
    RenderPreview();
}

void VPanelPreview::OnSetDefaultReport(wxCommandEvent&) {
    wxChoice* choice = GetReportChoice();
    if (schemaName_.empty() || !choice)
        return;
    const int selection = choice->GetSelection();
    // The choice answers -1 when nothing is selected, as after an index past the names in
    // ShowRecord.
    if (selection < 0)
        return;
    VMessagePrompt question;
    question.text = wxString::Format(VTranslate("Do you want to set the default report for '%s' reports to be '%s'?"),
                                     schemaName_, choice->GetString(static_cast<unsigned>(selection)));
    question.caption = VTranslate("Set Default Report");
    question.buttons = wxOK | wxCANCEL;
    question.parent = this;
    if (VShowMessage(question) != wxOK)
        return;
    // Only the stored default changes; the index held by the panel and the page on screen stay as
    // they are.
    if (KOpts* store = VLib::GetOptionsStore())
        store->SetCurrentReport(schemaName_, selection);
}

bool VPanelPreview::WebViewShowsTempFile() const {
    // The files are compared because a message page may have taken the report's place, and the
    // address is asked again because the flags alone do not tell what the web view holds now.
    return webView_ && webView_->IsShownOnScreen() && !tempFile_.empty() && shownFile_ == tempFile_ &&
           shownLoadEnded_ && !shownLoadFailed_ && IsShownFileUrl(webView_->GetCurrentURL());
}

void VPanelPreview::WaitForReportLoad() {
    // There is nothing to wait for when the report is not the page being loaded, or when its load
    // has ended, well or badly.
    if (!webView_ || !webView_->IsShownOnScreen() || tempFile_.empty() || shownFile_ != tempFile_ || shownLoadEnded_)
        return;
    // A click meanwhile must not change what is about to print.
    wxBusyCursor busy;
    // Both objects end with this function, so a dialog that Print opens afterwards takes input
    // again.
    wxWindowDisabler noInput;
    if (!VRunUntil(shownLoadEnded_, kReportLoadSeconds))
        VDebugLog("The report did not load in time, printed from its file: %s", tempFile_);
}

void VPanelPreview::Print() {
    if (tempFile_.empty())
        return;
    // The wait comes first because WebViewShowsTempFile reads the flags that the load sets while
    // it runs.
    WaitForReportLoad();
    if (VChooseReportPrinter(reportType_, WebViewShowsTempFile()) == VReportPrinter::WebView)
        VReportPrintResult(VGetPrinting().PrintWebView(this, *webView_), this);
    else
        VPrintReportFile(tempFile_, reportType_, this);
}

void VPanelPreview::SaveAs() {
    if (tempFile_.empty())
        return;
    const bool html = reportType_ == KS_HTML;
    VFilePrompt prompt;
    prompt.title = VTranslate("Save");
    prompt.folder = RememberedSaveFolder();
    prompt.name =
        VFileNameFromTitle(title_ ? title_->GetCaption() : wxString(), "savefile") + (html ? ".html" : ".txt");
    prompt.types = html ? "HTML (*.html)|*.html" : "Text (*.txt)|*.txt";
    prompt.save = true;
    prompt.confirmOverwrite = true;
    prompt.parent = this;
    if (!VChooseFile(prompt))
        return;
    // "/home/u/a.html" leaves "/home/u/" for the next save. It is kept as soon as a file is
    // chosen, whether or not the writing succeeds.
    RememberedSaveFolder() = wxFileName(prompt.path).GetPath(wxPATH_GET_SEPARATOR);
    // The shown file is the program's own (0600); the saved one is the
    // user's: it takes the permissions a file they make gets, or keeps those
    // of the file it replaces.
    std::ifstream shown(tempFile_.fn_str(), std::ios::binary);
    // The report is read as bytes and written back unchanged, with no conversion of its encoding
    // or line ends.
    const std::string bytes((std::istreambuf_iterator<char>(shown)), std::istreambuf_iterator<char>());
    int mode = VSafeFiles::kDefaultMode;
    // The tests run in this order and stop at the first failure: after a read error the chosen
    // file is not touched, and it is written only if it may be replaced.
    if (shown.bad() || !VSafeFiles::Replaceable(prompt.path, mode) ||
        !VSafeFiles::WriteWholeFile(prompt.path, bytes, mode))
        VLibError(wxString::Format(VTranslate("The report could not be saved as \"%s\"."), prompt.path),
                  shown.bad() ? wxSysErrorMsgStr() : VSafeFiles::LastFailure().Text());
}
