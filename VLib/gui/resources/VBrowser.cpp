#include "VLib/gui/resources/VBrowser.h"

#include <wx/utils.h>

namespace {

VBrowserLauncher& Launcher() {
    static VBrowserLauncher launcher;
    return launcher;
}

}  // namespace

VBrowserLauncher VSetBrowserLauncher(VBrowserLauncher launcher) {
    VBrowserLauncher previous = std::move(Launcher());
    Launcher() = std::move(launcher);
    return previous;
}

bool VOpenInBrowser(const wxString& url) {
    if (Launcher())
        return Launcher()(url);
    wxBusyCursor busy;
    return wxLaunchDefaultBrowser(url);
}
