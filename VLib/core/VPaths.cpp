/*
 * Picks the resources folder from three places in turn and gives folder names their closing
 * separator.
 */
#include "VLib/core/VPaths.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace VPaths {

namespace {
const char* const kSystemResources = "/usr/local/share/Zymora2/resources/";
} // namespace

wxString WithSeparator(const wxString& folder) {
    if (folder.empty() || folder.EndsWith("/"))
        return folder;
    return folder + "/";
}

wxString ResourcesFolder() {
    wxString folder;
    // Trim works in place, so a value of blanks alone counts as not set.
    if (wxGetEnv(kResourcesEnv, &folder) && !folder.Trim().Trim(false).empty())
        return WithSeparator(folder);
    wxFileName beside(wxStandardPaths::Get().GetExecutablePath());
    // Drops the program's own folder before adding the new one: /opt/app/bin/prog leads to
    // /opt/app/resources/.
    beside.RemoveLastDir();
    beside.AppendDir("resources");
    beside.SetFullName(wxString());
    if (beside.DirExists())
        return WithSeparator(beside.GetPath());
    return kSystemResources;
}

} // namespace VPaths
