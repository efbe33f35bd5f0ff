// Reports printed as a brewer prints them, into PDF files through GTK's
// "Print to File" printer, and read back as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/cmndata.h>
#include <wx/menu.h>
#include <wx/regex.h>
#include <wx/timer.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include "VLib/core/text/KFormatFlags.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/views/VPanelPreview.h"
#include "VLib/gui/views/VView.h"
#include "Zymora2/common/ZYCommandIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYMash.h"
#include "Zymora2/records/ZYMashStep.h"
#include "Zymora2/records/ZYStyle.h"
#include "support/RecipeBuilder.h"
#include "support/RecordingErrorSink.h"
#include "support/gui/BrewSheetSections.h"
#include "support/gui/EventPump.h"
#include "support/gui/PausedWebEngine.h"
#include "support/gui/PdfPrinting.h"
#include "support/gui/RecipesWindowFixture.h"
#include "support/gui/UserInput.h"

namespace {

// Notes long enough to carry the report onto a second page.
wxString LongNotes() {
    wxString notes;
    for (int line = 1; line <= 40; ++line)
        notes += wxString::Format("Brew day note %d: check the mash temperature and the gravity.\n", line);
    return notes + "End of the notes.";
}

// The address under which the web view reports a file loaded.
wxString FileUrl(const wxString& path) {
    wxString escaped;
    VPanelPreview::EscapePath(path, escaped);
    return "file://" + escaped;
}

// The last page a web view reported loaded.
class LastLoadedPage {
public:
    explicit LastLoadedPage(wxWebView& web) : web_(web) {
        web_.Bind(wxEVT_WEBVIEW_LOADED, &LastLoadedPage::OnLoaded, this);
    }
    ~LastLoadedPage() { web_.Unbind(wxEVT_WEBVIEW_LOADED, &LastLoadedPage::OnLoaded, this); }
    const wxString& Url() const { return url_; }

private:
    void OnLoaded(wxWebViewEvent& event) {
        url_ = event.GetURL();
        event.Skip();
    }
    wxWebView& web_;
    wxString url_;
};

// Lets the paused web engine run again once the program shows the busy
// cursor, the sign that it waits for a page.
class ResumeWhenBusy : public wxTimer {
public:
    explicit ResumeWhenBusy(ZyPausedWebEngine& engine) : engine_(engine) { Start(10); }

private:
    void Notify() override {
        if (wxIsBusy())
            engine_.Resume();
    }
    ZyPausedWebEngine& engine_;
};

// The text with each run of white space as one space: the printed lines
// break and pad where the report's text did not.
wxString OneSpaced(const wxString& text) {
    wxString spaced;
    for (const wxString& word : wxStringTokenize(text, " \t\r\n\f"))
        spaced << (spaced.empty() ? "" : " ") << word;
    return spaced;
}

// The text between two landmarks, empty when either is missing.
wxString Between(const wxString& text, const wxString& from, const wxString& to) {
    const size_t start = text.find(from);
    const size_t end = start == wxString::npos ? wxString::npos : text.find(to, start + from.length());
    return end == wxString::npos ? wxString() : text.Mid(start + from.length(), end - start - from.length());
}

// A figure of a record as a report shows it.
wxString Shown(const KData& record, int fieldId) {
    wxString text;
    record.FormatField(fieldId, text, KFMT_UNITS);
    return text;
}

// A template token of a record as a report expands it.
wxString Token(const KData& record, const char* token) {
    wxString text;
    EXPECT_TRUE(record.ResolveTemplateToken(token, text, 0)) << token;
    return text;
}

class PrintedReports : public RecipesWindowFixture {
protected:
    // The preview's Print button pressed with the mouse once the preview
    // shows the report; the print ends with a file or a dialog cancelled.
    void ClickPreviewPrint(const PdfPrinting& printing) {
        VPanelPreview* preview = recipes_->GetTablePreview();
        ASSERT_TRUE(ZyWaitFor("preview shown", [&] {
            return preview->GetShownFile() == preview->GetTempFile() && !preview->GetTempFile().empty();
        }));
        wxWindow* button = VFindControl(preview, VPanelPreview::kPrintId);
        ASSERT_NE(button, nullptr);
        const size_t before = printing.offers.size();
        ASSERT_TRUE(ZyClick(button));
        ASSERT_TRUE(ZyWaitFor("printed", [&] { return printing.offers.size() > before; }));
    }
};

}  // namespace

