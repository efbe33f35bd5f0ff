// Moving the data folder to another place.
#include "Zymora2/document/storage/ZYDataFolderMove.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/services/VErrorCollector.h"
#include "VLib/core/store/KOpts.h"
#include "VLib/core/store/VFiles.h"
#include "VLib/core/store/VPaths.h"
#include "Zymora2/document/storage/ZYTableStore.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kTextChooseNewFolder = 8478;
constexpr int kTextCannotCreate = 8479;
constexpr int kTextConfirmMove = 8480;
constexpr int kTextQuitNow = 8481;
const char* const kCaption = "Zymora2";
const char* const kSubfolders[] = {"Backup", "Reports", "Updates", "Archive"};
const char* const kReportsSubfolder = "Reports/";

// One text per folder: "~" expanded, "." and ".." resolved, absolute, no
// trailing "/" (but for the root).
wxString Normalised(const wxString& folder) {
    wxFileName name = wxFileName::DirName(folder);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    return name.GetPath();
}

bool IsBelow(const wxString& path, const wxString& folder) { return path.StartsWith(VPaths::WithSeparator(folder)); }

// Every file below the folder, hidden ones included, relative to it; the
// files below `skip` (a target inside the folder) are left out.
wxArrayString FilesBelow(const wxString& folder, const wxString& skip) {
    wxArrayString found;
    wxDir::GetAllFiles(folder, &found, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    wxArrayString relative;
    const wxString base = VPaths::WithSeparator(folder);
    for (const wxString& path : found)
        if (!IsBelow(path, skip))
            relative.Add(path.Mid(base.length()));
    return relative;
}

// The first of the files that the target holds already; empty when none.
wxString FirstHeldAlready(const wxArrayString& files, const wxString& target) {
    for (const wxString& file : files)
        if (wxFileName::Exists(target + file))
            return file;
    return wxString();
}

// What a copy that claims success still lacks: a file missing or of another size.
wxString CopyShortfall(const wxArrayString& files, const wxString& source, const wxString& target) {
    for (const wxString& file : files) {
        const wxFileName from(source + file);
        const wxFileName to(target + file);
        if (!to.FileExists() || from.GetSize() != to.GetSize())
            return wxString::Format(VTranslate("\"%s\" did not arrive whole."), target + file);
    }
    return wxString();
}

}  // namespace

void MoveDataFolder(ZYTableStore& tables, wxArrayString& reportFolders, const std::function<void()>& quit) {
    const wxString oldFolder = VPaths::DataFolder();
    VFolderPrompt prompt;
    prompt.message = GetResText(kTextChooseNewFolder);
    prompt.folder = oldFolder;
    prompt.mustExist = true;
    if (!VChooseFolder(prompt) || prompt.folder.empty() || prompt.folder == oldFolder)
        return;
    const wxString from = Normalised(oldFolder);
    const wxString to = Normalised(prompt.folder);
    if (from == to)
        return;
    if (VShowMessage(wxString::Format(GetResText(kTextConfirmMove), from), wxYES_NO | wxICON_QUESTION, kCaption) !=
        wxYES)
        return;

    const wxString source = VPaths::WithSeparator(from);
    const wxString target = VPaths::WithSeparator(to);
    // Asked before anything is written, about the files there now and those the save below writes.
    wxArrayString bound = FilesBelow(source, target);
    for (const wxString& file : tables.FilesSaveAllWrites())
        bound.Add(file);
    const wxString held = FirstHeldAlready(bound, target);
    if (!held.empty() &&
        VShowMessage(wxString::Format(VTranslate("The folder \"%s\" already holds Zymora data, such as \"%s\". "
                                                 "Moving your data there replaces those files.\n\nReplace them?"),
                                      to, held),
                     wxYES_NO | wxICON_WARNING, kCaption) != wxYES)
        return;
    // The folder on disk is to hold every edit, so everything is written before the copy.
    tables.SaveAll();
    VLib::SaveOptions();
    const wxArrayString files = FilesBelow(source, target);
    if (!VPaths::EnsureFolder(target)) {
        VShowMessage(GetResText(kTextCannotCreate), wxOK, "Message");
        return;
    }
    // A subfolder that cannot be made stops nothing: files bound for it show in the copy's report.
    for (const char* subfolder : kSubfolders)
        if (!wxFileName::DirExists(target + subfolder))
            wxFileName::Mkdir(target + subfolder, 0755);

    wxString problem;
    {
        VErrorCollector errors;
        if (!VCopyFolder(source, target))
            problem = errors.Text();
    }
    if (problem.empty())
        problem = CopyShortfall(files, source, target);
    wxString recorded = target;
    if (problem.empty() && !KOpts::DataFolderOverride(recorded, true))
        problem = VTranslate("The new place could not be recorded for the next start.");
    if (!problem.empty()) {
        VLibError(wxString::Format(VTranslate("Your data could not be moved to \"%s\". Zymora goes on keeping it in "
                                              "\"%s\"."),
                                   to, from),
                  problem);
        return;
    }

    // From now on every save of this run goes to the new folder too.
    VPaths::UseDataFolder(target);
    for (wxString& folder : reportFolders)
        if (folder == oldFolder + kReportsSubfolder)
            folder = target + kReportsSubfolder;
    if (VShowMessage(GetResText(kTextQuitNow), wxYES_NO | wxICON_QUESTION, kCaption) == wxYES && quit)
        quit();
}
