#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <vector>

#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/dynlib.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/webview.h>

#include "VLib/VLib.h"
#include "VLib/core/services/VClock.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/xml/KStream.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/views/VPanelPreview.h"
#include "VLib/gui/views/VView.h"
#include "support/AllTypesTable.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/EventPump.h"
#include "support/gui/RecordingPrinting.h"
#include "support/gui/ScreenPopups.h"
#include "support/gui/Screenshot.h"
#include "support/gui/UserInput.h"
#include "support/gui/WebEngineProcesses.h"
#include "support/gui/WebPageText.h"

namespace {

constexpr int kDefaultReport = 7873;
// A table whose field the templates name ("$name").
constexpr int kBeerTable = 9500;
constexpr int kBeerName = 9501;

// A file that can't be opened gives an empty string, so a Contains check on it fails as an
// ordinary test failure.
wxString FileText(const wxString& path) {
    wxString text;
    wxFFile file(path, "rb");
    if (file.IsOpened())
        file.ReadAll(&text, wxConvUTF8);
    return text;
}

// Reads the raw bytes, with no text conversion, for the tests that compare encodings or exact
// copies. A file that can't be opened gives an empty vector.
std::vector<unsigned char> FileBytes(const wxString& path) {
    std::vector<unsigned char> bytes;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return bytes;
    bytes.resize(static_cast<size_t>(file.Length()));
    file.Read(bytes.data(), bytes.size());
    return bytes;
}

void WriteFile(const wxString& path, const wxString& text) {
    // Mode "wb" empties an existing file, so a test can replace a template the fixture wrote. The
    // file is closed, and its text flushed, when the function returns.
    wxFFile file(path, "wb");
    file.Write(text, wxConvUTF8);
}

// The library with its options store, started before the test's table.
struct StartedLibrary {
    // Base classes are constructed in the order they are listed, so naming this one ahead of
    // alltypes::Fixture is what makes Init run first. Swapping the two in Previews would reverse
    // that.
    StartedLibrary() { VLib::Init("Zymora2"); }
};

// Report formats of the all-types table in a templates folder, a work folder
// for the rendered files and a shown frame to hold previews.
class Previews : public testing::Test, protected StartedLibrary, protected alltypes::Fixture {
protected:
    // Folders come first, then the templates in them, then the formats that name those templates.
    // Both paths end in a slash because file names are appended to them directly.
    Previews() {
        work = KOpts::GetDataFolder() + "work/";
        templates = KOpts::GetDataFolder() + "templates/";
        wxFileName::Mkdir(work, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(templates, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        WriteFile(templates + "first.htm", "<html><body><p>First $name</p></body></html>");
        WriteFile(templates + "second.htm", "<html><body><p>Second $name</p></body></html>");
        WriteFile(templates + "third.htm", "<html><body><p>Third $name</p></body></html>");
        WriteFile(templates + "plain.txt", "$name");
        KOpts& store = *VLib::GetOptionsStore();
        // The order of these calls sets the report indexes the tests pass to ShowRecord: for
        // "Beer", First is 0, Second 1, Third 2, Plain 3 and Missing 4. A format inserted in the
        // middle would shift the later ones.
        store.AddReportFormat("First", "Beer", K_REPORT_HTML, "first.htm", false);
        store.AddReportFormat("Second", "Beer", K_REPORT_HTML, "second.htm", false);
        store.AddReportFormat("Third", "Beer", K_REPORT_HTML, "third.htm", false);
        store.AddReportFormat("Plain", "Beer", K_REPORT_TEXT, "plain.txt", false);
        // No template of this name is written, so index 4 is a format that is listed but can't be
        // rendered.
        store.AddReportFormat("Missing", "Beer", K_REPORT_HTML, "missing.htm", false);
        // Registered under another schema name, so it does not count among the five "Beer"
        // reports. It shares second.htm, by which the shared recipe test recognises it.
        store.AddReportFormat("Sheet", "Recipe", K_REPORT_HTML, "second.htm", false);
        // Index 0 is what a new panel falls back on when ShowRecord is given -1.
        store.SetCurrentReport("Beer", 0);
        beer = new KSchema(&db, kBeerTable, "Beer");
        beer->AddText(kBeerName, "name", 40);
        // The source lists the folders where templates are looked up; the formats themselves hold
        // bare file names.
        source.Add(templates);
        frame = new wxFrame(nullptr, wxID_ANY, "Previews", wxPoint(20, 20), wxSize(700, 500));
        holder = new wxPanel(frame);
        // The frame must be on screen, because a panel makes its web view by itself only after it
        // has been drawn.
        EXPECT_TRUE(ZyShowOnScreen(frame));
    }
    ~Previews() override {
        // Destroy only schedules the deletion of a frame. Running the pending events here lets it
        // go, with the previews inside it, while the source array they were given a pointer to
        // still exists.
        frame->Destroy();
        ZyRunPendingEvents();
    }

    // Builds a panel inside the holder, which owns it as its parent window, so tests need not
    // delete it. An empty folder means the work folder. Without a title there are no title
    // buttons, report choice or caption to ask for.
    VPanelPreview* NewPreview(bool withTitle = true, const wxString& folder = wxString()) {
        auto* preview = new VPanelPreview(nullptr, holder, folder.empty() ? work : folder, withTitle);
        // The holder has no sizer, so the panel gets its size here.
        preview->SetSize(0, 0, 680, 460);
        preview->SetReportSource(&source);
        if (withTitle)
            preview->CreateTitleButtons(7365, 8420, 7399, kDefaultReport, "Report:");
        return preview;
    }

    KData NewRecord(const wxString& name) {
        KData record(&db, beer);
        record.SetText(kBeerName, name);
        return record;
    }

    static bool Enabled(VPanelPreview* preview, int id) {
        // Controls get their enabled state from update events, which the toolkit normally sends
        // when idle. Forcing them through the whole panel makes the answer current; without this
        // the state from before the last ShowRecord could be read.
        preview->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        wxWindow* control = preview->GetTitle()->FindControl(id);
        // A control that isn't in the title counts as disabled.
        return control && control->IsEnabled();
    }

    KSchema* beer;
    wxString work;
    wxString templates;
    wxArrayString source;
    wxFrame* frame;
    wxPanel* holder;
};

// What a web view was asked to load and what it loaded, while the log lives:
// it leaves the web view before the fixture destroys it.
class NavigationLog {
public:
    explicit NavigationLog(wxWebView* web) : web_(web) {
        // Handlers bound at run time are called newest first, so the log sees an event ahead of
        // handlers the panel bound earlier.
        web_->Bind(wxEVT_WEBVIEW_NAVIGATING, &NavigationLog::OnAsked, this);
        web_->Bind(wxEVT_WEBVIEW_NAVIGATED, &NavigationLog::OnLoaded, this);
    }
    ~NavigationLog() {
        // Without the unbinding the web view would go on calling a log that no longer exists.
        web_->Unbind(wxEVT_WEBVIEW_NAVIGATING, &NavigationLog::OnAsked, this);
        web_->Unbind(wxEVT_WEBVIEW_NAVIGATED, &NavigationLog::OnLoaded, this);
    }
    NavigationLog(const NavigationLog&) = delete;
    NavigationLog& operator=(const NavigationLog&) = delete;

    // Whether the URL was asked for or loaded since the given counts.
    bool Met(const wxString& url, size_t askedBefore, size_t loadedBefore) const {
        // The count taken earlier serves as an offset into a list that only grows. With 2 URLs
        // recorded before and 3 now, just the third is compared, so an older visit to the same URL
        // doesn't count.
        const auto since = [&](const std::vector<wxString>& urls, size_t before) {
            return std::find(urls.begin() + static_cast<std::ptrdiff_t>(before), urls.end(), url) != urls.end();
        };
        return since(asked, askedBefore) || since(loaded, loadedBefore);
    }

    std::vector<wxString> asked;
    std::vector<wxString> loaded;

private:
    void OnAsked(wxWebViewEvent& event) {
        asked.push_back(event.GetURL());
        // Skip passes the event on to the other handlers, which may still refuse the navigation.
        // The asked list therefore also holds URLs that were never loaded.
        event.Skip();
    }
    void OnLoaded(wxWebViewEvent& event) {
        loaded.push_back(event.GetURL());
        event.Skip();
    }

    wxWebView* web_;
};

}  // namespace

// A percent sign in a file name is escaped like the rest, so a name that already looks escaped
// survives: "50%20off" becomes "50%2520off", which decodes back to the same name. Slashes and dots
// stay, as they separate the parts of the path.
TEST(PreviewPaths, EscapePathEscapesWhatAFileUrlReadsAsItsOwn) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"/a b", "/a%20b"},
        {"#", "%23"},
        {"'", "%27"},
        {"(", "%28"},
        {")", "%29"},
        {"?", "%3F"},
        {"@", "%40"},
        {"^", "%5E"},
        {"{", "%7B"},
        {"}", "%7D"},
        {"50%20off", "50%2520off"},
        {"/r/x.htm", "/r/x.htm"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // The output starts out filled to show that EscapePath replaces it rather than appending,
        // also for the empty path.
        wxString out = "left over";
        VPanelPreview::EscapePath(c.in, out);
        EXPECT_EQ(out, c.out) << c.in;
    }
}

