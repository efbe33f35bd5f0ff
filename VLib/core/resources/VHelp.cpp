/*
 * Leads from a resource id to a topic, and from a topic to a page on disk. An empty help name
 * becomes "index" on the way, and VGetHelpPath wraps the search done by VFindHelpPage. The browser
 * preference is just stored here; the path functions do not consult it.
 */
#include "VLib/core/resources/VHelp.h"

#include <wx/filename.h>

#include "VLib/core/resources/VResourceLookup.h"

namespace {
wxString HelpNameOf(int resourceId) { return VResourceText(resourceId, K_RES_HELP_NAME); }
bool g_help_in_browser = false;
}  // namespace

void VSetHelpInBrowser(bool inBrowser) { g_help_in_browser = inBrowser; }

bool VHelpInBrowser() { return g_help_in_browser; }

wxString VHelpTopicName(const wxString& helpName) { return helpName.empty() ? wxString("index") : helpName; }

wxString VHelpTopicOf(int resourceId) { return VHelpTopicName(HelpNameOf(resourceId)); }

bool VHasHelpTopic(int resourceId, const wxString& helpName) { return resourceId == 0 || !helpName.empty(); }

bool VHasHelpTopic(int resourceId) { return VHasHelpTopic(resourceId, HelpNameOf(resourceId)); }

bool VFindHelpPage(const wxString& resourcesFolder, const wxString& topic, wxString& path) {
    wxString base = resourcesFolder;
    // An empty folder gets no slash, so the path stays relative ("help/index.htm") instead of
    // starting at the root.
    if (!base.empty() && !base.EndsWith("/"))
        base << "/";
    base << "help/" << topic;
    for (const char* extension : {".htm", ".html"}) {
        path = base + extension;
        if (wxFileName::FileExists(path))
            return true;
    }
    return false;
}

wxString VGetHelpPath(const wxString& resourcesFolder, const wxString& topic) {
    wxString path;
    return VFindHelpPage(resourcesFolder, topic, path) ? "file://" + path : wxString();
}
