#pragma once

#include <optional>
#include <vector>

#include <wx/cmndata.h>

#include "VLib/gui/print/VPrinting.h"

// Printing as a test scripts it, installed while it lives: every print,
// preview, page setup, HTML file and command is recorded and answered as
// told, and nothing reaches GTK, a printer or a program.
class RecordingPrinting : public VPrinting {
public:
    RecordingPrinting();
    ~RecordingPrinting() override;
    RecordingPrinting(const RecordingPrinting&) = delete;
    RecordingPrinting& operator=(const RecordingPrinting&) = delete;

    VPrintResult Print(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data) override;
    bool ShowPreview(wxWindow* parent, std::unique_ptr<wxPrintPreview> preview, const wxString& title) override;
    bool PageSetup(wxWindow* parent, wxPageSetupDialogData& data) override;
    VPrintResult PrintHtmlFile(wxWindow* parent, const wxString& path) override;
    VPrintResult PrintWebView(wxWindow* parent, wxWebView& view) override;
    VCommandOutcome Run(const std::vector<wxString>& arguments) override;

    // How prints and HTML files end; a print that prints takes the
    // orientation chosen, when one is.
    VPrintResult answer = VPrintResult::Printed;
    std::optional<wxPrintOrientation> chosenOrientation;
    // The orientation each print dialog opened with, and the page it printed.
    std::vector<wxPrintOrientation> startOrientations;
    std::vector<wxString> pageNames;
    // Each HTML file printed: its path and what it held then.
    std::vector<wxString> htmlPaths;
    std::vector<wxString> htmlTexts;
    // Web views printed as they show their page.
    std::vector<wxWebView*> webViews;
    // Previews: their titles; ShowPreview answers `previewShown`.
    std::vector<wxString> previewTitles;
    bool previewShown = true;
    // Page setup: the margins a user sets on OK; false answers Cancel.
    bool pageSetupOk = true;
    wxPoint chosenTopLeftMargin{7, 8};
    // Commands run and how they end.
    std::vector<std::vector<wxString>> runs;
    VCommandOutcome outcome{true, 0, wxString()};

private:
    VPrinting* previous_;
};
