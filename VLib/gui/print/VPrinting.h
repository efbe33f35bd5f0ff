#pragma once

#include <memory>
#include <vector>

#include <wx/string.h>

class wxHtmlEasyPrinting;
class wxPageSetupDialogData;
class wxPrintData;
class wxPrintDialogData;
class wxPrintPreview;
class wxPrintout;
class wxWebView;
class wxWindow;

// What became of a print job.
enum class VPrintResult {
    Printed,
    Cancelled,  // the user closed the print dialog
    Failed,     // the printer reported an error
};

// How a started command ended.
struct VCommandOutcome {
    bool started = false;
    int exitStatus = -1;  // the command's status when it ran to its end, else -1
    wxString reason;      // why it did not start or did not succeed
    bool Succeeded() const { return started && exitStatus == 0; }
};

// Everything printing asks of the platform: the print dialog and printer,
// the preview frame, page setup, web pages and HTML files, and the system's
// print command. GTK's print dialog is no wxDialog, so no dialog hook answers
// it: tests install a recording implementation, or answer GTK's dialog on
// screen.
class VPrinting {
public:
    virtual ~VPrinting() = default;

    // Shows the print dialog for `data` and prints the printout. After
    // Printed, `data` holds what the user chose in the dialog.
    virtual VPrintResult Print(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data) = 0;
    // Shows the preview in a frame of its own titled `title`, which takes it
    // over; false (the preview deleted) when it cannot be shown.
    virtual bool ShowPreview(wxWindow* parent, std::unique_ptr<wxPrintPreview> preview, const wxString& title) = 0;
    // The page setup dialog on `data`; true when the user pressed OK.
    virtual bool PageSetup(wxWindow* parent, wxPageSetupDialogData& data) = 0;
    // Prints an HTML file laid out as the web view shows it, on as many
    // pages as it takes (the print dialog first).
    virtual VPrintResult PrintHtmlFile(wxWindow* parent, const wxString& path) = 0;
    // Prints the page a web view shows (the print dialog first).
    virtual VPrintResult PrintWebView(wxWindow* parent, wxWebView& view) = 0;
    // Runs a command without a shell and waits for its end.
    virtual VCommandOutcome Run(const std::vector<wxString>& arguments) = 0;
};

// The toolkit's printing, GTK's dialogs shown.
std::unique_ptr<VPrinting> VMakeToolkitPrinting();

// The installed implementation (the toolkit's unless replaced).
VPrinting& VGetPrinting();
// Installs one (none restores the toolkit's) and answers the previous one;
// the caller keeps ownership.
VPrinting* VSetPrinting(VPrinting* printing);

// The shared HTML printer "Printing", whose print data and page setup every
// print starts from and takes back (paper, orientation, margins).
wxHtmlEasyPrinting& VSharedHtmlPrinter();
wxPrintData& VSharedPrintData();
wxPageSetupDialogData& VSharedPageSetup();
// The width in points that the shared paper, orientation and margins leave
// to print on, as a web page prints (VGtkPrintSettings.cpp).
double VSharedPrintableWidth();

// The messages of a print that did not print: "You cancelled printing", or
// the printer problem, both captioned "Printing". Nothing after Printed.
void VReportPrintResult(VPrintResult result, wxWindow* parent);
