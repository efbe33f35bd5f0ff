#include <memory>

#include <wx/app.h>
#include <wx/weakref.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/KResource.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/gui/boxes/VGuiErrorSink.h"
#include "VLib/gui/commands/VGuiYield.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "VLib/net/VCurlGlobal.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/ZYOptionsTables.h"
#include "Zymora2/document/gui/ZYAutosaveTimer.h"
#include "Zymora2/document/gui/ZYColorSwatches.h"
#include "Zymora2/document/gui/ZYDocumentWindows.h"
#include "Zymora2/shell/ZYFrame.h"

// The application object: starts the library, creates the document and shows
// the main window.
class ZYApp : public wxApp {
public:
    bool OnInit() override {
        // libcurl starts before any transfer and ends after the last (OnExit).
        curl_ = std::make_unique<VCurlGlobal>();
        // Before anything can fail, so that failures reach the user as boxes.
        VInstallGuiErrorSink();
        // Long data steps let the windows repaint, never start a command.
        VInstallGuiYield();
        VPaths::UseBuildResources(ZY_BUILD_PROGRAM, ZY_BUILD_RESOURCES_DIR);
        VLib::Init("Zymora2");
        DefineOptionsTables(VLib::GetOptionsStore());
        resourceImages_ = std::make_unique<VResourceImages>(*VLib::GetResource());
        resourceImages_->Install();
        InstallDocumentWindows();
        document_ = std::make_unique<ZYDocument>();
        // Without a usable data folder the program ends here, saving nothing.
        if (g_startup_failed) {
            Release();
            return false;
        }
        wxWeakRef<ZYFrame> frame = new ZYFrame(*document_);
        document_->SetQuitRequest([frame] {
            if (frame)
                frame->Close();
        });
        autosave_ = std::make_unique<ZYAutosaveTimer>(*document_);
        frame->Show();
        return true;
    }

    int OnExit() override {
        autosave_.reset();
        // The tables and the options; the files that cannot be written are
        // listed to the user in one message, and the others still written.
        document_->Shutdown();
        Release();
        // The main window's close stopped every transfer worker.
        curl_.reset();
        return wxApp::OnExit();
    }

private:
    // Bitmaps go while the toolkit still runs.
    void Release() {
        autosave_.reset();
        document_.reset();
        FreeColorSwatches();
        resourceImages_.reset();
    }

    std::unique_ptr<VCurlGlobal> curl_;
    std::unique_ptr<VResourceImages> resourceImages_;
    std::unique_ptr<ZYDocument> document_;
    std::unique_ptr<ZYAutosaveTimer> autosave_;
};

wxIMPLEMENT_APP(ZYApp);
