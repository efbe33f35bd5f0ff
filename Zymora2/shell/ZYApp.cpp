#include <wx/app.h>

#include "VLib/core/VLib.h"
#include "VLib/gui/VGuiErrorSink.h"
#include "Zymora2/shell/ZYFrame.h"

// The application object: starts the library and shows the main window.
class ZYApp : public wxApp {
public:
    bool OnInit() override {
        // Before anything can fail, so that failures reach the user as boxes.
        VInstallGuiErrorSink();
        VLib::Init("Zymora2");
        (new ZYFrame())->Show();
        return true;
    }
};

wxIMPLEMENT_APP(ZYApp);
