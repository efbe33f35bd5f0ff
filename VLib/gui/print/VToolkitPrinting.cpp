// The platform's printing: GTK's print and page setup dialogs through the
// toolkit, web pages through WebKit, and the system's commands through
// posix_spawn.
#include <cerrno>
#include <cstring>
#include <string>

#include <spawn.h>
#include <sys/wait.h>

#include <wx/print.h>
#include <wx/printdlg.h>

#include "VLib/gui/boxes/VCenterDialog.h"
#include "VLib/gui/print/VPrinting.h"
#include "VLib/gui/print/VWebPagePrinting.h"

// POSIX leaves this declaration to the program; the spawned command gets its environment through
// it.
extern char** environ;

namespace {

// Meant for right after a print that returned false: the toolkit keeps the last error in one
// static place, which the next print overwrites. Whatever is not an error counts as cancelled.
VPrintResult LastPrinterResult() {
    return wxPrinter::GetLastError() == wxPRINTER_ERROR ? VPrintResult::Failed : VPrintResult::Cancelled;
}

class VToolkitPrinting : public VPrinting {
public:
    VPrintResult Print(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data) override {
        // The printer works on its own copy of the data, so the caller's stays as it was unless
        // the print succeeds.
        wxPrinter printer(&data);
        if (!printer.Print(parent, &printout, true))
            return LastPrinterResult();
        data = printer.GetPrintDialogData();
        return VPrintResult::Printed;
    }

    bool ShowPreview(wxWindow* parent, std::unique_ptr<wxPrintPreview> preview, const wxString& title) override {
        if (!preview || !preview->IsOk())
            return false;
        // The frame takes the preview over and deletes it; the frame itself is destroyed when the
        // user closes it.
        auto* frame = new wxPreviewFrame(preview.release(), parent, title, wxDefaultPosition, wxDefaultSize,
                                         wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame");
        VCenterDialog(frame);
        // Builds the canvas and the control bar, so it has to come before the frame is shown.
        frame->Initialize();
        frame->Maximize();
        frame->Show();
        return true;
    }

    bool PageSetup(wxWindow* parent, wxPageSetupDialogData& data) override {
        wxPageSetupDialog dialog(parent, &data);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        data = dialog.GetPageSetupDialogData();
        return true;
    }

    VPrintResult PrintHtmlFile(wxWindow* parent, const wxString& path) override {
        return VPrintHtmlFileAsWebPage(path, parent);
    }

    VPrintResult PrintWebView(wxWindow* parent, wxWebView& view) override { return VPrintWebPage(view, parent); }

    VCommandOutcome Run(const std::vector<wxString>& arguments) override {
        VCommandOutcome outcome;
        if (arguments.empty()) {
            outcome.reason = "no command";
            return outcome;
        }
        // The arguments in the system's multibyte encoding, as the command reads them.
        std::vector<std::string> bytes;
        for (const wxString& argument : arguments)
            bytes.emplace_back(argument.mb_str());
        // These pointers lead into the strings above, so they are taken only once that vector is
        // complete; growing it later could move the strings.
        std::vector<char*> argv;
        for (std::string& argument : bytes)
            argv.push_back(argument.data());
        // The argument list ends at a null pointer, as there is no count.
        argv.push_back(nullptr);
        pid_t child = 0;
        // Looks the command up in PATH and returns the error code itself instead of setting errno.
        const int error = ::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
        if (error != 0) {
            outcome.reason = wxString::Format("%s: %s", arguments.front(), wxString(std::strerror(error)));
            return outcome;
        }
        outcome.started = true;
        int status = 0;
        pid_t waited = 0;
        // A signal can interrupt the wait while the command still runs; waiting again keeps its
        // status from being lost.
        do {
            waited = ::waitpid(child, &status, 0);
        } while (waited < 0 && errno == EINTR);
        // An exit with status 1 gives exitStatus 1 and a reason; death by a signal leaves
        // exitStatus at -1, so neither counts as success.
        if (waited == child && WIFEXITED(status)) {
            outcome.exitStatus = WEXITSTATUS(status);
            if (outcome.exitStatus != 0)
                outcome.reason = wxString::Format("%s ended with status %d", arguments.front(), outcome.exitStatus);
        } else if (waited == child && WIFSIGNALED(status)) {
            outcome.reason = wxString::Format("%s was stopped by signal %d", arguments.front(), WTERMSIG(status));
        } else {
            outcome.reason = wxString::Format("%s: %s", arguments.front(), wxString(std::strerror(errno)));
        }
        return outcome;
    }
};

}  // namespace

std::unique_ptr<VPrinting> VMakeToolkitPrinting() { return std::make_unique<VToolkitPrinting>(); }
