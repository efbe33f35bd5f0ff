#include <memory>

#include <wx/app.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/KResource.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/gui/boxes/VGuiErrorSink.h"
#include "VLib/gui/commands/VGuiYield.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "Zymora2/document/ZYOptionsTables.h"
#include "Zymora2/document/ZYUnitOptions.h"
#include "Zymora2/shell/ZYFrame.h"

// The application object: starts the library and shows the main window.
class ZYApp : public wxApp {
public:
    bool OnInit() override {
        // Before anything can fail, so that failures reach the user as boxes.
        VInstallGuiErrorSink();
        // Long merges let the windows repaint.
        VInstallGuiYield();
        VLib::Init("Zymora2");
        DefineOptionsTables(VLib::GetOptionsStore());
        // Before any value is shown: the options' decimals, pounds and ounces.
        RegisterUnitOptions();
        resourceImages_ = std::make_unique<VResourceImages>(*VLib::GetResource());
        resourceImages_->Install();
        (new ZYFrame())->Show();
        return true;
    }

    int OnExit() override {
        VLib::SaveOptions();
        // Bitmaps go while the toolkit still runs.
        resourceImages_.reset();
        return wxApp::OnExit();
    }

private:
    std::unique_ptr<VResourceImages> resourceImages_;
};

wxIMPLEMENT_APP(ZYApp);