// The preview's Print button, the recipe editor's quick-access and ribbon
// Print and a table's Print with its preview hidden all print the whole
// report of the recipe, on as many pages as it takes, from a dialog that
// offers every page.
TEST_F(PrintedReports, EveryPrintPathPrintsTheWholeReportOfTheRecipe) {
    KData recipe = AddRecipe("Long Notes Stout", LongNotes());
    AddRecipe("Other Ale");
    struct Path {
        const char* what;
        std::function<void(PdfPrinting&)> print;
    };
    const std::vector<Path> paths = {
        {"the preview's Print button",
         [&](PdfPrinting& printing) {
             SelectRecipe(recipe);
             ClickPreviewPrint(printing);
         }},
        {"Print in the recipe editor",
         [&](PdfPrinting&) {
             VView* editor = OpenEditor(recipe);
             ASSERT_NE(editor, nullptr);
             ASSERT_TRUE(ZyClickCommand(frame_, CMD_PRINT));
             editor->Close();
         }},
        {"the recipe editor's ribbon Print",
         [&](PdfPrinting&) {
             VView* editor = OpenEditor(recipe);
             ASSERT_NE(editor, nullptr);
             ASSERT_TRUE(ZyClickCommand(frame_, CMD_PRINT_RECIPE));
             editor->Close();
         }},
        {"Print with the preview hidden",
         [&](PdfPrinting&) {
             recipes_->ShowPreviewPane(false);
             SelectRecipe(recipe);
             ASSERT_TRUE(ZyClickCommand(frame_, CMD_PRINT));
         }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.what);
        PdfPrinting printing;
        path.print(printing);
        ASSERT_EQ(printing.offers.size(), 1u) << "one print dialog";
        EXPECT_TRUE(printing.offers[0].allPages) << "the dialog offers every page";
        const ZyPdf pdf = printing.OnlyPdf();
        EXPECT_GE(pdf.pages, 2);
        EXPECT_TRUE(ZyMissingSections(pdf.text).empty()) << pdf.text;
        EXPECT_NE(pdf.text.find("Long Notes Stout"), wxString::npos);
        EXPECT_NE(pdf.text.find("End of the notes."), wxString::npos) << "the last line of the notes";
        EXPECT_EQ(pdf.text.find("Other Ale"), wxString::npos);
    }
}

// The brew sheet a brewer prints before brew day, chosen in the preview and
// printed with its Print button: the style without an empty bracket, each hop
// under its own heading, the estimates rather than measures nobody took, an
// empty log to write in, the water to prepare and the priming to package with.
TEST_F(PrintedReports, TheBrewSheetPrintsWhatTheRecipeAsksBeforeBrewDay) {
    KData recipe = AddRecipe("Sheet Ale");
    KData style(&Db(), recipe.GetInt(RECIPE_STYLE));
    style.SetText(STYLE_NAME, "American Pale Ale");
    style.SetText(STYLE_CATEGORY_NUMBER, "");
    style.SetInt(STYLE_LETTER, 0);
    RecipeBuilder(Db()).AddHop(recipe, "Hallertau", 4, 1, HOPUSE_FIRST_WORT, 60);
    // Gravities an older file holds, which nobody measured for this brew.
    recipe.SetDouble(RECIPE_OG, 1.046);
    recipe.SetDouble(RECIPE_FG, 1.010);
    ASSERT_NE(Shown(recipe, RECIPE_EST_ABV), Shown(recipe, RECIPE_ABV)) << "the prefilled measures differ";
    SelectRecipe(recipe);
    VPanelPreview* preview = recipes_->GetTablePreview();
    wxChoice* reports = preview->GetReportChoice();
    ASSERT_NE(reports, nullptr);
    const int brewSteps = reports->FindString("Brew Steps");
    ASSERT_NE(brewSteps, wxNOT_FOUND);
    ASSERT_TRUE(ZyChooseEntry(reports, brewSteps));
    PdfPrinting printing;
    ClickPreviewPrint(printing);
    const wxString text = OneSpaced(printing.OnlyPdf().text);

    EXPECT_NE(text.find("American Pale Ale"), wxString::npos) << text;
    EXPECT_EQ(text.find("( )"), wxString::npos) << text;
    EXPECT_EQ(text.find("()"), wxString::npos) << text;

    const wxString firstWort = Between(text, "First Wort Hops", "Boil");
    EXPECT_NE(firstWort.find("Hallertau"), wxString::npos) << text;
    EXPECT_EQ(firstWort.find(RecipeBuilder::kR1Hop), wxString::npos) << "a boil hop under First Wort Hops: " << text;

    const wxString figures = Between(text, "Est. OG", "1. Prepare the Water");
    EXPECT_NE(figures.find(Shown(recipe, RECIPE_EST_ABV)), wxString::npos) << figures;
    EXPECT_EQ(figures.find(Shown(recipe, RECIPE_ABV)), wxString::npos) << figures;

    const KData mash(&Db(), recipe.GetInt(RECIPE_MASH));
    const KData strike(&Db(), KData(&Db(), mash.GetInt(MASH_STEPS)).GetItem(0));
    const wxString grainWeight = Token(recipe, "mash_grain_weight");
    EXPECT_TRUE(grainWeight.EndsWith(" lbs")) << "the grain weight with its unit: " << grainWeight;
    const wxString water = Between(text, "1. Prepare the Water", "2. Mash");
    for (const wxString& line :
         {"Strike Water " + Token(strike, "display_infuse_amt") + " at " + Token(strike, "infuse_temp"),
          "Sparge Water " + Token(recipe, "sparge_volume") + " at " + Token(recipe, "sparge_temp"),
          "Grain " + grainWeight + " at " + Token(recipe, "grain_temp")})
        EXPECT_NE(water.find(line), wxString::npos) << line << " in: " << water;
    const wxString log = Between(text, "Brew Day Log", "Notes");
    EXPECT_FALSE(log.empty()) << text;
    EXPECT_EQ(log.find_first_of("0123456789"), wxString::npos) << "the log's boxes: " << log;
    EXPECT_NE(Between(text, "5. Package", "Brew Day Log").find(Shown(recipe, RECIPE_CARB_AMOUNT)), wxString::npos)
        << text;
}

