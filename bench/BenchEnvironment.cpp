/*
 * Sets up a private temporary folder, points the environment variables into it, starts the
 * library, and gives cases their subfolders and their success check. One sink gathers reported
 * errors from startup onward, and each check empties it. The start must succeed before subfolders
 * are asked for, because their paths are built on the root it sets.
 */
#include "bench/BenchEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/filename.h>

#include "VLib/VLib.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/store/VPaths.h"

namespace {

// Empty until the start has made the folder; ends in a separator, so a subfolder's name can be
// appended directly.
wxString rootFolder;

// Collects what the data layer reports; a benchmark has no one to show it to.
class CollectingSink : public VErrorSink {
public:
    void ShowError(const wxString& message) override {
        if (!collected_.empty())
            collected_ << "; ";
        collected_ << message;
    }
    wxString Take() {
        wxString taken;
        // The swap leaves the sink empty, so a report is handed out once and is not blamed on a
        // later step.
        taken.swap(collected_);
        return taken;
    }

private:
    wxString collected_;
};

CollectingSink sink;

}  // namespace

bool StartBenchEnvironment() {
    const char* tmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. mkdtemp overwrites the X's in place, so the
    // pattern must be a writable string that outlives the use of the returned pointer.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zybench-XXXXXX";
    const char* made = mkdtemp(pattern.data());
    if (!made) {
        std::perror("zy_bench: cannot make a temporary folder");
        return false;
    }
    rootFolder = VPaths::WithSeparator(wxString::FromUTF8(made));
    const std::string home = std::string(made) + "/home";
    const std::string data = std::string(made) + "/appdata";
    wxFileName::Mkdir(home, 0700, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(data, 0700, wxPATH_MKDIR_FULL);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv(VPaths::kDataEnv, data.c_str(), 1);
    // The resources the build assembled, unless the caller names others.
    setenv(VPaths::kResourcesEnv, ZY_RESOURCES_DIR, 0);

    // Installed before the library starts, because startup is judged only by whether anything was
    // reported.
    VSetErrorSink(&sink);
    VLib::Init("Zymora2");
    const wxString reports = sink.Take();
    if (!reports.empty()) {
        std::fprintf(stderr, "zy_bench: the program does not start: %s\n",
                     static_cast<const char*>(reports.utf8_str()));
        return false;
    }
    return true;
}

void StopBenchEnvironment(bool keepFolder) {
    if (rootFolder.empty())
        return;
    if (keepFolder)
        std::fprintf(stderr, "The generated files are kept in %s\n", static_cast<const char*>(rootFolder.utf8_str()));
    else
        wxFileName::Rmdir(rootFolder, wxPATH_RMDIR_RECURSIVE);
}

wxString BenchFolder(const wxString& name) {
    const wxString folder = VPaths::WithSeparator(rootFolder + name);
    VPaths::EnsureFolder(folder);
    return folder;
}

DataFolderSpec& RunSpec() {
    static DataFolderSpec spec;
    return spec;
}

bool StepSucceeded(benchmark::State& state, bool succeeded, const char* step) {
    // Taken even when the step failed, so the next check starts empty. A step that succeeded but
    // reported "a" and "b" still fails, as "step: a; b"; one that failed silently gives "step
    // failed".
    const wxString reports = sink.Take();
    if (succeeded && reports.empty())
        return true;
    const wxString error = wxString::FromUTF8(step) + (reports.empty() ? wxString(" failed") : ": " + reports);
    state.SkipWithError(static_cast<const char*>(error.utf8_str()));
    return false;
}
