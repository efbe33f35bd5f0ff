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

// Creates the folder with its missing parents (mode 0755); true when it
// exists afterwards.
bool EnsureFolder(const wxString& folder);

// A folder named by a user or a file: trimmed, absolute, and given a trailing
// "/". False, leaving `folder` as it was, for a text that is empty or relative.
bool NormaliseFolder(const wxString& text, wxString& folder);

// The name of the product's folders (the data folder's default subfolder and
// the user's config subfolder); empty until set, once, at start-up.
void SetProductFolder(const wxString& name);
const wxString& ProductFolder();

// The user's config folder for this product (the XDG config folder, then the
// product folder); it holds "zydir.txt" and the key that protects secret
// options. Not created here.
wxString UserConfigFolder();

// Where the data folder and its override files live. The program uses
// SystemPlaces(); tests build places inside their sandbox.
struct DataFolderPlaces {
    wxString installFile;      // written by an installer, read for one start
    wxString configFolder;     // holds "zydir.txt" and the record of a seen install file
    wxString documentsFolder;  // the default data folder's parent
};
DataFolderPlaces SystemPlaces();

// The override of the data folder. An "install_dir.txt" is the source when it
// exists and has not been read before: it is deleted after reading, or, where
// it cannot be, its modification time is recorded in the config folder and the
// unchanged file is ignored afterwards. Otherwise the source is the config
// folder's "zydir.txt". Only a path that NormaliseFolder accepts is answered.
bool ReadDataFolderOverride(const DataFolderPlaces& places, wxString& folder);
// Stores the folder as the whole content of "zydir.txt" (the config folder is
// created when missing). An empty folder stores an empty file, which ends the
// override; a relative one is refused. False when refused or not written.
bool WriteDataFolderOverride(const DataFolderPlaces& places, const wxString& folder);
// The data folder the places give: the override when its folder exists or can
// be created, else the documents folder's product folder (created when
// missing). Answered even when it cannot be created.
wxString FindDataFolder(const DataFolderPlaces& places);

// The data folder: ZYMORA_DATA_DIR when it names an absolute folder (created
// when missing); else FindDataFolder(SystemPlaces()), computed once per process
// because reading an install file uses it up.
wxString DataFolder();
// The data folder's "Reports/" when it exists; else the data folder when it
// exists; else the temporary folder.
wxString ReportsFolder();
// The data folder's "Backup/", created when missing.
wxString BackupFolder();

}  // namespace VPaths
