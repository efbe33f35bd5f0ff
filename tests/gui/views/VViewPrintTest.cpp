/*
 * Checks what views hand to the printing layer, using a recorder in place of a printer. The
 * recorder notes start orientations, HTML paths and texts, and preview titles, and its fields
 * decide whether a job prints, fails or is cancelled. Calendar and record views print their own
 * pages, while a table view prints its preview's report or its list as an HTML page. Table
 * previews go out as a command to the document, which the tests read back. Print settings are
 * shared between views, so the setup resets the orientation before each test.
 */
#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include "VLib/VLib.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/print/VPrinting.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VPanelPreview.h"
#include "VLib/gui/views/VView.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/EventPump.h"
#include "support/gui/RecordingPrinting.h"
#include "support/gui/TableViewFixture.h"

namespace {

constexpr int kListActivate = 3571;
constexpr int kCalendarKind = 7501;

// The options store, which holds the report formats, before the fixture's tables.
struct StartedLibrary {
    StartedLibrary() { VLib::Init("Zymora2"); }
};

// Base classes are constructed in the order written here, so the library is initialised before the
// table fixture is built. Swapping the two would break that.
class ViewPrinting : public testing::Test, protected StartedLibrary, protected TableViewFixture {
protected:
    void SetUp() override {
        // The shared print data outlives a test, and an orientation carried over from an earlier
        // one would change the start values checked below.
        VSharedPrintData().SetOrientation(wxPORTRAIT);
        wxFileName::Mkdir(KOpts::GetReportsFolder(), 0700, wxPATH_MKDIR_FULL);
    }

    // Two reports of the item table from one template, so that a chosen index is not the default.
    static void AddItemReports() {
        const wxString path = KOpts::GetDataFolder() + "item.htm";
        // The temporary wxFFile closes at the end of this statement, so the template is completely
        // on disk before its path is registered.
        wxFFile(path, "wb").Write(wxString("<html><body><p>Item $ItemName</p></body></html>"));
        KOpts& store = *VLib::GetOptionsStore();
        store.AddReportFormat("Item First", "Item", K_REPORT_HTML, path, false);
        store.AddReportFormat("Item Second", "Item", K_REPORT_HTML, path, false);
    }
    VView* NewCalendarView() {
        auto* view = new VView(vframe, VDocument::NewWindowId());
        view->CreateCalendarView(
            &db, kCalendarKind, [](KDb*, VCalItems&, const wxDateTime&, const wxDateTime&) {}, nullptr);
        document.AddWindow(view);
        return view;
    }
    // A view of the record kind, enough for the print dialog (the recording printer draws no page).
    VView* NewRecordView() {
        auto* view = new VView(vframe, VDocument::NewWindowId());
        view->SetViewKind(VVIEW_RECORD);
        // The panel has the view as its parent, and wxWidgets destroys it together with the view.
        new VPanel(view, wxID_ANY, wxDefaultPosition, wxSize(300, 200));
        document.AddWindow(view);
        return view;
    }
    // The list pages left in the reports folder (a table's preview keeps
    // its own page there).
    wxArrayString ListPagesLeft() const {
        wxArrayString files;
        // The prefix is the one the list printing test expects on the printed file's name, so the
        // two have to change together.
        wxDir::GetAllFiles(KOpts::GetReportsFolder(), &files, "zyxtmpx_*");
        return files;
    }