// The printed sheet of an all-grain recipe whose mash profile has no step:
// its own sections numbered without a gap, none over nothing, and the strike
// water of one infusion with the line that says why.
TEST_F(PrintedReports, TheBrewSheetPrintsTheSectionsTheRecipeHasAndStrikeWaterWithoutAMashStep) {
    KData recipe = AddRecipe("Stepless Ale");
    KData(&Db(), KData(&Db(), recipe.GetInt(RECIPE_MASH)).GetInt(MASH_STEPS)).ClearList(false);
    SelectRecipe(recipe);
    VPanelPreview* preview = recipes_->GetTablePreview();
    wxChoice* reports = preview->GetReportChoice();
    ASSERT_NE(reports, nullptr);
    ASSERT_TRUE(ZyChooseEntry(reports, reports->FindString("Brew Steps")));
    PdfPrinting printing;
    ClickPreviewPrint(printing);
    const ZyPdf pdf = printing.OnlyPdf();
    const wxString text = OneSpaced(pdf.text);

    size_t at = 0;
    for (const char* heading : {"1. Prepare the Water", "2. Mash", "3. Boil (60 min)", "4. Ferment", "5. Package"}) {
        const size_t found = text.find(heading, at);
        EXPECT_NE(found, wxString::npos) << heading << " in its place: " << text;
        at = found == wxString::npos ? at : found;
    }
    EXPECT_EQ(text.find("Steep"), wxString::npos) << text;
    // Five numbered headings and no other: "6. Secondary" has nothing to head.
    wxRegEx numbered("(^| )[0-9]\\. [A-Z]");
    int headings = 0;
    for (wxString rest = text; numbered.Matches(rest); ++headings) {
        size_t start = 0;
        size_t length = 0;
        numbered.GetMatch(&start, &length);
        rest = rest.Mid(start + length);
    }
    EXPECT_EQ(headings, 5) << text;

    const wxString strike = Token(recipe, "strike_water");
    EXPECT_TRUE(strike.EndsWith(" F")) << strike;
    // The sheet's font joins "fi" into one glyph.
    wxString water = Between(text, "1. Prepare the Water", "2. Mash");
    water.Replace(wxString::FromUTF8("\xEF\xAC\x81"), "fi");
    EXPECT_NE(water.find("Strike Water " + strike), wxString::npos) << water;
    EXPECT_NE(water.find("The mash profile has no step: the strike water is for one infusion at 152.00 F."),
              wxString::npos)
        << water;
    const wxString total = Token(recipe, "total_water");
    EXPECT_NE(Between(text, "2. Mash", "3. Boil").find("total water " + total), wxString::npos) << text;
    std::cout << "the stepless brew sheet printed on " << pdf.pages << " pages" << std::endl;
}

namespace {

// The first word of the text on the printed pages; fails the test when there is none.
ZyPdfWord FirstWord(const std::vector<ZyPdfWord>& words, const wxString& text) {
    for (const ZyPdfWord& word : words)
        if (word.text == text)
            return word;
    ADD_FAILURE() << "no word " << text;
    return ZyPdfWord();
}

// How far down the pages their text reaches, added up: from each page's
// first line to its last.
double PrintedHeight(const std::vector<ZyPdfWord>& words, int pages) {
    double height = 0;
    for (int page = 1; page <= pages; ++page) {
        double top = 0;
        double bottom = 0;
        for (const ZyPdfWord& word : words) {
            if (word.page != page)
                continue;
            top = bottom == 0 ? word.top : std::min(top, word.top);
            bottom = std::max(bottom, word.bottom);
        }
        height += bottom - top;
    }
    return height;
}

}  // namespace

