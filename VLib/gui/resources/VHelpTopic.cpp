#include "VLib/gui/resources/VHelpTopic.h"

#include "VLib/core/resources/VHelp.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/store/VPaths.h"
#include "VLib/gui/boxes/VMessageBox.h"
#include "VLib/gui/resources/VBrowser.h"
#include "VLib/gui/resources/VHelpWindow.h"

void VShowHelpTopic(int resourceId) {
    wxString path;
    if (!VFindHelpPage(VPaths::ResourcesFolder(), VHelpTopicOf(resourceId), path)) {
        VMessageBox(wxString::Format(VTranslate("Could not locate help topic file: '%s'"), path), "Message", wxOK);
        return;
    }
    // The browser where the brewer prefers it and one starts; otherwise the
    // program's own help window, and the browser only where the system has
    // no web view.
    const wxString url = "file://" + path;
    if (VHelpInBrowser() && VLaunchBrowser(url))
        return;
    if (!VShowHelpPage(url))
        VOpenInBrowser(url);
}