// Walks one panel through a record, another record, folders and nothing. GetTempFile names the
// last rendered report, while GetShownFile names what is on display, which for a folder or no
// selection is a page of its own.
TEST_F(Previews, RenderedRecordReplacesThePreviousFileAndAFolderOrNothingShowItsPage) {
    VPanelPreview* preview = NewPreview();
    KData ale = NewRecord("Amber Ale");
    preview->ShowRecord(&ale, -1);
    const wxString first = preview->GetTempFile();
    EXPECT_TRUE(wxFileName(first).GetFullName().Matches("zyxtmp_*.htm")) << first;
    EXPECT_TRUE(first.StartsWith(work));
    EXPECT_TRUE(FileText(first).Contains("First Amber Ale"));
    EXPECT_EQ(preview->GetTitle()->GetCaption(), "Amber Ale");
    EXPECT_TRUE(Enabled(preview, VPanelPreview::kSaveId));

    KData stout = NewRecord("Stout");
    preview->ShowRecord(&stout, -1);
    EXPECT_TRUE(FileText(preview->GetTempFile()).Contains("First Stout"));
    EXPECT_FALSE(wxFileExists(first)) << "the previous report is removed";

    // The ampersand in the name checks that the caption is escaped for HTML: "A&B" has to appear
    // as "A&amp;B".
    KData folder(&db, db.CreateTable(alltypes::kItemTable, alltypes::kItemTable, "A&B", true, 8));
    for (int i = 0; i < 5; ++i)
        folder.AddItem(db.NewRecord(alltypes::kItemTable));
    preview->ShowRecord(&folder, -1);
    EXPECT_TRUE(FileText(preview->GetShownFile()).Contains("<h2>A&amp;B</h2><h3>Folder contains 5 recipes</h3>"));
    // Folders inside are counted apart from the recipes.
    KData inner(&db, db.CreateTable(alltypes::kItemTable, alltypes::kItemTable, "Inner", true, 8));
    // Inner gets a record of its own, which must not add to the count: the outer folder still says
    // 5 recipes, not 6.
    inner.AddItem(db.NewRecord(alltypes::kItemTable));
    folder.AddItem(inner.GetId());
    // The first pass finds Inner alone, the second Inner and the "Next" added at the end of the
    // first. The closing "<" pins the word's ending, as "1 folder" would also match "1 folders".
    for (const char* counted : {"5 recipes and 1 folder<", "5 recipes and 2 folders<"}) {
        // The same folder is shown again after it has changed, so the panel goes through the empty
        // page first to make this a change of record.
        preview->ShowRecord(nullptr, -1);
        preview->ShowRecord(&folder, -1);
        EXPECT_TRUE(FileText(preview->GetShownFile()).Contains(wxString("<h3>Folder contains ") + counted))
            << FileText(preview->GetShownFile());
        folder.AddItem(db.CreateTable(alltypes::kItemTable, alltypes::kItemTable, "Next", true, 8));
    }
    // A folder has no report, so there is nothing to choose and, while it is shown, nothing to
    // save.
    EXPECT_FALSE(Enabled(preview, VPanelPreview::kReportChoiceId));
    EXPECT_FALSE(Enabled(preview, VPanelPreview::kSaveId));

    preview->ShowRecord(nullptr, -1);
    EXPECT_TRUE(FileText(preview->GetShownFile()).Contains("No items are currently selected"));
    EXPECT_EQ(preview->GetRecordId(), 0);
    EXPECT_TRUE(Enabled(preview, VPanelPreview::kSaveId)) << "the last report can still be saved";
    // Saving needs the rendered file on disk, not just its remembered name, so removing the file
    // must disable the command.
    wxRemoveFile(preview->GetTempFile());
    EXPECT_FALSE(Enabled(preview, VPanelPreview::kSaveId));
}

