/*
 * Resolves the folders for resources, configuration, data, reports and backups by trying sources
 * in a fixed order and taking the first that applies. Small setters fill the file-level variables
 * below, and the lookups read them without a lock. The located data folder is kept after the first
 * search, so SetProductFolder has to run before the data folder is first asked for. Folder texts
 * carry a trailing "/", so a name can be appended directly.
 */
#include "VLib/core/store/VPaths.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace VPaths {

namespace {

const char* const kSystemResources = "/usr/local/share/Zymora2/resources/";
const char* const kInstallFile = "/usr/local/share/Zymora2/install_dir.txt";
const wxString kReportsSubfolder = "Reports/";
const wxString kBackupSubfolder = "Backup/";
constexpr int kFolderMode = 0755;

wxString productFolder;
wxString buildProgram;
wxString buildResources;
wxString chosenDataFolder;
DataFolderLocation foundDataFolder;
bool dataFolderFound = false;

// With the parent "/home/a/.config" and the product name "P" the answer is "/home/a/.config/P/";
// while no name is set it is "/home/a/.config/".
wxString ProductSubfolder(const wxString& parent) {
    const wxString base = WithSeparator(parent);
    return productFolder.empty() ? base : base + productFolder + "/";
}

// Whether the running program is the file at `program` (links and other
// spellings of its path included).
bool RunningProgramIs(const wxString& program) {
    std::error_code error;
    return !program.empty() && std::filesystem::equivalent(std::string(program.fn_str()), "/proc/self/exe", error);
}

}  // namespace

wxString WithSeparator(const wxString& folder) {
    // An empty text stays empty: adding "/" would turn "no folder" into the root.
    if (folder.empty() || folder.EndsWith("/"))
        return folder;
    return folder + "/";
}

bool EnsureFolder(const wxString& folder) {
    // Failure is the caller's to report, not the toolkit log's.
    wxLogNull quiet;
    return wxFileName::DirExists(folder) || wxFileName::Mkdir(folder, kFolderMode, wxPATH_MKDIR_FULL);
}

bool NormaliseFolder(const wxString& text, wxString& folder) {
    wxString trimmed = text;
    trimmed.Trim().Trim(false);
    if (trimmed.empty() || !wxFileName(trimmed).IsAbsolute())
        return false;
    // Assigned only after the checks and from a separate copy, so `text` and `folder` may be the
    // same object.
    folder = WithSeparator(trimmed);
    return true;
}

wxString ResourcesFolder() {
    wxString folder;
    // A variable that is set but blank counts as not set, and the search goes on.
    if (wxGetEnv(kResourcesEnv, &folder) && !folder.Trim().Trim(false).empty())
        return WithSeparator(folder);
    if (RunningProgramIs(buildProgram))
        return WithSeparator(buildResources);
    return InstalledResourcesFolder(wxStandardPaths::Get().GetExecutablePath());
}

wxString InstalledResourcesFolder(const wxString& program) {
    // For "/usr/bin/Zymora2", dropping the name and then "bin" leaves "/usr/"; the candidates are
    // then "/usr/resources/" and "/usr/share/Zymora2/resources/".
    wxFileName prefix(program);
    prefix.SetFullName(wxString());
    prefix.RemoveLastDir();
    wxFileName beside = prefix;
    beside.AppendDir("resources");
    if (beside.DirExists())
        return WithSeparator(beside.GetPath());
    // "bin/" beside "share/": the prefix the install step used (/usr for a
    // package, /usr/local for `cmake --install`).
    wxFileName shared = prefix;
    for (const char* dir : {"share", "Zymora2", "resources"})
        shared.AppendDir(dir);
    if (shared.DirExists())
        return WithSeparator(shared.GetPath());
    return kSystemResources;
}

void UseBuildResources(const wxString& program, const wxString& folder) {
    buildProgram = program;
    buildResources = folder;
}

void SetProductFolder(const wxString& name) { productFolder = name; }

const wxString& ProductFolder() { return productFolder; }

wxString UserConfigFolder() {
    // The XDG layout: $XDG_CONFIG_HOME, else ~/.config.
    wxStandardPaths& paths = wxStandardPaths::Get();
    // Has to come before GetUserConfigDir, whose answer depends on the layout. The setting stays
    // on the shared wxStandardPaths object.
    paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
    return ProductSubfolder(paths.GetUserConfigDir());
}

DataFolderPlaces SystemPlaces() {
    return DataFolderPlaces{kInstallFile, UserConfigFolder(), wxStandardPaths::Get().GetDocumentsDir()};
}

DataFolderLocation LocateDataFolder(const DataFolderPlaces& places) {
    DataFolderLocation location;
    location.named = ReadDataFolderOverride(places, location.folder);
    if (!location.named)
        location.folder = ProductSubfolder(places.documentsFolder);
    return location;
}

DataFolderLocation DataFolderOfThisRun() {
    if (!chosenDataFolder.empty())
        return DataFolderLocation{chosenDataFolder, true};
    wxString text;
    wxString folder;
    if (wxGetEnv(kDataEnv, &text) && NormaliseFolder(text, folder))
        return DataFolderLocation{folder, true};
    // A flag marks the search as done, because repeating it could give another answer: the first
    // pass may have deleted the install file.
    if (!dataFolderFound) {
        foundDataFolder = LocateDataFolder(SystemPlaces());
        dataFolderFound = true;
    }
    return foundDataFolder;
}

wxString DataFolder() { return DataFolderOfThisRun().folder; }

void UseDataFolder(const wxString& folder) { chosenDataFolder = WithSeparator(folder); }

wxString ReportsFolder() {
    const wxString data = DataFolder();
    if (wxFileName::DirExists(data + kReportsSubfolder))
        return data + kReportsSubfolder;
    if (wxFileName::DirExists(data))
        return data;
    return WithSeparator(wxFileName::GetTempDir());
}

wxString BackupFolder() {
    const wxString folder = DataFolder() + kBackupSubfolder;
    // The path is answered whether or not the folder could be made, so a caller learns of a
    // failure when it uses the folder.
    EnsureFolder(folder);
    return folder;
}

}  // namespace VPaths
