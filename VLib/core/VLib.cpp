/*
 * Keeps the library's one root object, built on first use, and looks for files along a list of
 * folders. Init records the application name and sets up the locale on its first call only; the
 * static getters read that same root.
 */
#include "VLib/core/VLib.h"

#include <wx/filename.h>

#include "VLib/core/VNumberConventions.h"

VLib& VLib::Instance() {
    static VLib root;
    return root;
}

void VLib::Init(const wxString& appName) {
    VLib& root = Instance();
    if (root.initialised_)
        return;
    root.initialised_ = true;
    root.appName_ = appName;
    VInitLocale();
}

bool VLib::IsInitialised() { return Instance().initialised_; }

const wxString& VLib::GetAppName() { return Instance().appName_; }

bool VFindFile(const wxArrayString& folders, const wxString& name, wxString& path) {
    if (wxFileName(name).IsAbsolute())
        return wxFileName::FileExists(name);
    for (const wxString& entry : folders) {
        wxFileName candidate(entry);
        // Replaces the entry's file part: for c.txt, the entry /a/b.xml gives /a/c.txt and /a/b/
        // gives /a/b/c.txt.
        candidate.SetFullName(name);
        if (wxFileName::FileExists(candidate.GetFullPath())) {
            path = candidate.GetFullPath();
            return true;
        }
    }
    return false;
}