TEST_F(Previews, ReportIndexGivenOverThePanelsOverTheOptions) {
    VPanelPreview* preview = NewPreview();
    KData one = NewRecord("One");
    KData two = NewRecord("Two");
    KData three = NewRecord("Three");
    preview->ShowRecord(&one, -1);
    EXPECT_EQ(preview->GetReportIndex(), 0) << "the table's current report";
    wxChoice* choice = preview->GetReportChoice();
    ASSERT_NE(choice, nullptr);
    // These are the "Beer" formats, the missing one included: a template is not checked until it
    // is used.
    EXPECT_EQ(choice->GetCount(), 5u);

    // SetSelection sends no event, so the choice event that a user would cause is built and passed
    // on by hand.
    choice->SetSelection(1);
    wxCommandEvent chosen(wxEVT_CHOICE, VPanelPreview::kReportChoiceId);
    chosen.SetString("Second");
    preview->OnReportChoice(chosen);
    EXPECT_TRUE(FileText(preview->GetTempFile()).Contains("Second One"));

    // The index -1 now means the panel's own choice, 1, although the options store still has 0 as
    // the current report for "Beer".
    preview->ShowRecord(&two, -1);
    EXPECT_EQ(preview->GetReportIndex(), 1);
    EXPECT_TRUE(FileText(preview->GetTempFile()).Contains("Second Two"));
    // An explicit index wins over the panel's choice and also moves the choice control to it.
    preview->ShowRecord(&three, 2);
    EXPECT_EQ(preview->GetReportIndex(), 2);
    EXPECT_EQ(choice->GetSelection(), 2);
    EXPECT_TRUE(FileText(preview->GetTempFile()).Contains("Third Three"));
}

