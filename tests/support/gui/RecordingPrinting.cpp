/*
 * Puts itself in the place of the program's printing for as long as it lives: the constructor
 * installs it through VSetPrinting and keeps what that returns, and the destructor installs that
 * one again, so nested recorders must end in reverse order. In between, calls note what they were
 * given in the public vectors and answer from the public fields, which a test sets beforehand.
 */
#include "support/gui/RecordingPrinting.h"

#include <wx/ffile.h>
#include <wx/print.h>

RecordingPrinting::RecordingPrinting() : previous_(VSetPrinting(this)) {}

RecordingPrinting::~RecordingPrinting() { VSetPrinting(previous_); }

VPrintResult RecordingPrinting::Print(wxWindow*, wxPrintout& printout, wxPrintDialogData& data) {
    startOrientations.push_back(data.GetPrintData().GetOrientation());
    pageNames.push_back(printout.GetTitle());
    // Only a print that ends as Printed changes the caller's data; with another answer the
    // orientation stays as it came in.
    if (answer == VPrintResult::Printed && chosenOrientation)
        data.GetPrintData().SetOrientation(*chosenOrientation);
    return answer;
}

bool RecordingPrinting::ShowPreview(wxWindow*, std::unique_ptr<wxPrintPreview>, const wxString& title) {
    previewTitles.push_back(title);
    return previewShown;
}

bool RecordingPrinting::PageSetup(wxWindow*, wxPageSetupDialogData& data) {
    if (pageSetupOk)
        data.SetMarginTopLeft(chosenTopLeftMargin);
    return pageSetupOk;
}

VPrintResult RecordingPrinting::PrintHtmlFile(wxWindow*, const wxString& path) {
    htmlPaths.push_back(path);
    wxString text;
    // A missing file is noted with empty text, so htmlPaths and htmlTexts keep matching indexes.
    if (wxFileExists(path))
        wxFFile(path).ReadAll(&text);
    htmlTexts.push_back(text);
    return answer;
}

VPrintResult RecordingPrinting::PrintWebView(wxWindow*, wxWebView& view) {
    webViews.push_back(&view);
    return answer;
}

VCommandOutcome RecordingPrinting::Run(const std::vector<wxString>& arguments) {
    runs.push_back(arguments);
    return outcome;
}
