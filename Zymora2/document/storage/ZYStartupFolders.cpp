/*
 * Settles where the data lives before start-up reads anything. SettleStartupFolders takes the
 * run's data folder and, if it is missing, creates it, asks about it or opens the chooser,
 * depending on whether the folder was named. The Reports folder follows once the data folder
 * stands. Both outcomes go back to the caller in one struct, whose flags start false, so an early
 * return means start-up stops.
 */
#include "Zymora2/document/storage/ZYStartupFolders.h"

#include <wx/filename.h>

#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/store/VPaths.h"
#include "Zymora2/records/ZYRecordKit.h"

bool g_startup_failed = false;

namespace {

constexpr int kTextChooseDataFolder = 6558;
const char* const kReportsSubfolder = "Reports/";

enum class MissingFolder { Create, Choose, Quit };

// A named folder that is missing is never made without asking.
MissingFolder AskAboutNamedFolder(const wxString& folder) {
    VMessagePrompt prompt;
    prompt.text = wxString::Format(VTranslate("The data folder \"%s\" cannot be found. It may be on a disk that is "
                                              "not connected.\n\nCreate it there, choose another folder, or quit?"),
                                   folder);
    prompt.buttons = wxYES_NO | wxCANCEL | wxICON_WARNING;
    prompt.yesLabel = VTranslate("Create");
    prompt.noLabel = VTranslate("Choose...");
    prompt.cancelLabel = VTranslate("Quit");
    // Any result other than Yes or No, Cancel included, counts as Quit, so nothing is created
    // without a clear answer.
    switch (VShowMessage(prompt)) {
    case wxYES:
        return MissingFolder::Create;
    case wxNO:
        return MissingFolder::Choose;
    default:
        return MissingFolder::Quit;
    }
}

// The folder chosen, created when missing; empty when cancelled or not made.
wxString ChooseDataFolder(const wxString& start) {
    VFolderPrompt prompt;
    prompt.message = GetResText(kTextChooseDataFolder);
    prompt.folder = start;
    wxString chosen;
    // The order matters: a cancelled prompt stops before any path is handled, and NormaliseFolder
    // fills `chosen` before EnsureFolder works on it. Cancelling reports the same error as a
    // folder that could not be made.
    if (!VChooseFolder(prompt) || !VPaths::NormaliseFolder(prompt.folder, chosen) || !VPaths::EnsureFolder(chosen)) {
        VLibError("ZYDocument::Init: Can't create Zymora2 directory in your Documents Folder");
        return wxString();
    }
    return chosen;
}

}  // namespace

ZYStartupFolders SettleStartupFolders() {
    ZYStartupFolders folders;
    const VPaths::DataFolderLocation location = VPaths::DataFolderOfThisRun();
    wxString data = location.folder;
    if (!wxFileName::DirExists(data)) {
        const MissingFolder answer = location.named ? AskAboutNamedFolder(data) : MissingFolder::Create;
        if (answer == MissingFolder::Quit)
            return folders;
        // Choose skips EnsureFolder through the short circuit, so the missing path is not created
        // behind the user's back.
        if (answer == MissingFolder::Choose || !VPaths::EnsureFolder(data)) {
            data = ChooseDataFolder(data);
            if (data.empty())
                return folders;
            VPaths::UseDataFolder(data);
        }
    }
    folders.dataFolderReady = true;
    folders.dataFolder = data;
    // Plain joining, so `data` must already end in a separator: "D:/Z/" gives "D:/Z/Reports/".
    folders.reportsFolder = data + kReportsSubfolder;
    folders.reportsReady = VPaths::EnsureFolder(folders.reportsFolder);
    if (!folders.reportsReady)
        VLibError("ZYDocument::Init Can't create Zymora/Reports directory");
    return folders;
}