TEST_F(Previews, SharedRecipeTakesTheRecipeReports) {
    // The schema is named "Cloud" and has no formats here. The panel is expected to report
    // "Recipe" instead and so to find the Sheet format with its second.htm.
    auto* cloud = new KSchema(&db, 9900, "Cloud");
    cloud->AddText(9901, "CloudName", 20);
    KData shared(&db, cloud);
    shared.SetText(9901, "Shared");
    VPanelPreview* preview = NewPreview();
    preview->ShowRecord(&shared, -1);
    EXPECT_EQ(preview->GetSchemaName(), "Recipe");
    EXPECT_EQ(wxFileName(preview->GetReportFile()).GetFullName(), "second.htm");
}

TEST_F(Previews, MissingTemplateSaysSoAndKeepsTheLastReport) {
    VPanelPreview* preview = NewPreview();
    KData ale = NewRecord("Ale");
    preview->ShowRecord(&ale, -1);
    const wxString report = preview->GetTempFile();
    KData other = NewRecord("Other");
    // Index 4 is the format without a template. The page with the message becomes the shown file,
    // while the temporary file stays that of the previous record, so the last good report is not
    // lost.
    preview->ShowRecord(&other, 4);
    EXPECT_TRUE(FileText(preview->GetShownFile()).Contains("Can't open report template to preview this item"));
    EXPECT_EQ(preview->GetTempFile(), report);
    EXPECT_TRUE(wxFileExists(report));
}

TEST_F(Previews, TextReportIsWrittenAsUtf8) {
    VPanelPreview* preview = NewPreview();
    KData brew = NewRecord(wxString::FromUTF8("Br\xC3\xA4u"));
    preview->ShowRecord(&brew, 3);
    EXPECT_TRUE(preview->GetTempFile().EndsWith(".txt"));
    // The name has four letters but takes five bytes, since the third letter is C3 A4 in UTF-8.
    // The comparison is exact, so a byte order mark or a trailing newline would fail it too.
    const std::vector<unsigned char> expected = {0x42, 0x72, 0xC3, 0xA4, 0x75};
    EXPECT_EQ(FileBytes(preview->GetTempFile()), expected);
}

TEST_F(Previews, TemporaryFilesAreNewFilesOnly) {
    // The draws replace the random numbers in the file names. 7 is tried twice and is taken by a
    // file, 8 is taken by a link, and 9 is free, so the file must be zyxtmp_9.htm.
    std::deque<unsigned> draws = {7, 7, 8, 9};
    VClock::SetRandomSource([&draws] {
        const unsigned next = draws.front();
        draws.pop_front();
        return next;
    });
    WriteFile(work + "zyxtmp_7.htm", "mine");
    // The link points to a file that doesn't exist. A check that follows links would take the name
    // for free, and opening it for writing would then create the target.
    ASSERT_EQ(symlink((work + "victim").fn_str(), (work + "zyxtmp_8.htm").fn_str()), 0);
    wxFile file;
    wxString path;
    ASSERT_TRUE(VPanelPreview::CreateTempFile(work, "zyxtmp_", ".htm", file, path));
    EXPECT_EQ(path, work + "zyxtmp_9.htm");
    EXPECT_EQ(FileText(work + "zyxtmp_7.htm"), "mine");
    EXPECT_FALSE(wxFileExists(work + "victim")) << "never written through a link";
    // The lambda refers to the local draws, so it has to be taken out before they go out of scope.
    VClock::SetRandomSource({});
}

