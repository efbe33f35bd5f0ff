/*
 * Both ways of opening an address go through one replaceable launcher function, and the toolkit's
 * own browser call is used only while that launcher is empty.
 */
#include "VLib/gui/resources/VBrowser.h"

#include <wx/log.h>
#include <wx/utils.h>

#include "VLib/core/resources/VTranslate.h"
#include "VLib/gui/boxes/VMessageBox.h"

namespace {

VBrowserLauncher& Launcher() {
    static VBrowserLauncher launcher;
    return launcher;
}

}  // namespace

VBrowserLauncher VSetBrowserLauncher(VBrowserLauncher launcher) {
    // The old launcher is moved out before the new one goes in, so the caller can put it back
    // later.
    VBrowserLauncher previous = std::move(Launcher());
    Launcher() = std::move(launcher);
    return previous;
}

bool VLaunchBrowser(const wxString& url) {
    if (Launcher())
        return Launcher()(url);
    wxBusyCursor busy;
    // The toolkit's own report of a failure is no text for a brewer.
    wxLogNull quiet;
    return wxLaunchDefaultBrowser(url);
}

bool VOpenInBrowser(const wxString& url) {
    if (VLaunchBrowser(url))
        return true;
    VMessageBox(wxString::Format(VTranslate("No web browser could be started to open %s"), url), "Message", wxOK);
    return false;
}
