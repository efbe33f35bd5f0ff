#pragma once

#include <wx/string.h>

// Every folder the program uses comes from here. Each answer ends in "/".
namespace VPaths {

// Environment variables that override the folders (tests and portable setups).
inline const char* const kResourcesEnv = "ZYMORA_RESOURCES_DIR";
inline const char* const kDataEnv = "ZYMORA_DATA_DIR";

// The application's resources (Res.xml, templates, icons, shipped tables):
// ZYMORA_RESOURCES_DIR when set; else the build's resources folder while the
// running program is the one that build made (UseBuildResources); else
// InstalledResourcesFolder of the running program.
wxString ResourcesFolder();

// The resources of an installed program at `program` (".../bin/Zymora2"):
// "resources" beside its folder, else "share/Zymora2/resources" of its
// install prefix, else the system-wide folder.
wxString InstalledResourcesFolder(const wxString& program);

// The program built at `program` keeps its resources in `folder` of its build
// tree: a program started from its build tree needs no variable set, while a
// copy installed elsewhere never reads the build tree.
void UseBuildResources(const wxString& program, const wxString& folder);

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

// Where the data folder is, and whether it was named (by the environment
// variable, an install file or "zydir.txt") rather than being the default.
struct DataFolderLocation {
    wxString folder;
    bool named = false;
};
// The override when there is one, else the documents folder's product
// folder. Creates nothing: a named folder that is missing (a disk not
// connected) is the start-up's to ask about, never replaced silently.
DataFolderLocation LocateDataFolder(const DataFolderPlaces& places);

// This run's data folder: the one given to UseDataFolder; else
// ZYMORA_DATA_DIR when it names an absolute folder; else
// LocateDataFolder(SystemPlaces()), found once per process because reading an
// install file uses it up. Creates nothing.
DataFolderLocation DataFolderOfThisRun();
wxString DataFolder();
// From now on this run keeps its data in `folder` (a folder chosen at
// start-up); an empty folder goes back to the usual places.
void UseDataFolder(const wxString& folder);
// The data folder's "Reports/" when it exists; else the data folder when it
// exists; else the temporary folder.
wxString ReportsFolder();
// The data folder's "Backup/", created when missing.
wxString BackupFolder();

}  // namespace VPaths