TEST_F(Previews, LayoutWaitsForRoomAndTheDefaultReportIsAskedFor) {
    VPanelPreview* preview = NewPreview();
    KData ale = NewRecord("Ale");
    preview->ShowRecord(&ale, -1);
    ASSERT_TRUE(ZyPumpUntil([&] { return preview->FindWindow(VPanelPreview::kWebViewId) != nullptr; }, 20000))
        << "the web view comes once the panel was drawn";
    wxWindow* content = preview->FindWindow(VPanelPreview::kWebViewId);
    const wxRect before = content->GetRect();
    // At 25 pixels wide the panel keeps its old layout. At 35 it is laid out again, but the
    // content gets 40 pixels, more than the panel has, so that its width doesn't shrink further.
    preview->SetSize(25, 500);
    EXPECT_EQ(content->GetRect(), before);
    preview->SetSize(35, 500);
    EXPECT_EQ(content->GetSize().x, 40);

    // No choice event is sent, so the report in use is still the first one. The question names
    // "Second", which the command must therefore have read from the control.
    preview->GetReportChoice()->SetSelection(1);
    {
        // The answer has to be scripted before the command is sent, because the question is asked
        // while the event is being processed.
        ScriptPrompts script;
        script.Message(wxOK);
        wxCommandEvent set(wxEVT_MENU, kDefaultReport);
        preview->GetEventHandler()->ProcessEvent(set);
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].text,
                  "Do you want to set the default report for 'Beer' reports to be 'Second'?");
    }
    EXPECT_EQ(VLib::GetOptionsStore()->GetCurrentReport("Beer"), 1);
}

TEST_F(Previews, SaveProposesTheCaptionAsAFileNameAndCopiesTheReport) {
    struct Case {
        const char* name;
        const char* proposed;
    };
    // A slash can't stand in a file name, so each one becomes an underscore: "Pale/Amber Ale 1/2"
    // is proposed as "Pale_Amber Ale 1_2.html".
    for (const Case& c : {Case{"Amber Ale", "Amber Ale.html"}, Case{"Pale/Amber Ale 1/2", "Pale_Amber Ale 1_2.html"}}) {
        VPanelPreview* preview = NewPreview();
        KData ale = NewRecord(c.name);
        preview->ShowRecord(&ale, -1);
        const wxString target = KOpts::GetDataFolder() + "saved.html";
        {
            ScriptPrompts script;
            // The scripted answer is a fixed path, not the proposed name. The second pass finds
            // the first pass's file there, so the comparison below also shows that the old
            // contents were replaced.
            script.File(target);
            wxCommandEvent save(wxEVT_MENU, VPanelPreview::kSaveId);
            preview->GetEventHandler()->ProcessEvent(save);
            ASSERT_EQ(script.Files().size(), 1u);
            EXPECT_EQ(script.Files()[0].name, c.proposed);
            EXPECT_EQ(script.Files()[0].folder, KOpts::GetDataFolder());
            EXPECT_TRUE(script.Files()[0].confirmOverwrite);
        }
        EXPECT_EQ(FileBytes(target), FileBytes(preview->GetTempFile())) << c.name;
        preview->Destroy();
    }
}

