/*
 * Turns a test's print jobs into PDF files in the sandbox and reads such files back through
 * poppler's command-line tools. While a PdfPrinting lives it is the installed printing: it hands
 * print jobs and previews on to the toolkit's printing, and its answerer gives the print dialog a
 * file to print to. Page setup and external commands are answered here without the toolkit. The
 * paths gathered in pdfs serve OnlyPdf and the copies made at the end.
 */
#include "support/gui/PdfPrinting.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/print.h>
#include <wx/regex.h>
#include <wx/utils.h>

#include "support/TestSandbox.h"
#include "support/gui/DialogExpectations.h"
#include "support/gui/DisplayInput.h"
#include "support/gui/ScreenCapture.h"

namespace {

// Runs a reader of poppler-utils (no shell: the toolkit splits the quoted
// arguments); its standard output.
wxString ReaderOutput(const std::vector<wxString>& arguments) {
    wxString command;
    for (const wxString& argument : arguments)
        command << (command.empty() ? "" : " ") << '"' << argument << '"';
    wxArrayString output;
    wxArrayString errors;
    // Waits for the tool to finish, but leaves the program's windows enabled meanwhile.
    const long status = wxExecute(command, output, errors, wxEXEC_SYNC | wxEXEC_NODISABLE);
    EXPECT_EQ(status, 0) << arguments.front() << " on " << arguments.back() << ": " << wxJoin(errors, '\n');
    // The null escape character switches off escaping here and in the matching wxSplit calls, so
    // backslashes in the text come through unchanged.
    return wxJoin(output, '\n', '\0');
}

}  // namespace

std::vector<ZyPdfWord> ZyPdf::Words() const {
    std::vector<ZyPdfWord> words;
    wxRegEx entry("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>",
                  wxRE_ADVANCED);
    int page = 0;
    for (const wxString& line : wxSplit(ReaderOutput({"pdftotext", "-bbox", path, "-"}), '\n', '\0')) {
        // Words follow the tag of their page, so counting the tags numbers the pages from 1.
        if (line.Contains("<page "))
            ++page;
        if (!entry.Matches(line))
            continue;
        ZyPdfWord word;
        word.page = page;
        // ToCDouble expects a decimal point whatever the locale, as the tool writes it.
        entry.GetMatch(line, 1).ToCDouble(&word.left);
        entry.GetMatch(line, 2).ToCDouble(&word.top);
        entry.GetMatch(line, 3).ToCDouble(&word.right);
        entry.GetMatch(line, 4).ToCDouble(&word.bottom);
        word.text = entry.GetMatch(line, 5);
        words.push_back(word);
    }
    return words;
}

double ZyPdf::WordHeight(const wxString& word) const {
    // Takes the first word that matches exactly, on any page: a box from 72 to 84 gives 12 points,
    // and 0 means that no word matched.
    for (const ZyPdfWord& found : Words())
        if (found.text == word)
            return found.bottom - found.top;
    return 0;
}

std::vector<wxSize> ZyPdf::ImagePoints() const {
    std::vector<wxSize> sizes;
    wxArrayString lines = wxSplit(ReaderOutput({"pdfimages", "-list", path}), '\n', '\0');
    // Two heading lines, then: page num type width height color comp bpc
    // enc interp object ID x-ppi y-ppi size ratio.
    for (size_t line = 2; line < lines.size(); ++line) {
        // The columns are padded with runs of spaces, which split into empty fields; these are
        // dropped so that the column numbers below hold.
        const wxArrayString fields = wxSplit(lines[line].Strip(wxString::both), ' ', '\0');
        std::vector<wxString> words;
        for (const wxString& field : fields)
            if (!field.empty())
                words.push_back(field);
        long width = 0;
        long height = 0;
        double ppiX = 0;
        double ppiY = 0;
        // A point is 1/72 inch, so 600 pixels at 150 ppi come to 288 points; adding 0.5 rounds to
        // the nearest. Rows with too few columns or no resolution are skipped.
        if (words.size() >= 14 && words[3].ToLong(&width) && words[4].ToLong(&height) && words[12].ToCDouble(&ppiX) &&
            words[13].ToCDouble(&ppiY) && ppiX > 0 && ppiY > 0)
            sizes.emplace_back(static_cast<int>(width * 72 / ppiX + 0.5), static_cast<int>(height * 72 / ppiY + 0.5));
    }
    return sizes;
}