// Both brew sheets of a typical recipe printed at the size their template
// sets: the tables' text as large as the paragraphs', the whole printable
// width used rather than the page shrunk to hold a table too wide for it,
// and only as many pages as the text needs.
TEST_F(PrintedReports, TheBrewSheetsPrintAtTheirOwnSizeAcrossThePageOnThePagesTheyNeed) {
    KData recipe = AddRecipe("Sheet Ale");
    RecipeBuilder(Db()).AddHop(recipe, "Hallertau", 4, 1, HOPUSE_FIRST_WORT, 60);
    SelectRecipe(recipe);
    wxChoice* reports = recipes_->GetTablePreview()->GetReportChoice();
    ASSERT_NE(reports, nullptr);
    PdfPrinting printing;
    for (const char* sheet : {"Brew Steps", "Classic Brewsheet"}) {
        SCOPED_TRACE(sheet);
        ASSERT_TRUE(ZyChooseEntry(reports, reports->FindString(sheet)));
        const size_t printed = printing.pdfs.size();
        ClickPreviewPrint(printing);
        ASSERT_EQ(printing.pdfs.size(), printed + 1);
        const ZyPdf pdf = ZyReadPdf(printing.pdfs.back());
        const std::vector<ZyPdfWord> words = pdf.Words();
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(pdf.text.Contains("Sanitise"), wxString(sheet) == "Brew Steps") << "the sheet chosen: " << pdf.text;

        // The sheet's title starts at the left margin; the right one is as wide.
        const double margin = FirstWord(words, "Sheet").left;
        const double width = pdf.pagePoints.x - 2 * margin;
        // The estimates' table is as wide as the page allows, its four columns
        // alike: the last caption is centred in the last quarter.
        const ZyPdfWord calories = FirstWord(words, "Calories");
        EXPECT_NEAR((calories.left + calories.right) / 2, margin + width * 7 / 8, 3) << "the page is scaled";
        const ZyPdfWord cell = FirstWord(words, "Primary");
        const ZyPdfWord paragraph = FirstWord(words, "pre-boil");
        EXPECT_NEAR(cell.bottom - cell.top, paragraph.bottom - paragraph.top, 0.2) << "a table's text is another size";
        // Each page but the last is full up to a few lines.
        const double printable = pdf.pagePoints.y - 2 * margin;
        EXPECT_GT(PrintedHeight(words, pdf.pages), (pdf.pages - 1) * printable)
            << "the text fits on fewer than " << pdf.pages << " pages";
        std::cout << sheet << " printed on " << pdf.pages << " pages" << std::endl;
    }
}

// A table's Print prints the record selected, whether or not its preview
// pane shows it.
TEST_F(PrintedReports, PrintWithThePreviewHiddenPrintsTheSelectedRecipe) {
    KData first = AddRecipe("First Porter");
    KData second = AddRecipe("Second Bitter");
    SelectRecipe(first);
    recipes_->ShowPreviewPane(false);
    SelectRecipe(second);
    PdfPrinting printing;
    ASSERT_TRUE(ZyClickCommand(frame_, CMD_PRINT));
    const ZyPdf pdf = printing.OnlyPdf();
    EXPECT_NE(pdf.text.find("Second Bitter"), wxString::npos) << pdf.text;
    EXPECT_EQ(pdf.text.find("First Porter"), wxString::npos) << pdf.text;
}

