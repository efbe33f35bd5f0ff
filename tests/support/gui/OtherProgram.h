#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

// Another program started by a test on the display its environment names
// (the test's, unless the test gives another): its process, and the top-level
// windows it shows, seen through that X server as a user sees them (the test
// shares no toolkit state with it).
class ZyOtherProgram {
public:
    struct Window {
        unsigned long id = 0;
        wxString title;
        bool dialog = false;  // a dialog or message box, not a main window
    };

    // Starts the program with exactly this environment ("NAME=value" each)
    // and these arguments.
    ZyOtherProgram(const wxString& path, const std::vector<std::string>& environment,
                   const std::vector<std::string>& arguments = {});
    // A program still running is killed.
    ~ZyOtherProgram();
    ZyOtherProgram(const ZyOtherProgram&) = delete;
    ZyOtherProgram& operator=(const ZyOtherProgram&) = delete;

    bool Started() const { return pid_ > 0; }
    // The windows the program shows now.
    std::vector<Window> ShownWindows() const;
    // Where the window's client area is on the screen (empty when it is gone).
    wxRect ScreenRect(const Window& window) const;
    // Whether the window manager keeps the window above the others.
    bool KeptAbove(const Window& window) const;
    // Asks the window to close, as a window manager's close button does.
    void AskToClose(const Window& window) const;
    // Brings the window to the front with the keyboard, as a click on its
    // task bar entry does; and whether the window manager has it active.
    void BringToFront(const Window& window) const;
    bool IsActive(const Window& window) const;
    // Whether the program has ended; its exit status then (-1 when a signal ended it).
    bool Ended();
    int ExitStatus() const { return exitStatus_; }

private:
    pid_t pid_ = -1;
    bool ended_ = false;
    int exitStatus_ = -1;
    void* display_ = nullptr;
};

// The environment of a user whose home is `home`: this process's variables
// without HOME, the XDG folders and the program's own ZYMORA_* variables, with
// the runtime folder a desktop session gives (XDG_RUNTIME_DIR, made mode 0700):
// `runtime`, or else a short folder of the sandbox that is the same for the
// same home, so that two starts of one user meet there and no other test's.
std::vector<std::string> ZyUserEnvironment(const wxString& home, wxString runtime = wxString());

// The titles of the windows, for a failure message.
wxString ZyWindowTitles(const std::vector<ZyOtherProgram::Window>& windows);
