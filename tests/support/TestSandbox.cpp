/*
 * Creates one temporary folder per process and points the environment at it, so set-up must run
 * before code that reads these variables.
 */
#include "support/TestSandbox.h"

#include <cstdlib>
#include <string>

#include <wx/filename.h>

namespace {
wxString sandboxDir;
}  // namespace

void SetUpTestSandbox() {
    // mkdtemp writes the final name into this array, so it must be writable; dir points into it.
    char pattern[] = "/tmp/zytest-XXXXXX";
    const char* dir = mkdtemp(pattern);
    // Without a sandbox the tests would reach the real home folder, so the process ends.
    if (!dir)
        std::abort();
    sandboxDir = wxString(dir) + "/";
    const std::string home = std::string(dir) + "/home";
    const std::string data = std::string(dir) + "/data";
    wxFileName::Mkdir(home, 0700, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(data, 0700, wxPATH_MKDIR_FULL);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("ZYMORA_DATA_DIR", data.c_str(), 1);
    // The resources folder the build assembled (generated Res.xml, icons, shipped files).
    setenv("ZYMORA_RESOURCES_DIR", ZY_RESOURCES_DIR, 1);
}

void TearDownTestSandbox() {
    // Empty means set-up never ran, and nothing is removed.
    if (!sandboxDir.empty())
        wxFileName::Rmdir(sandboxDir, wxPATH_RMDIR_RECURSIVE);
}

const wxString& TestSandboxDir() { return sandboxDir; }

wxString SourcePath(const wxString& relative) { return wxString(ZY_SOURCE_DIR) + "/" + relative; }