ZyPdf ZyReadPdf(const wxString& path) {
    ZyPdf pdf;
    pdf.path = path;
    EXPECT_TRUE(wxFileExists(path)) << "no file " << path;
    // The expectation does not stop the function; without this return each tool would add a
    // failure of its own for the missing file.
    if (!wxFileExists(path))
        return pdf;
    pdf.text = ReaderOutput({"pdftotext", "-layout", path, "-"});
    const wxString info = ReaderOutput({"pdfinfo", path});
    wxRegEx pages("Pages:[ \t]+([0-9]+)");
    long count = 0;
    if (pages.Matches(info) && pages.GetMatch(info, 1).ToLong(&count))
        pdf.pages = static_cast<int>(count);
    wxRegEx size("Page size:[ \t]+([0-9.]+) x ([0-9.]+) pts");
    double width = 0;
    double height = 0;
    // Rounds to whole points: 595.276 x 841.89 becomes 595 x 842.
    if (size.Matches(info) && size.GetMatch(info, 1).ToCDouble(&width) && size.GetMatch(info, 2).ToCDouble(&height))
        pdf.pagePoints = wxSize(static_cast<int>(width + 0.5), static_cast<int>(height + 0.5));
    EXPECT_GT(pdf.pages, 0) << "pdfinfo read no pages of " << path << ":\n" << info;
    return pdf;
}

PdfPrinting::PdfPrinting()
    : answerer_(
          [this](const ZyPrintDialogSeen& seen) {
              // Recorded before the cancel check, so a cancelled dialog counts as an offer but
              // adds no PDF.
              offers.push_back(seen);
              if (cancel)
                  return std::string();
              const wxString pdf = wxString::Format("%s/printed-%zu.pdf", TestSandboxDir(), pdfs.size() + 1);
              // A file left by an earlier fixture under the same number would otherwise pass for
              // this job's output.
              if (wxFileExists(pdf))
                  wxRemoveFile(pdf);
              // The path is noted before the job has written anything, so an entry does not prove
              // that the file exists.
              pdfs.push_back(pdf);
              return std::string(pdf.fn_str());
          },
          ZyPrintDialogHands{[](int x, int y) { ZyDisplayInput::MovePointer(wxPoint(x, y)); },
                             [](bool down) { ZyDisplayInput::Button(1, down); }}),
      toolkit_(VMakeToolkitPrinting()),
      previous_(VSetPrinting(this)) {}

PdfPrinting::~PdfPrinting() {
    // Put back first, so that no print call can reach this object while it is being taken apart.
    VSetPrinting(previous_);
    for (const std::string& problem : answerer_.problems)
        ADD_FAILURE() << problem;
    // Kept beside the screenshots, for a look at the printed pages.
    wxFileName::Mkdir(ZY_SCREENSHOT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    for (size_t file = 0; file < pdfs.size(); ++file) {
        // Borrows the screenshot's folder and name and changes only the extension.
        wxFileName kept(ZyScreenshotPath(wxString::Format("printed-%zu", file + 1)));
        kept.SetExt("pdf");
        if (wxFileExists(pdfs[file]))
            wxCopyFile(pdfs[file], kept.GetFullPath());
    }
}

VPrintResult PdfPrinting::Print(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data) {
    // Must be a named object: it has to last until the toolkit's call returns, and an unnamed
    // temporary would be gone before the dialog shows.
    const ZyAnsweredPrintDialog answered;
    return toolkit_->Print(parent, printout, data);
}

bool PdfPrinting::ShowPreview(wxWindow* parent, std::unique_ptr<wxPrintPreview> preview, const wxString& title) {
    return toolkit_->ShowPreview(parent, std::move(preview), title);
}

bool PdfPrinting::PageSetup(wxWindow*, wxPageSetupDialogData& data) {
    ++pageSetups;
    // Without a pageSetup function the dialog counts as cancelled, though the request has been
    // counted.
    if (!pageSetup)
        return false;
    pageSetup(data);
    return true;
}

VPrintResult PdfPrinting::PrintHtmlFile(wxWindow* parent, const wxString& path) {
    return toolkit_->PrintHtmlFile(parent, path);
}

VPrintResult PdfPrinting::PrintWebView(wxWindow* parent, wxWebView& view) {
    // Runs before the job starts, so a test can look at the view as it is about to be printed.
    if (onWebView)
        onWebView(view);
    return toolkit_->PrintWebView(parent, view);
}

VCommandOutcome PdfPrinting::Run(const std::vector<wxString>& arguments) {
    // Nothing is executed: the arguments are kept for the test, and the caller is told of success.
    runs.push_back(arguments);
    return VCommandOutcome{true, 0, wxString()};
}

ZyPdf PdfPrinting::OnlyPdf() const {
    EXPECT_EQ(pdfs.size(), 1u) << "PDF files printed";
    // With several files the expectation fails and the last one is read; with none an empty result
    // avoids back() on an empty list.
    return pdfs.empty() ? ZyPdf() : ZyReadPdf(pdfs.back());
}
