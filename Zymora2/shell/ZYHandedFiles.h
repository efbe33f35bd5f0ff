#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/modalhook.h>

#include "Zymora2/shell/ZYInstanceChannel.h"

// The running program's side of a second start: the files it hands over open
// in the main window, which comes to the front. While a window of the program
// waits for an answer (a modal dialog or message box), nothing opens beside
// it: the files are kept, the second start is told so at once, and they open
// as the last such window closes.
class ZYHandedFiles : public wxModalDialogHook {
public:
    ZYHandedFiles();
    ~ZYHandedFiles() override;
    ZYHandedFiles(const ZYHandedFiles&) = delete;
    ZYHandedFiles& operator=(const ZYHandedFiles&) = delete;

    // A second start's request, as the instance server hands it on.
    void Take(const wxArrayString& files, const ZYInstanceServer::Reply& reply);

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    // Opens the kept files once nothing waits for an answer.
    void OpenKept();

    int modalShown_ = 0;
    std::vector<wxArrayString> kept_;
};
