// Lists and text reports as a brewer prints or previews
// them, read back from the PDF file or the web view.
#include <gtest/gtest.h>

#include <algorithm>

#include <wx/arrstr.h>
#include <wx/choice.h>
#include <wx/cmndata.h>
#include <wx/srchctrl.h>
#include <wx/tokenzr.h>
#include <wx/webview.h>

#include "VLib/core/data/VListColumns.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/text/VUnits.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VTitle.h"
#include "VLib/gui/views/VPanelDb.h"
#include "VLib/gui/views/VPanelPreview.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYStyle.h"
#include "support/RouteCommand.h"
#include "support/ScopedNumberState.h"
#include "support/gui/EventPump.h"
#include "support/gui/PdfPrinting.h"
#include "support/gui/RecipesWindowFixture.h"
#include "support/gui/TestIcons.h"
#include "support/gui/UserInput.h"
#include "support/gui/WebPageText.h"

namespace {

// The text with each run of white space as one space.
wxString OneSpaced(const wxString& text) {
    wxString spaced;
    for (const wxString& word : wxStringTokenize(text, " \t\r\n\f"))
        spaced << (spaced.empty() ? "" : " ") << word;
    return spaced;
}

class PrintedPages : public RecipesWindowFixture {
protected:
    // Four recipes of 13.96 gal under a long style, the first with a long
    // name; answers that name.
    wxString AddLongNamedRecipes() {
        const wxString longName = "Grandfather's Extraordinarily Strong Smoked Imperial Baltic Porter Reserve";
        for (int n = 0; n < 4; ++n) {
            KData recipe = AddRecipe(n == 0 ? longName : wxString::Format("Session Bitter %d", n));
            recipe.SetDouble(RECIPE_BATCH_SIZE, 13.96 * 128);
            KData(&Db(), recipe.GetInt(RECIPE_STYLE)).SetText(STYLE_NAME, "Strong European Smoked and Wood-Aged Beer");
        }
        return longName;
    }

    // The list's rows as shown, in the column of the field.
    std::vector<wxString> ShownNames() {
        VListCtrl* list = recipes_->GetTablePanel()->GetList();
        std::vector<wxString> names;
        const int column = NameColumn();
        for (long row = 0; row < list->GetItemCount(); ++row)
            names.push_back(list->GetCellText(row, column));
        return names;
    }

    int NameColumn() {
        const VListColumns* columns = recipes_->GetTablePanel()->GetColumns();
        for (int column = 0; column < columns->GetColumnCount(); ++column)
            if (columns->GetFieldId(column) == RECIPE_NAME)
                return column;
        ADD_FAILURE() << "no name column";
        return 0;
    }
};

}  // namespace

// Print List prints the rows the list shows, in their order, with the
// shown columns: a search narrows them, a click on a header sorts them.
TEST_F(PrintedPages, PrintListPrintsTheRowsOnScreenInTheirOrder) {
    for (const char* name : {"Amber Ale", "Black IPA", "Pale Ale", "Blackberry Wheat", "Black Lager", "Stout"})
        AddRecipe(name);
    recipes_->Refresh(nullptr);
    wxSearchCtrl* search = recipes_->GetTablePanel()->GetTitle()->GetSearchControl();
    ASSERT_NE(search, nullptr);
    search->SetValue("Black");
    ZyRunPendingEvents();
    VListCtrl* list = recipes_->GetTablePanel()->GetList();
    const std::vector<wxString> descending = {"Blackberry Wheat", "Black Lager", "Black IPA"};
    for (int click = 0; click < 2 && ShownNames() != descending; ++click)
        list->OnColumnClick(NameColumn());
    ASSERT_EQ(ShownNames(), descending);

    PdfPrinting printing;
    ASSERT_TRUE(ZyClickCommand(frame_, CMD_PRINT_REPORT));
    ASSERT_EQ(printing.offers.size(), 1u);
    EXPECT_TRUE(printing.offers[0].allPages) << "the dialog offers every page";
    const ZyPdf pdf = printing.OnlyPdf();
    size_t at = 0;
    for (const wxString& name : descending) {
        const size_t found = pdf.text.find(name, at);
        EXPECT_NE(found, wxString::npos) << name << " in its place:\n" << pdf.text;
        at = found == wxString::npos ? at : found + name.length();
    }
    for (const char* hidden : {"Amber Ale", "Pale Ale", "Stout"})
        EXPECT_EQ(pdf.text.find(hidden), wxString::npos) << hidden;
    // The page's width spreads the columns: a row's short values stay on its line.
    for (const wxString& line : wxSplit(pdf.text, '\n'))
        if (line.Contains("Black IPA")) {
            EXPECT_TRUE(line.Contains("All Grain") && line.Contains("5.00 gal")) << line;
        }
    wxString caption;
    recipes_->GetTablePanel()->GetColumns()->GetColumnLabel(NameColumn(), caption);
    EXPECT_NE(pdf.text.find(caption), wxString::npos) << "the shown column's caption";
}

