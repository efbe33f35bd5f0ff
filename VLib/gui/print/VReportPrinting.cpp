/*
 * Chooses who prints a finished report and carries it out through the installed VPrinting: KS_TEXT
 * goes to the lp command, any other type to a page printer. Failures are shown to the user here,
 * so callers get only a bool.
 */
#include "VLib/gui/print/VReportPrinting.h"

#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/xml/KStream.h"
#include "VLib/gui/print/VPrinting.h"

std::vector<wxString> VTextPrintArguments(const wxString& path) {
    // No shell reads these, so a path with spaces needs no quoting.
    return {"lp",          "-o", "cpi=17",         "-o", "page-left=25", "-o", "page-right=25", "-o",
            "page-top=25", "-o", "page-bottom=25", path};
}

VReportPrinter VChooseReportPrinter(int reportType, bool webViewShowsTheFile) {
    if (reportType == KS_TEXT)
        return VReportPrinter::PrintCommand;
    return webViewShowsTheFile ? VReportPrinter::WebView : VReportPrinter::HtmlPrinter;
}

bool VPrintTextFile(const wxString& path, wxWindow* parent) {
    const VCommandOutcome outcome = VGetPrinting().Run(VTextPrintArguments(path));
    if (!outcome.Succeeded()) {
        VLibError(VTranslate("The text report could not be printed."), outcome.reason);
        return false;
    }
    VMessagePrompt prompt;
    prompt.text = "Printing text file to default printer";
    prompt.parent = parent;
    VShowMessage(prompt);
    return true;
}

bool VPrintReportFile(const wxString& path, int reportType, wxWindow* parent) {
    // No web view is at hand here, so false leaves only the print command or the HTML printer.
    if (VChooseReportPrinter(reportType, false) == VReportPrinter::PrintCommand)
        return VPrintTextFile(path, parent);
    const VPrintResult result = VGetPrinting().PrintHtmlFile(parent, path);
    // A cancelled print shows no message but still makes the function return false.
    VReportPrintResult(result, parent);
    return result == VPrintResult::Printed;
}
