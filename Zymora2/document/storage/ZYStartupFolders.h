#pragma once

#include <wx/string.h>

// The folders start-up settles before anything is read from them: the data
// folder and its "Reports" folder.
//
// The default data folder is created when missing. A data folder that was
// named (by "zydir.txt", an install file or the environment) and is missing
// may be a disk that is not connected: nothing is created or replaced before
// the user answers whether to create it, choose another folder or quit. A
// folder that cannot be created opens the folder chooser; the folder chosen
// (created when missing) becomes this run's data folder. Cancelling the
// chooser reports that no data folder could be made; quitting reports
// nothing. A "Reports" folder that cannot be created is reported.
// Set when start-up could not make a usable data folder or its "Reports"
// folder: the main window closes itself, and nothing is saved.
extern bool g_startup_failed;

struct ZYStartupFolders {
    bool dataFolderReady = false;  // false: start-up stops here
    bool reportsReady = false;
    wxString dataFolder;     // with a trailing "/"
    wxString reportsFolder;  // the data folder's "Reports/"
};

ZYStartupFolders SettleStartupFolders();
