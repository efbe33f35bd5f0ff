#include <memory>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/snglinst.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/KResource.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/core/text/VDateText.h"
#include "VLib/gui/boxes/VGuiErrorSink.h"
#include "VLib/gui/boxes/VMessageBox.h"
#include "VLib/gui/commands/VGuiYield.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "VLib/gui/theme/VTheme.h"
#include "VLib/net/VCurlGlobal.h"
#include "Zymora2/cloud/gui/ZYCloudForms.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/ZYDefaultTexts.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/gui/ZYColorSwatches.h"
#include "Zymora2/document/gui/ZYDocumentWindows.h"
#include "Zymora2/document/options/ZYImmediateOptions.h"
#include "Zymora2/document/options/ZYOptionsTables.h"
#include "Zymora2/editor/gui/ZYRecipeEditorForms.h"
#include "Zymora2/shell/ZYAppServices.h"
#include "Zymora2/shell/ZYAutomationProbe.h"
#include "Zymora2/shell/ZYFrame.h"
#include "Zymora2/shell/ZYHandedFiles.h"
#include "Zymora2/shell/ZYInstanceChannel.h"
#include "Zymora2/shell/commands/ZYRouter.h"
#include "Zymora2/tools/gui/ZYToolForms.h"

namespace {

constexpr int kRunningNoAnswerText = 6513;
constexpr int kRunningPutOffFilesText = 9600;
constexpr int kRunningPutOffText = 9601;
// Opening a large file in the running program may take this long.
constexpr int kHandOverMilliseconds = 120000;
// How long a program that is ending may take to let go of its lock before
// it is asked again whether it still is ending.
constexpr long kEndingMilliseconds = 30000;

}  // namespace

// The application object: starts the library, holds the one-per-user lock,
// creates the document and the main window, reports what an event throws,
// and saves everything at exit.
class ZYApp : public wxApp {
public:
    // Made before the toolkit starts and before any thread of its own.
    ZYApp() { VReadTimeZoneOnce(); }

    bool OnInit() override {
        // libcurl starts before any transfer and ends after the last (OnExit).
        curl_ = std::make_unique<VCurlGlobal>();
        // Before anything can fail, so that failures reach the user as boxes.
        VInstallGuiErrorSink();
        return RunStartUp([this] { return StartUp(); });
    }

    void HandleEvent(wxEvtHandler* handler, wxEventFunction function, wxEvent& event) const override {
        DispatchReported([&] { wxApp::HandleEvent(handler, function, event); });
    }

