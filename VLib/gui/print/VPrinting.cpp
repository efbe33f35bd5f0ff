#include "VLib/gui/print/VPrinting.h"

#include <wx/html/htmprint.h>

#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VError.h"

namespace {

VPrinting*& InstalledPrinting() {
    static VPrinting* installed = nullptr;
    return installed;
}

}  // namespace

VPrinting& VGetPrinting() {
    if (VPrinting* installed = InstalledPrinting())
        return *installed;
    static const std::unique_ptr<VPrinting> toolkit = VMakeToolkitPrinting();
    return *toolkit;
}

VPrinting* VSetPrinting(VPrinting* printing) {
    VPrinting* previous = InstalledPrinting();
    InstalledPrinting() = printing;
    return previous;
}

wxHtmlEasyPrinting& VSharedHtmlPrinter() {
    // Made on first use and kept to the end of the process: its parent (the
    // main window) is set by the application.
    static auto* printer = new wxHtmlEasyPrinting("Printing");
    return *printer;
}

wxPrintData& VSharedPrintData() { return *VSharedHtmlPrinter().GetPrintData(); }

wxPageSetupDialogData& VSharedPageSetup() { return *VSharedHtmlPrinter().GetPageSetupData(); }

void VReportPrintResult(VPrintResult result, wxWindow* parent) {
    // The user who cancelled knows it.
    if (result != VPrintResult::Failed)
        return;
    VMessagePrompt prompt;
    prompt.text = VTranslate("There was a problem printing.\nPerhaps your current printer is not set correctly?");
    prompt.caption = VTranslate("Printing");
    prompt.parent = parent;
    VShowMessage(prompt);
}