// A brewer's long names and styles: the printed list spans the page, its
// short values keep to their line and the long names wrap in their column,
// in US and in metric units, with a decimal point and a decimal comma.
TEST_F(PrintedPages, APrintedListKeepsShortValuesWholeAndWrapsLongNames) {
    const wxString longName = AddLongNamedRecipes();
    ScopedNumberState numbers;
    const struct {
        const char* units;
        int volumeUnit;
        bool decimalComma;
        const char* volume;
    } cases[] = {{"US", UNIT_GAL, false, "13.96 gal"},
                 {"metric", UNIT_L, false, "52.84 l"},
                 {"metric with a decimal comma", UNIT_L, true, "52,84 l"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        VSetOptionInt(OPT_UNIT_VOLUME, c.volumeUnit);
        if (c.decimalComma)
            UseDecimalComma();
        recipes_->Refresh(nullptr);
        ZyRunPendingEvents();
        PdfPrinting printing;
        ASSERT_TRUE(ZyClickCommand(frame_, CMD_PRINT_REPORT));
        const ZyPdf pdf = printing.OnlyPdf();
        int rows = 0;
        for (const wxString& line : wxSplit(pdf.text, '\n')) {
            if (!line.Contains("Session Bitter") && !line.Contains("Grandfather's"))
                continue;
            ++rows;
            EXPECT_TRUE(line.Contains("All Grain")) << line;
            EXPECT_TRUE(line.Contains(c.volume)) << line;
        }
        EXPECT_EQ(rows, 4) << "a row's first line each: " << pdf.text;
        // The long name wraps inside its column, and so does the style.
        EXPECT_EQ(pdf.text.find(longName), wxString::npos) << "the long name on one line";
        for (const char* word : {"Extraordinarily", "Reserve", "Smoked", "Aged"})
            EXPECT_NE(pdf.text.find(word), wxString::npos) << word << " in " << pdf.text;
        // Spread over the page: the line of a row, as pdftotext lays it out,
        // reaches well past half of the page's 100-odd columns.
        size_t widest = 0;
        for (const wxString& line : wxSplit(pdf.text, '\n'))
            if (line.Contains("Session Bitter 1"))
                widest = std::max(widest, line.Strip(wxString::trailing).length());
        EXPECT_GT(widest, 55u) << pdf.text;
        EXPECT_EQ(pdf.text.find("Left out"), wxString::npos) << "every column fits: " << pdf.text;
    }
}

// The printed list is as wide as Page Setup leaves the page: a smaller
// paper or wider margins leave the last columns out and say so, and the
// same margins across a landscape page keep every column.
TEST_F(PrintedPages, APrintedListTakesTheWidthPageSetupLeaves) {
    AddLongNamedRecipes();
    recipes_->Refresh(nullptr);
    ZyRunPendingEvents();
    const struct {
        const char* page;
        wxPaperSize paper;
        wxPrintOrientation orientation;
        int margin;  // mm on every side
        const char* leftOut;
    } cases[] = {{"A5 portrait", wxPAPER_A5, wxPORTRAIT, 25, "Type, Batch, Date"},
                 {"A4 portrait with wide margins", wxPAPER_A4, wxPORTRAIT, 50, "Batch, Date"},
                 {"A4 landscape with those margins", wxPAPER_A4, wxLANDSCAPE, 50, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        PdfPrinting printing;
        printing.pageSetup = [&](wxPageSetupDialogData& data) {
            data.GetPrintData().SetPaperId(c.paper);
            data.SetPaperId(c.paper);
            data.GetPrintData().SetOrientation(c.orientation);
            data.SetMarginTopLeft(wxPoint(c.margin, c.margin));
            data.SetMarginBottomRight(wxPoint(c.margin, c.margin));
        };
        ASSERT_TRUE(ZyClickCommand(frame_, CMD_PAGE_SETUP));
        ASSERT_EQ(printing.pageSetups, 1);
        ASSERT_TRUE(ZyClickCommand(frame_, CMD_PRINT_REPORT));
        const ZyPdf pdf = printing.OnlyPdf();
        const wxString text = OneSpaced(pdf.text);
        const wxString leftOut = c.leftOut;
        if (leftOut.empty()) {
            EXPECT_FALSE(text.Contains("Left out")) << text;
        } else {
            EXPECT_TRUE(text.Contains("Left out for want of room: " + leftOut)) << text;
        }
        EXPECT_EQ(text.Contains("13.96 gal"), !leftOut.Contains("Batch")) << text;
        // The row's first line holds the values of the columns kept, whole.
        int rows = 0;
        for (const wxString& line : wxSplit(pdf.text, '\n')) {
            if (!line.Contains("Session Bitter"))
                continue;
            ++rows;
            EXPECT_EQ(line.Contains("All Grain"), !leftOut.Contains("Type")) << line;
        }
        EXPECT_EQ(rows, 3) << pdf.text;
    }
}

// A plain-text report reads in the preview as the UTF-8 it is written in.
TEST_F(PrintedPages, APlainTextReportShowsItsLettersAsWritten) {
    KData recipe = AddRecipe("Pine Weißbier");
    recipe.SetText(RECIPE_BREWER, "Jan Dvořák");
    SelectRecipe(recipe);
    VPanelPreview* preview = recipes_->GetTablePreview();
    wxChoice* reports = preview->GetReportChoice();
    ASSERT_NE(reports, nullptr);
    const int plainText = reports->FindString("Plain Text");
    ASSERT_NE(plainText, wxNOT_FOUND);
    reports->SetSelection(plainText);
    wxCommandEvent choose(wxEVT_CHOICE, VPanelPreview::kReportChoiceId);
    choose.SetEventObject(reports);
    choose.SetInt(plainText);
    reports->GetEventHandler()->ProcessEvent(choose);
    ASSERT_TRUE(preview->GetTempFile().EndsWith(".txt"));
    wxWebView* web = preview->GetWebView();
    ASSERT_NE(web, nullptr);
    EXPECT_TRUE(ZyPumpUntil([&] { return !web->IsBusy() && ZyWebPageText(*web).Contains("Jan Dvořák"); }, 20000))
        << ZyWebPageText(*web);
    EXPECT_TRUE(ZyWebPageText(*web).Contains("Pine Weißbier")) << ZyWebPageText(*web);
}

// The calendar prints as its preview shows it: the month's title in its
// large type above the items, and the items' icons at their size on screen.
TEST_F(PrintedPages, TheCalendarPrintsItsTitleAndIconsAtTheirSize) {
    KData recipe = AddRecipe("Calendar Kolsch");
    ASSERT_GT(recipe.GetIconId(), 0);
    ZyTestIcons icons({recipe.GetIconId()});
    ASSERT_TRUE(ZyClickCommand(frame_, CMD_VIEW_CALENDAR));
    VView* calendar = nullptr;
    ASSERT_TRUE(ZyWaitFor("calendar open", [&] {
        calendar = dynamic_cast<VView*>(document_->FindView(0, 0, VFIND_CALENDAR));
        return calendar && calendar->IsShownOnScreen();
    }));
    const wxString month = calendar->GetTitleCaption().BeforeFirst(' ');
    ASSERT_FALSE(month.empty());

    PdfPrinting printing;
    ASSERT_TRUE(ZyClickCommand(frame_, CMD_PRINT));
    const ZyPdf pdf = printing.OnlyPdf();
    ASSERT_NE(pdf.text.find("Kolsch"), wxString::npos) << pdf.text;
    // A 27-point title; the items' text in the calendar's small type.
    const double title = pdf.WordHeight(month);
    const double item = pdf.WordHeight("Kolsch");
    EXPECT_GT(title, 20) << month;
    EXPECT_LT(title, 40) << month;
    EXPECT_GT(title, 2 * item) << "the title larger than an item's text";
    // 16-pixel icons print 12 points wide, as a 96-dots-per-inch screen shows them.
    const std::vector<wxSize> printedIcons = pdf.ImagePoints();
    ASSERT_FALSE(printedIcons.empty()) << "the items' icons";
    for (const wxSize& icon : printedIcons) {
        EXPECT_NEAR(icon.x, 12, 2);
        EXPECT_NEAR(icon.y, 12, 2);
    }
}

// A long list prints no row cut across a page's end, and each page starts
// with the list's header row.
TEST_F(PrintedPages, PrintedRowsStayWholeUnderTheHeaderOfEachPage) {
    // Names long enough to wrap, their first and last words unique.
    std::vector<wxString> names;
    for (int n = 10; n < 80; ++n)
        names.push_back(
            wxString::Format("Ale%dstart brewed with a long name that wraps its cell over several "
                             "lines of the printed list Ale%dend",
                             n, n));
    for (const wxString& name : names)
        AddRecipe(name);
    recipes_->Refresh(nullptr);

    PdfPrinting printing;
    ASSERT_TRUE(ZyClickCommand(frame_, CMD_PRINT_REPORT));
    const ZyPdf pdf = printing.OnlyPdf();
    ASSERT_GT(pdf.pages, 2);
    const wxArrayString pages = wxSplit(pdf.text, '\f', '\0');
    wxString caption;
    recipes_->GetTablePanel()->GetColumns()->GetColumnLabel(NameColumn(), caption);
    for (size_t page = 0; page < pages.size(); ++page) {
        if (pages[page].Strip(wxString::both).empty())
            continue;
        EXPECT_NE(pages[page].find(caption), wxString::npos) << "the header on page " << page + 1;
    }
    for (int n = 10; n < 80; ++n) {
        const wxString first = wxString::Format("Ale%dstart", n);
        const wxString last = wxString::Format("Ale%dend", n);
        int pageOfFirst = -1, pageOfLast = -1;
        for (size_t page = 0; page < pages.size(); ++page) {
            if (pages[page].find(first) != wxString::npos)
                pageOfFirst = static_cast<int>(page);
            if (pages[page].find(last) != wxString::npos)
                pageOfLast = static_cast<int>(page);
        }
        EXPECT_NE(pageOfFirst, -1) << first;
        EXPECT_EQ(pageOfFirst, pageOfLast) << "the row of recipe " << n << " on one page";
    }
}
