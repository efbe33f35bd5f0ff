/*
 * Finds the page of a help topic in the resources folder and opens it in the default browser, or
 * names the path in a message.
 */
#include "VLib/gui/VHelpTopic.h"

#include <wx/utils.h>

#include "VLib/core/VHelp.h"
#include "VLib/core/VPaths.h"
#include "VLib/core/VTranslate.h"
#include "VLib/gui/VMessageBox.h"

void VShowHelpTopic(int resourceId) {
    wxString path;
    if (!VFindHelpPage(VPaths::ResourcesFolder(), VHelpTopicOf(resourceId), path)) {
        VMessageBox(wxString::Format(VTranslate("Could not locate help topic file: '%s'"), path), "Message", wxOK);
        return;
    }
    wxBusyCursor busy;
    wxLaunchDefaultBrowser("file://" + path);
}