// The panel shows the record's report and nothing else: a link in the report
// leads nowhere, the web view has no history to go back in, and a right-click
// opens no menu with Back, Forward or Reload.
TEST_F(Previews, TheWebViewStaysOnTheRecordsReport) {
    // The link is stretched over the whole page, so a click at the centre is bound to hit it. The
    // context menu handler changes the page title, which lets the test see that a right-click has
    // arrived.
    WriteFile(templates + "first.htm",
              "<html><head><title>report</title></head><body oncontextmenu=\"document.title='menu'\">"
              "<a href=\"elsewhere.htm\" style=\"position:fixed;left:0;top:0;width:100%;height:100%\">"
              "First $name</a></body></html>");
    // The target really exists, so staying on the report can't be put down to a page that failed
    // to load.
    WriteFile(templates + "elsewhere.htm", "<html><body><p>Elsewhere</p></body></html>");
    // Aimed at through the display: the frame must stand where the window manager puts it.
    ASSERT_TRUE(ZyWaitUntilManaged(frame, wxSize(700, 500)));
    VPanelPreview* preview = NewPreview();
    wxWebView* web = preview->GetWebView();
    ASSERT_NE(web, nullptr);
    NavigationLog log(web);
    const std::vector<wxString>& asked = log.asked;
    // What the page shows, asked of the page itself: the web engine may
    // load a page of its history in a process of its own.
    const auto pageText = [&] { return ZyWebPageText(*web); };
    const auto shows = [&](const wxString& text) {
        // Both conditions are needed: while the view is busy, the text could still belong to the
        // page being left.
        return ZyPumpUntil([&] { return !web->IsBusy() && pageText().Contains(text); }, 20000);
    };
    KData ale = NewRecord("Amber Ale");
    preview->ShowRecord(&ale, -1);
    ASSERT_TRUE(shows("First Amber Ale")) << pageText();
    const wxString aleUrl = web->GetCurrentURL();

    // The web engine takes the pointer itself, out of the toolkit's sight:
    // the display's input reaches it, and what it asks for tells it arrived.
    const wxPoint centre = web->GetScreenRect().GetPosition() + web->GetClientSize() / 2;
    ASSERT_TRUE(ZyClickAt(centre));
    ASSERT_TRUE(ZyPumpUntil([&] { return !asked.empty() && asked.back().EndsWith("elsewhere.htm"); }, 20000))
        << "the click on the link reached the web view";
    EXPECT_TRUE(shows("First Amber Ale"));
    EXPECT_EQ(web->GetCurrentURL(), aleUrl);

    // The count is taken before the right-click, so popups already open for other reasons don't
    // spoil the comparison.
    const int popups = ZyShownPopupCount();
    ASSERT_TRUE(ZyRightClickAt(centre));
    ASSERT_TRUE(ZyPumpUntil([&] { return web->GetCurrentTitle() == "menu"; }, 20000)) << "the right-click arrived";
    // A menu open would take the next click; the link is pressed again instead.
    const size_t navigations = asked.size();
    ASSERT_TRUE(ZyClickAt(centre));
    EXPECT_TRUE(ZyPumpUntil([&] { return asked.size() > navigations; }, 20000)) << "a menu took the click";
    EXPECT_EQ(ZyShownPopupCount(), popups) << "the web view opened a menu";
    ZySaveScreenshot(frame);

    KData stout = NewRecord("Stout");
    preview->ShowRecord(&stout, -1);
    ASSERT_TRUE(shows("First Stout"));
    const wxString stoutUrl = web->GetCurrentURL();
    // The engine keeps its history whatever it is told: Back either asks for
    // the previous report or brings it back from memory. Once it did either,
    // the web view must come back to the Stout report.
    const size_t askedBefore = log.asked.size();
    // The Amber Ale URL is already in the log from its first showing. Without these counts the
    // wait after GoBack would end at once and prove nothing.
    const size_t loadedBefore = log.loaded.size();
    web->GoBack();
    ASSERT_TRUE(ZyPumpUntil([&] { return log.Met(aleUrl, askedBefore, loadedBefore); }, 20000))
        << "Back reached the web view";
    EXPECT_TRUE(ZyPumpUntil([&] { return !web->IsBusy() && web->GetCurrentURL() == stoutUrl; }, 20000))
        << web->GetCurrentURL();
    EXPECT_TRUE(shows("First Stout")) << "no way back to the previous record's report: " << pageText();
    EXPECT_FALSE(pageText().Contains("Amber Ale"));
}

