#pragma once

#include <wx/string.h>

// Every folder the program uses comes from here. Each answer ends in "/".
namespace VPaths {

// Environment variables that override the folders (tests and portable setups).
inline const char* const kResourcesEnv = "ZYMORA_RESOURCES_DIR";
inline const char* const kDataEnv = "ZYMORA_DATA_DIR";

// The application's resources (Res.xml, templates, icons, shipped tables):
// ZYMORA_RESOURCES_DIR when set; else "resources" beside the program's own
// folder (a build tree or a relocatable install); else the system-wide folder.
wxString ResourcesFolder();

// Adds a trailing "/" when missing.
wxString WithSeparator(const wxString& folder);

} // namespace VPaths
