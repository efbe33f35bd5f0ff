/*
 * Runs a script that brings up a second X display and learns its name through a file in the
 * sandbox. The constructor spawns the script in a process group of its own and polls for that
 * file; the destructor ends the whole group.
 */
#include "support/gui/OtherDisplay.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <wx/filefn.h>
#include <wx/filename.h>

#include "support/TestSandbox.h"

extern char** environ;

namespace {

// Run on the other display once its window manager runs: its cookie joins the
// test's authority file, then its name is written (whole, by a rename) and
// the display lives until its process group is ended.
constexpr const char* kAnnounce =
    "xauth -q -f \"$XAUTHORITY\" nextract - \"$DISPLAY\" | xauth -q -f \"$1\" nmerge - &&"
    " echo \"$DISPLAY\" >\"$2.part\" && mv \"$2.part\" \"$2\" && exec sleep 86400";

}  // namespace

ZyOtherDisplay::ZyOtherDisplay() {
    const char* testAuthority = getenv("XAUTHORITY");
    // An unset or empty XAUTHORITY means the file in the home folder, which is the X library's
    // default.
    const std::string authority =
        testAuthority && *testAuthority ? testAuthority : std::string(wxGetHomeDir().fn_str()) + "/.Xauthority";
    static int made = 0;
    const std::string named(
        (TestSandboxDir() + wxString::Format("other-display-%d-%d", static_cast<int>(getpid()), ++made)).fn_str());
    const std::string script(SourcePath("tests/support/gui/own-display.sh").fn_str());
    // The second "sh" is the shell's $0, so the authority file becomes $1 and the name file $2 in
    // kAnnounce.
    std::vector<std::string> words{script, "sh", "-c", kAnnounce, "sh", authority, named};
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child lead a new group numbered like its pid, so a signal to -group_ does
    // not reach the test itself.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, script.c_str(), nullptr, &attributes, arguments.data(), environ) == 0)
        group_ = pid;
    posix_spawnattr_destroy(&attributes);
    if (group_ < 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // waitpid answers 0 while the script runs; any other answer ends the wait early with an empty
    // name, and Started() is then false.
    while (name_.empty() && std::chrono::steady_clock::now() < deadline && waitpid(group_, nullptr, WNOHANG) == 0) {
        std::ifstream file(named);
        std::getline(file, name_);
        if (name_.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    wxRemoveFile(named);
}

ZyOtherDisplay::~ZyOtherDisplay() {
    if (group_ <= 0)
        return;
    // The script ends its server and window manager as it exits.
    kill(-group_, SIGTERM);
    waitpid(group_, nullptr, 0);
}

std::vector<std::string> ZyOnDisplay(std::vector<std::string> environment, const ZyOtherDisplay& display) {
    // Replaces an existing DISPLAY entry; an environment without one comes back unchanged.
    for (std::string& variable : environment)
        if (variable.rfind("DISPLAY=", 0) == 0)
            variable = "DISPLAY=" + display.Name();
    return environment;
}