TEST_F(Previews, WebViewLoadsAReportFromAFolderWithUrlCharacters) {
    // Each special character here would break an unescaped file URL: "#" would start a fragment
    // and "%" an escape. The folder has to appear as "Re%20ports%20%231%2050%25".
    const wxString folder = KOpts::GetDataFolder() + "Re ports #1 50%/";
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    VPanelPreview* preview = NewPreview(true, folder);
    ASSERT_NE(preview->GetWebView(), nullptr) << "WebKitGTK is installed with the toolkit";
    KData ale = NewRecord("Amber Ale");
    preview->ShowRecord(&ale, -1);
    wxWebView* web = preview->GetWebView();
    EXPECT_TRUE(ZyPumpUntil([&] { return !web->IsBusy() && ZyWebPageText(*web).Contains("Amber Ale"); }, 20000))
        << "page text: " << ZyWebPageText(*web);
    wxString expected;
    VPanelPreview::EscapePath(preview->GetTempFile(), expected);
    EXPECT_EQ(web->GetCurrentURL(), "file://" + expected);
    ZySaveScreenshot(frame);
}

// The web engine takes a while to start: the panel makes its web view once
// it was first drawn, so that the window shows first, and the web view then
// shows the report chosen meanwhile, laid out in the panel.
TEST_F(Previews, AWebViewMadeAfterTheFirstDrawingShowsTheReportChosenBefore) {
    VPanelPreview* preview = NewPreview();
    // HasWebView merely asks. GetWebView hands out a view even before the first drawing, as other
    // tests rely on, so calling it this early would defeat the check.
    EXPECT_FALSE(preview->HasWebView()) << "made before the panel was drawn";
    KData ale = NewRecord("Amber Ale");
    preview->ShowRecord(&ale, -1);
    EXPECT_FALSE(preview->HasWebView());
    ASSERT_TRUE(ZyPumpUntil([&] { return preview->HasWebView(); }, 20000)) << "made once the panel was drawn";
    wxWebView* web = preview->GetWebView();
    EXPECT_TRUE(ZyPumpUntil([&] { return !web->IsBusy() && ZyWebPageText(*web).Contains("First Amber Ale"); }, 20000))
        << "page text: " << ZyWebPageText(*web);
    wxString expected;
    VPanelPreview::EscapePath(preview->GetTempFile(), expected);
    EXPECT_EQ(web->GetCurrentURL(), "file://" + expected);
    const wxSize client = preview->GetClientSize();
    const int top = preview->GetTitle()->GetSize().y;
    // The view takes the full width and what the title leaves of the height: with a client area of
    // 680 by 460 and a title 24 high, it is 436 high and starts at y 24.
    EXPECT_EQ(web->GetRect(), wxRect(0, top, client.x, client.y - top)) << "laid out below the title";
    ZySaveScreenshot(frame);
}

// The toolkit's web extension connects back to the web view that started
// its engine, and stores that connection into the view even once the view
// is destroyed: no engine of the program loads it, though the toolkit finds
// it here.
TEST_F(Previews, TheWebEngineRunsWithoutTheToolkitsExtension) {
    const wxString extensions = wxDynamicLibrary::GetPluginsDirectory() + "/web-extensions";
    // If the extension were not installed, no engine could load it and the test would pass without
    // showing anything, so its presence is required first.
    ASSERT_TRUE(wxDir::Exists(extensions) && wxDir(extensions).HasFiles("webkit2_ext*"))
        << "the toolkit's extension in " << extensions;
    VPanelPreview* preview = NewPreview();
    wxWebView* web = preview->GetWebView();
    ASSERT_NE(web, nullptr);
    KData ale = NewRecord("Amber Ale");
    preview->ShowRecord(&ale, -1);
    ASSERT_TRUE(ZyPumpUntil([&] { return !web->IsBusy() && ZyWebPageText(*web).Contains("First Amber Ale"); }, 20000))
        << "page text: " << ZyWebPageText(*web);
    const std::vector<pid_t> engines = ZyWebEngineProcesses();
    // The loop below passes trivially on an empty list, so at least one engine must be found. The
    // loaded page above ensures that one has been started.
    ASSERT_FALSE(engines.empty());
    for (const pid_t engine : engines)
        EXPECT_FALSE(ZyProcessMapsFile(engine, "webkit2_ext")) << "engine process " << engine;
}