// Print right after a click on another row prints that row's recipe: the
// web view answers the new report's address as soon as it is asked to load
// it, while it still shows the report before. Here its engine takes in
// nothing until Print waits for it, or never, so the moment between the
// click and the load lasts as long as the test needs.
TEST_F(PrintedReports, PrintRightAfterAClickOnAnotherRowPrintsThatRowsRecipe) {
    KData first = AddRecipe("First Porter");
    KData second = AddRecipe("Second Bitter");
    VPanelPreview* preview = recipes_->GetTablePreview();
    wxWebView* web = preview->GetWebView();
    ASSERT_NE(web, nullptr);
    const LastLoadedPage loaded(*web);
    for (const bool engineResumes : {true, false}) {
        SCOPED_TRACE(engineResumes ? "the page loads while Print waits" : "the page never loads");
        SelectRecipe(first);
        ASSERT_TRUE(ZyWaitFor("first report loaded", [&] { return loaded.Url() == FileUrl(preview->GetTempFile()); }));
        PdfPrinting printing;
        ZyPausedWebEngine engine;
        ASSERT_TRUE(engine.Paused()) << "the web view's engine runs in a process of its own";
        std::vector<std::string> loadedWhenPrinted;
        printing.onWebView = [&](wxWebView&) {
            loadedWhenPrinted.push_back(loaded.Url().utf8_string());
            engine.Resume();
        };
        std::unique_ptr<ResumeWhenBusy> resume;
        if (engineResumes)
            resume = std::make_unique<ResumeWhenBusy>(engine);
        SelectRecipe(second);
        ASSERT_TRUE(ZyClickCommand(frame_, CMD_PRINT));
        engine.Resume();
        if (engineResumes)
            EXPECT_EQ(loadedWhenPrinted, std::vector<std::string>{FileUrl(preview->GetTempFile()).utf8_string()})
                << "the web view printed once it had loaded the selected recipe's report; it shows "
                << web->GetCurrentURL() << (web->IsBusy() ? ", still loading" : "") << ", the preview "
                << preview->GetShownFile();
        else
            EXPECT_TRUE(loadedWhenPrinted.empty()) << "a web view still loading is not printed";
        const ZyPdf pdf = printing.OnlyPdf();
        EXPECT_NE(pdf.text.find("Second Bitter"), wxString::npos) << pdf.text;
        EXPECT_EQ(pdf.text.find("First Porter"), wxString::npos) << pdf.text;
    }
}

// A cancelled print is silent, on the web view's path as on the others.
TEST_F(PrintedReports, ACancelledPrintIsSilent) {
    KData recipe = AddRecipe("Cancelled Mild");
    SelectRecipe(recipe);
    PdfPrinting printing;
    printing.cancel = true;
    ScriptPrompts prompts;
    ClickPreviewPrint(printing);
    ASSERT_EQ(printing.offers.size(), 1u);
    EXPECT_TRUE(prompts.Messages().empty()) << prompts.Messages()[0].text;
    EXPECT_TRUE(printing.pdfs.empty());
}

// Page Setup sits in the File menu beside Print, and a print after it
// comes on its paper, in its orientation.
TEST_F(PrintedReports, PageSetupFromTheFileMenuShapesThePrintedPage) {
    wxMenuBar* bar = frame_->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    wxMenu* fileMenu = nullptr;
    ASSERT_NE(bar->FindItem(CMD_PAGE_SETUP, &fileMenu), nullptr) << "a menu item for Page Setup";
    ASSERT_NE(fileMenu, nullptr);
    EXPECT_NE(fileMenu->FindItem(CMD_PRINT), nullptr) << "beside Print";

    KData recipe = AddRecipe("Landscape Lager");
    SelectRecipe(recipe);
    PdfPrinting printing;
    printing.pageSetup = [](wxPageSetupDialogData& data) {
        data.GetPrintData().SetOrientation(wxLANDSCAPE);
        data.SetMarginTopLeft(wxPoint(10, 10));
        data.SetMarginBottomRight(wxPoint(10, 10));
    };
    ASSERT_TRUE(ZyClickCommand(frame_, CMD_PAGE_SETUP));
    EXPECT_EQ(printing.pageSetups, 1);
    ClickPreviewPrint(printing);
    ASSERT_EQ(printing.offers.size(), 1u);
    EXPECT_TRUE(printing.offers[0].landscape);
    const ZyPdf pdf = printing.OnlyPdf();
    EXPECT_GT(pdf.pagePoints.x, pdf.pagePoints.y) << "landscape";
    EXPECT_NE(pdf.text.find("Landscape Lager"), wxString::npos);
}

namespace {

class PrintedReportsPaneHidden : public PrintedReports {
protected:
    PrintedReportsPaneHidden() { previewPane_ = 0; }
};

}  // namespace

// After a start with the preview pane hidden, Print prints the selected recipe.
TEST_F(PrintedReportsPaneHidden, PrintPrintsTheSelectedRecipe) {
    ASSERT_FALSE(recipes_->GetTablePreview()->IsShown());
    KData recipe = AddRecipe("Hidden Pane Saison");
    SelectRecipe(recipe);
    PdfPrinting printing;
    ASSERT_TRUE(ZyClickCommand(frame_, CMD_PRINT));
    const ZyPdf pdf = printing.OnlyPdf();
    EXPECT_NE(pdf.text.find("Hidden Pane Saison"), wxString::npos) << pdf.text;
}