    int OnExit() override {
        if (document_) {
            RunExitSteps([this] { document_->Storage().Shutdown(); }, [] { VLib::SaveOptions(); });
        }
        // Everything is written: a start from now on goes ahead. The lock goes
        // before the channel, so that a start finding no one to answer finds
        // the lock gone too and does not say that the program is running.
        checker_.reset();
        Release();
        // Every transfer worker stopped with the main window's close.
        curl_.reset();
        return wxApp::OnExit();
    }

private:
    bool StartUp() {
        // Long data steps let the windows repaint, never start a command.
        VInstallGuiYield();
        VPaths::UseBuildResources(ZY_BUILD_PROGRAM, ZY_BUILD_RESOURCES_DIR);
        VLib::Init("Zymora2");
        DefineOptionsTables(VLib::GetOptionsStore());
        KData options = VLib::GetOpts();
        ApplyImmediateOptions(options, nullptr);
        RegisterDefaultTexts(*VLib::GetResource());
        int probeDescriptor = -1;
        wxArrayString files;
        for (int i = 1; i < argc; ++i) {
            const int descriptor = AutomationDescriptor(argv[i]);
            if (descriptor >= 0) {
                probeDescriptor = descriptor;
                continue;
            }
            if (PendingOpenFile().empty())
                PendingOpenFile() = argv[i];
            // Absolute: the running program may have another working folder.
            wxFileName file(argv[i]);
            file.MakeAbsolute();
            files.Add(file.GetFullPath());
        }

        // The lock and the socket have one key: the program that holds the
        // lock is the one that listens.
        const ZYInstanceLock lock = InstanceLock();
        const wxString socketPath = ZYInstanceSocketPath(lock.folder);
        checker_ = std::make_unique<wxSingleInstanceChecker>();
        if (IsAnotherInstanceRunning(*checker_, lock)) {
            const ZYHandOver handOver = WaitForEndingInstance(
                checker_, lock, [&] { return ZYHandFilesToRunningInstance(socketPath, files, kHandOverMilliseconds); },
                kEndingMilliseconds);
            // The running program waits for an answer in a window: it takes the
            // files once that is given, and the brewer is told where to look.
            if (handOver == ZYHandOver::Later)
                VMessageBox(VResourceText(files.empty() ? kRunningPutOffText : kRunningPutOffFilesText, K_RES_VALUE),
                            "Zymora", wxOK | wxICON_INFORMATION | wxSTAY_ON_TOP);
            // The running program takes the files; this start has done its work.
            if (handOver == ZYHandOver::Taken || handOver == ZYHandOver::Later) {
                CallAfter([this] { ExitMainLoop(); });
                return true;
            }
            if (handOver == ZYHandOver::NoAnswer) {
                // This process has no window of its own: the box stays above
                // the running program's, which may hold a box of its own.
                VMessageBox(VResourceText(kRunningNoAnswerText, K_RES_VALUE), "Zymora",
                            wxOK | wxICON_EXCLAMATION | wxSTAY_ON_TOP);
                return false;
            }
        }
        // A test that started the program reads its windows from here on,
        // start-up questions included.
        if (probeDescriptor >= 0)
            probe_ = std::make_unique<ZYAutomationProbe>(probeDescriptor);
        VTheme::Get().SelectColourScheme(VOptionInt(OPT_COLOR_SCHEME));

        resourceImages_ = std::make_unique<VResourceImages>(*VLib::GetResource());
        resourceImages_->Install();
        InstallDocumentWindows();
        InstallToolWindows();
        InstallEditorWindows();
        InstallCloudWindows();
        wxLogDebug("ZYApp::Creating ZYDocument");
        document_ = std::make_unique<ZYDocument>();
        // Without a usable data folder the program ends here, saving nothing.
        if (g_startup_failed) {
            Release();
            return false;
        }
        InstallCommandRouter(*document_);
        wxLogDebug("ZYApp::Creating ZYFrame");
        // Hidden: it shows itself, in its place, at its first idle step.
        SetTopWindow(new ZYFrame(*document_));
        handedFiles_ = std::make_unique<ZYHandedFiles>();
        instanceServer_ = std::make_unique<ZYInstanceServer>(
            [this](const wxArrayString& files, const ZYInstanceServer::Reply& reply) {
                handedFiles_->Take(files, reply);
            });
        instanceServer_->Listen(socketPath);
        return true;
    }

    // Bitmaps go while the toolkit still runs. The document's records are
    // left to the end of the process, which takes them all at once: freeing
    // a large database record by record took seconds.
    void Release() {
        instanceServer_.reset();
        handedFiles_.reset();
        probe_.reset();
#ifdef ZY_FREE_AT_EXIT
        document_.reset();
#else
        static_cast<void>(document_.release());
#endif
        FreeColorSwatches();
        resourceImages_.reset();
    }

    std::unique_ptr<VCurlGlobal> curl_;
    std::unique_ptr<wxSingleInstanceChecker> checker_;
    std::unique_ptr<ZYHandedFiles> handedFiles_;
    std::unique_ptr<ZYInstanceServer> instanceServer_;
    std::unique_ptr<VResourceImages> resourceImages_;
    std::unique_ptr<ZYDocument> document_;
    std::unique_ptr<ZYAutomationProbe> probe_;
};

wxIMPLEMENT_APP(ZYApp);