    RecordingPrinting printing;
};

TEST_F(ViewPrinting, ACalendarStartsLandscapeARecordPortraitAndAChosenOrientationCarriesOver) {
    VView* calendar = NewCalendarView();
    VView* record = NewRecordView();

    // The five start values come about like this: the calendar opens landscape, and the record
    // after it is still portrait. The third job also starts portrait, but landscape is chosen
    // during it, so the fourth starts landscape with no new choice. The calendar is landscape
    // again.
    calendar->Print();
    record->Print();
    printing.chosenOrientation = wxLANDSCAPE;
    record->Print();
    printing.chosenOrientation.reset();
    record->Print();
    calendar->Print();

    EXPECT_EQ(printing.startOrientations,
              (std::vector<wxPrintOrientation>{wxLANDSCAPE, wxPORTRAIT, wxPORTRAIT, wxLANDSCAPE, wxLANDSCAPE}));
    EXPECT_EQ(VSharedPrintData().GetOrientation(), wxLANDSCAPE) << "the shared data takes the last print's";

    // A table view prints no page of its own.
    NewTab()->Print();
    EXPECT_EQ(printing.startOrientations.size(), 5u);
}

// A failed print says why; a cancelled one is silent.
TEST_F(ViewPrinting, APrintThatDidNotPrintKeepsTheChoicesAndOnlyAFailureSaysSo) {
    VView* record = NewRecordView();
    // The choice stays set through all three jobs, so each unsuccessful one had a landscape
    // orientation that it could have wrongly stored.
    printing.chosenOrientation = wxLANDSCAPE;
    struct Case {
        VPrintResult answer;
        const char* text;  // none: no message
    };
    const Case cases[] = {
        {VPrintResult::Cancelled, nullptr},
        {VPrintResult::Failed, "There was a problem printing.\nPerhaps your current printer is not set correctly?"},
    };
    for (const Case& c : cases) {
        printing.answer = c.answer;
        ScriptPrompts prompts;
        // An answer is scripted only for the failure; the cancelled job must not bring up a
        // message at all.
        if (c.text)
            prompts.Message(wxOK);
        record->Print();
        if (!c.text) {
            // The text after << is evaluated only when the check fails, and then there is at least
            // one message to index.
            EXPECT_TRUE(prompts.Messages().empty()) << prompts.Messages()[0].text;
            continue;
        }
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, c.text);
        EXPECT_EQ(prompts.Messages()[0].caption, "Printing");
    }
    printing.answer = VPrintResult::Printed;
    record->Print();
    // This is the orientation the successful job started with, before its own landscape choice
    // took effect.
    EXPECT_EQ(printing.startOrientations.back(), wxPORTRAIT) << "nothing printed, nothing carried over";
}

TEST_F(ViewPrinting, PreviewOfATableAsksForTheSelectedRecordsReportAndOfACalendarOpensAFrame) {
    VView* table = NewTab();
    VListCtrl* list = table->GetTablePanel()->GetList();
    list->ClearSelection();
    table->PrintPreview();
    EXPECT_TRUE(document.seen.empty()) << "nothing selected, nothing sent";

    list->SelectRow(1, true);
    // Set before the call, because the command is read back from the taken ones afterwards.
    document.take = true;
    table->PrintPreview();
    ASSERT_EQ(document.SeenIds(), std::vector<int>{kListActivate});
    EXPECT_EQ(document.seen[0].recordId, list->GetRecordId(1));
    // The extra id carries the report index: -1 here, and 1 in the next test, where the preview
    // shows the report with index 1.
    EXPECT_EQ(document.taken[0]->m_extra_id, -1) << "the preview's report: none chosen";

    NewCalendarView()->PrintPreview();
    EXPECT_EQ(printing.previewTitles, std::vector<wxString>{"Preview"});

    // From here the recorder says that no preview could be shown, which must end in a message
    // instead of a frame.
    printing.previewShown = false;
    ScriptPrompts prompts;
    prompts.Message(wxOK);
    NewRecordView()->PrintPreview();
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text,
              "There was a problem previewing.\nPerhaps your current printer is not set correctly?");
    EXPECT_EQ(prompts.Messages()[0].caption, "Preview");
}