TEST_F(Previews, PreviewViewShowsItsRecordWithTheGivenReport) {
    KData ale = NewRecord("Amber Ale");
    auto* view = new VView(holder, wxID_ANY);
    view->SetSize(0, 0, 680, 460);
    // The report index 1 selects Second, and the view passes it on to the panel it creates.
    view->CreatePreviewView(&db, kBeerTable, ale.GetId(), &source, 1, nullptr);
    EXPECT_EQ(view->GetViewKind(), VVIEW_PREVIEW);
    EXPECT_EQ(view->GetLongName(), "Amber Ale");
    VPanelPreview* preview = view->GetPreviewPanel();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetTitle(), nullptr) << "the view's title bar is its only one";
    const wxString first = preview->GetTempFile();
    EXPECT_TRUE(FileText(first).Contains("Second Amber Ale"));

    // Another source: rendered again from there.
    WriteFile(work + "second.htm", "<html><body><p>Other $name</p></body></html>");
    wxArrayString other;
    other.Add(work);
    // The format still names second.htm, so the folder alone decides which template is used.
    // Setting the source renders the shown record again with no further ShowRecord, and the
    // earlier file is removed as with any new report.
    view->SetPreviewSource(&other);
    EXPECT_TRUE(FileText(preview->GetTempFile()).Contains("Other Amber Ale"));
    EXPECT_FALSE(wxFileExists(first));

    // The view prints its panel's report (hidden: the file itself, not the web view).
    RecordingPrinting printing;
    view->Hide();
    view->Print();
    EXPECT_EQ(printing.htmlPaths, std::vector<wxString>{preview->GetTempFile()});
}

TEST_F(Previews, PrintRightAfterRenderingPrintsTheRenderedFileNotTheWebView) {
    RecordingPrinting printing;
    VPanelPreview* preview = NewPreview(false);
    preview->Print();
    EXPECT_TRUE(printing.htmlPaths.empty()) << "nothing rendered, nothing printed";

    // As the document prints a record: a hidden panel, rendered and printed at once.
    preview->Hide();
    KData ale = NewRecord("Amber Ale");
    preview->ShowRecord(&ale, 1);
    // No events are run between these calls, so the file must be complete by the time Print hands
    // it over.
    preview->RenderPreview();
    preview->Print();
    ASSERT_EQ(printing.htmlPaths, std::vector<wxString>{preview->GetTempFile()});
    EXPECT_TRUE(printing.htmlTexts[0].Contains("Second Amber Ale")) << printing.htmlTexts[0];
    // An HTML report goes through the toolkit's printing, so no external command may be started.
    EXPECT_TRUE(printing.runs.empty());
}

TEST_F(Previews, ATextReportIsHandedToLpWithItsPathAsOneArgument) {
    RecordingPrinting printing;
    VPanelPreview* preview = NewPreview();
    KData brew = NewRecord("Brew");
    preview->ShowRecord(&brew, 3);
    ScriptPrompts prompts;
    prompts.Message(wxOK);
    preview->Print();
    // Every element is one argument, each "-o" followed by its own value, and the path comes last
    // and unquoted. A space in the path therefore can't split it.
    const std::vector<wxString> expected = {"lp",           "-o", "cpi=17",         "-o",
                                            "page-left=25", "-o", "page-right=25",  "-o",
                                            "page-top=25",  "-o", "page-bottom=25", preview->GetTempFile()};
    ASSERT_EQ(printing.runs.size(), 1u);
    EXPECT_EQ(printing.runs[0], expected);
    EXPECT_TRUE(printing.htmlPaths.empty());
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "Printing text file to default printer");
}

TEST_F(Previews, ThePrintButtonFollowsTheChoiceAndPrints) {
    RecordingPrinting printing;
    // The label is set before NewPreview, which passes 7365 to CreateTitleButtons, so that the
    // button finds it when it is made.
    names.Set(7365, K_RES_SHORT_NAME, "Print");
    VPanelPreview* preview = NewPreview();
    KData ale = NewRecord("Amber Ale");
    preview->ShowRecord(&ale, -1);
    VTitle* title = preview->GetTitle();
    wxWindow* print = title->FindControl(VPanelPreview::kPrintId);
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->GetLabel(), "Print");
    // The title's order from left to right is the report choice, then print, then save.
    EXPECT_GT(print->GetPosition().x, preview->GetReportChoice()->GetRect().GetRight());
    EXPECT_LT(print->GetRect().GetRight(), title->FindControl(VPanelPreview::kSaveId)->GetPosition().x);
    EXPECT_TRUE(Enabled(preview, VPanelPreview::kPrintId));
    ZyRunPendingEvents();
    ZySaveScreenshot(preview);

    // A shown web view that has loaded the report would open the toolkit's
    // own print dialog, out of the fake's reach.
    preview->GetWebView()->Hide();
    wxCommandEvent click(wxEVT_BUTTON, VPanelPreview::kPrintId);
    click.SetEventObject(print);
    print->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(printing.htmlPaths, std::vector<wxString>{preview->GetTempFile()});
}
