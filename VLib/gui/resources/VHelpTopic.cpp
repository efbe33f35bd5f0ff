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
    // The program's own help window; the browser only where the system has no web view.
    const wxString url = "file://" + path;
    if (!VShowHelpPage(url))
        VOpenInBrowser(url);
}