TEST_F(ViewPrinting, ATableViewPrintsItsPreviewsReportAndPreviewsItWithItsReportIndex) {
    AddItemReports();
    VView* table = NewTab();
    VListCtrl* list = table->GetTablePanel()->GetList();
    list->ClearSelection();
    list->SelectRow(1, true);
    VPanelPreview* preview = table->GetTablePreview();
    KData item(&db, list->GetRecordId(1));
    // Index 1 picks the second of the two formats. Both checks below depend on this call: printing
    // uses the temporary file it leaves, and the preview command repeats its index.
    preview->ShowRecord(&item, 1);
    ASSERT_FALSE(preview->GetTempFile().empty());
    // A web view on screen could print through the toolkit's own dialog.
    ASSERT_FALSE(preview->IsShownOnScreen()) << "the pane is hidden while its option is 0";

    table->Print();
    EXPECT_EQ(printing.htmlPaths, std::vector<wxString>{preview->GetTempFile()});
    EXPECT_TRUE(printing.startOrientations.empty()) << "no page of the view's own";

    document.take = true;
    table->PrintPreview();
    ASSERT_EQ(document.SeenIds(), std::vector<int>{kListActivate});
    EXPECT_EQ(document.taken[0]->m_extra_id, 1) << "the preview's report";
}

TEST_F(ViewPrinting, AListPrintsAsATitledPageWhoseFileGoesOnEveryPath) {
    VView* table = NewTab();
    // The ampersand shows that the caption is escaped in both the title and the heading of the
    // page.
    table->SetTitleCaption("A&B");
    ASSERT_TRUE(table->PrintList());
    ASSERT_EQ(printing.htmlPaths.size(), 1u);
    const wxFileName printed(printing.htmlPaths[0]);
    EXPECT_TRUE(printed.GetFullName().StartsWith("zyxtmpx_")) << printed.GetFullPath();
    EXPECT_EQ(printed.GetPathWithSep(), wxFileName::DirName(KOpts::GetReportsFolder()).GetPathWithSep());
    // The text comes from the recorder because the file itself no longer exists once PrintList has
    // returned, as checked further down.
    const wxString& page = printing.htmlTexts[0];
    EXPECT_TRUE(page.Contains("<title>A&amp;B</title>")) << page;
    EXPECT_TRUE(page.Contains("<h1>A&amp;B</h1>")) << page;
    // The cell's closing tag is part of the search, so each name must end a table cell and not
    // just occur somewhere.
    for (const char* name : {"Pale Ale", "Stout", "Pale Lager"})
        EXPECT_TRUE(page.Contains(wxString(name) + "</td>")) << name << page;
    EXPECT_FALSE(wxFileExists(printing.htmlPaths[0]));

    printing.answer = VPrintResult::Failed;
    ScriptPrompts prompts;
    prompts.Message(wxOK);
    EXPECT_FALSE(table->PrintList());
    ASSERT_EQ(printing.htmlPaths.size(), 2u);
    EXPECT_FALSE(wxFileExists(printing.htmlPaths[1])) << "gone after a failed print too";
    EXPECT_TRUE(ListPagesLeft().IsEmpty());

    // The unchanged path count after this shows that the calendar is turned down before anything
    // reaches the printer.
    EXPECT_FALSE(NewCalendarView()->PrintList()) << "only table views print their list";
    EXPECT_EQ(printing.htmlPaths.size(), 2u);
}

TEST_F(ViewPrinting, PageSetupStoresOnlyWhatOkConfirmed) {
    VSharedPageSetup().SetMarginTopLeft(wxPoint(20, 20));
    // The cancelled dialog comes first, with a known margin of 20 in place, so that a value stored
    // by mistake would show.
    printing.pageSetupOk = false;
    VView::PageSetup(vframe);
    EXPECT_EQ(VSharedPageSetup().GetMarginTopLeft(), wxPoint(20, 20));
    printing.pageSetupOk = true;
    VView::PageSetup(vframe);
    EXPECT_EQ(VSharedPageSetup().GetMarginTopLeft(), printing.chosenTopLeftMargin);
}

}  // namespace
