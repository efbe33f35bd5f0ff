// zy_make_data_folder <folder> [--recipes=N] [--seed=S] [--benchmark]
// Writes a generated data folder of a brewer with a few hundred recipes (the
// other tables in proportion) into <folder>, replacing what was there. The
// same options give the same files. --benchmark writes the benchmark's folder
// instead (zy_bench's tables beside its recipes: 2,000 hops, ...).
#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/filename.h>
#include <wx/init.h>

#include "VLib/VLib.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/store/VPaths.h"
#include "datagen/DataFolder.h"

namespace {

// Prints what the data layer reports: nobody is there to answer a box.
class PrintingSink : public VErrorSink {
public:
    void ShowError(const wxString& message) override {
        reported = true;
        std::fprintf(stderr, "zy_make_data_folder: %s\n", static_cast<const char*>(message.utf8_str()));
    }
    bool reported = false;
};

DataFolderSpec HomeBrewerSpec() {
    DataFolderSpec spec;
    spec.recipes = 300;
    spec.hops = 150;
    spec.fermentables = 150;
    spec.yeasts = 40;
    spec.miscs = 40;
    spec.waters = 10;
    spec.styles = 40;
    spec.equipment = 6;
    spec.mashes = 12;
    spec.carbonations = 6;
    spec.ages = 6;
    spec.notes = 30;
    spec.shopping = 20;
    return spec;
}

bool TakeOptions(int argc, char** argv, wxString& folder, DataFolderSpec& spec) {
    // First, so that the sizes it sets do not undo a --recipes before it.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--benchmark")
            spec = DataFolderSpec();
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        char* end = nullptr;
        if (argument.rfind("--recipes=", 0) == 0) {
            const long recipes = std::strtol(argument.c_str() + 10, &end, 10);
            if (*end != '\0' || recipes < 1 || recipes > 100000)
                return false;
            spec.recipes = static_cast<int>(recipes);
        } else if (argument.rfind("--seed=", 0) == 0) {
            spec.seed = static_cast<unsigned>(std::strtoul(argument.c_str() + 7, &end, 10));
            if (*end != '\0')
                return false;
        } else if (argument == "--benchmark") {
            continue;
        } else if (folder.empty() && !argument.empty() && argument[0] == '/') {
            folder = VPaths::WithSeparator(wxString::FromUTF8(argument));
        } else {
            return false;
        }
    }
    return !folder.empty();
}

// The library reads and may write its options below HOME: a scratch HOME
// keeps the user's own files out of reach.
bool UseScratchHome(std::string& scratch) {
    const char* tmp = std::getenv("TMPDIR");
    scratch = std::string(tmp && *tmp ? tmp : "/tmp") + "/zydatagen-XXXXXX";
    if (!mkdtemp(scratch.data()))
        return false;
    setenv("HOME", scratch.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (scratch + "/.config").c_str(), 1);
    setenv(VPaths::kDataEnv, scratch.c_str(), 1);
    setenv(VPaths::kResourcesEnv, ZY_RESOURCES_DIR, 0);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    wxString folder;
    DataFolderSpec spec = HomeBrewerSpec();
    if (!TakeOptions(argc, argv, folder, spec)) {
        std::fprintf(stderr, "usage: zy_make_data_folder <absolute folder> [--recipes=N] [--seed=S] [--benchmark]\n");
        return 2;
    }
    wxInitializer toolkit;
    std::string scratch;
    if (!toolkit.IsOk() || !UseScratchHome(scratch)) {
        std::perror("zy_make_data_folder: cannot start");
        return 1;
    }
    PrintingSink sink;
    VSetErrorSink(&sink);
    VLib::Init("Zymora2");
    if (wxFileName::DirExists(folder))
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    const bool made = !sink.reported && VPaths::EnsureFolder(folder) && GenerateDataFolder(spec, folder);
    VSetErrorSink(nullptr);
    wxFileName::Rmdir(wxString::FromUTF8(scratch), wxPATH_RMDIR_RECURSIVE);
    return made && !sink.reported ? 0 : 1;
}
