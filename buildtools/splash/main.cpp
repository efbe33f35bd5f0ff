// splashgen: writes the splash picture into the build's resources folder.
//
//   splashgen <output folder>
//
// The picture is drawn here, so that no image file enters the sources.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "buildtools/splash/Splash.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: splashgen <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "splashgen: %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    const std::filesystem::path path = folder / kSplashFileName;
    // Written beside the target and renamed, so a failed run leaves no half file.
    const std::filesystem::path temporary = path.string() + ".tmp";
    if (!MakeSplash().WritePng(temporary.string())) {
        std::fprintf(stderr, "splashgen: %s: cannot be written\n", temporary.c_str());
        std::filesystem::remove(temporary, error);
        return 1;
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::fprintf(stderr, "splashgen: %s: %s\n", path.c_str(), error.message().c_str());
        return 1;
    }
    return 0;
}
