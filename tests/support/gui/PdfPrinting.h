#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <wx/cmndata.h>
#include <wx/string.h>

#include "VLib/gui/print/VPrinting.h"
#include "support/gui/gtk/PrintDialogAnswer.h"

// A word of a printed page and its box in points from the page's top left
// corner (pdftotext -bbox); pages count from 1.
struct ZyPdfWord {
    int page = 0;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    wxString text;
};

// A printed PDF file as a reader sees it: its text laid out as on the page
// (pdftotext -layout) and its page count and page size in points (pdfinfo).
struct ZyPdf {
    wxString path;
    wxString text;
    int pages = 0;
    wxSize pagePoints;
    // The height in points of the first word `word` (pdftotext -bbox); 0
    // when the file has no such word.
    double WordHeight(const wxString& word) const;
    // Every word of the file in reading order.
    std::vector<ZyPdfWord> Words() const;
    // The size in points at which each image of the file is drawn
    // (pdfimages -list).
    std::vector<wxSize> ImagePoints() const;
};
// Reads a PDF file; a file that is missing or no PDF fails the test.
ZyPdf ZyReadPdf(const wxString& path);

// The toolkit's real printing installed while it lives, with GTK's print
// dialog shown and answered on screen as a user answers it: "Print to File"
// into a new PDF file of the sandbox and a click on Print, or a click on
// Cancel. What each dialog showed and each file written are kept; a dialog
// left unanswered fails the test. The page setup dialog is answered by
// `pageSetup` (none: Cancel). Commands are recorded, not run. The files
// printed are kept beside the screenshots, named after the test.
class PdfPrinting : public VPrinting {
public:
    PdfPrinting();
    ~PdfPrinting() override;
    PdfPrinting(const PdfPrinting&) = delete;
    PdfPrinting& operator=(const PdfPrinting&) = delete;

    VPrintResult Print(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data) override;
    bool ShowPreview(wxWindow* parent, std::unique_ptr<wxPrintPreview> preview, const wxString& title) override;
    bool PageSetup(wxWindow* parent, wxPageSetupDialogData& data) override;
    VPrintResult PrintHtmlFile(wxWindow* parent, const wxString& path) override;
    VPrintResult PrintWebView(wxWindow* parent, wxWebView& view) override;
    VCommandOutcome Run(const std::vector<wxString>& arguments) override;

    // The only PDF printed; fails the test unless exactly one was.
    ZyPdf OnlyPdf() const;

    bool cancel = false;
    // Told of each web view the program hands over to print, before its dialog.
    std::function<void(wxWebView&)> onWebView;
    std::function<void(wxPageSetupDialogData&)> pageSetup;
    int pageSetups = 0;
    std::vector<ZyPrintDialogSeen> offers;
    std::vector<wxString> pdfs;
    std::vector<std::vector<wxString>> runs;

private:
    ZyPrintDialogAnswerer answerer_;
    std::unique_ptr<VPrinting> toolkit_;
    VPrinting* previous_;
};
