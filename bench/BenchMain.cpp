// zy_bench: the data layer's speed and memory against libxml2 on the same
// bytes (README.md says how to read the figures).
//
//   zy_bench [--recipes=N] [--seed=S] [--keep] [--large] [Google Benchmark options]
//
// --recipes sets the size of the generated data folder (10,000 by default),
// --seed its content; the same seed gives the same files. --keep leaves the
// temporary folder with the generated files in place and names it. --large
// adds the growth case of 100,000 recipes (a folder of some GB).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include "VLib/core/text/VDateText.h"
#include "bench/BenchEnvironment.h"
#include "bench/GrowthCases.h"
#include "bench/LibXmlBaseline.h"

namespace {

// Takes this program's own options out of the arguments; false for a bad value.
bool TakeOwnOptions(int& argc, char** argv, DataFolderSpec& spec, bool& keep, bool& large) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        char* end = nullptr;
        if (argument.rfind("--recipes=", 0) == 0) {
            const long recipes = std::strtol(argument.c_str() + 10, &end, 10);
            if (*end != '\0' || recipes < 1 || recipes > 10000000)
                return false;
            spec.recipes = static_cast<int>(recipes);
        } else if (argument.rfind("--seed=", 0) == 0) {
            spec.seed = static_cast<unsigned>(std::strtoul(argument.c_str() + 7, &end, 10));
            if (*end != '\0')
                return false;
        } else if (argument == "--keep") {
            keep = true;
        } else if (argument == "--large") {
            large = true;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // As the program does, so that its reads are measured as a brewer gets them.
    VReadTimeZoneOnce();
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 1;
    DataFolderSpec& spec = RunSpec();
    bool keep = false;
    bool large = false;
    if (!TakeOwnOptions(argc, argv, spec, keep, large)) {
        std::fprintf(stderr, "usage: zy_bench [--recipes=N] [--seed=S] [--keep] [--large] [benchmark options]\n");
        return 2;
    }
    RegisterGrowthCases(large);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    if (!StartBenchEnvironment())
        return 1;
    LibXmlDocuments::Start();
    benchmark::AddCustomContext("data folder",
                                std::to_string(spec.recipes) + " recipes, seed " + std::to_string(spec.seed));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    LibXmlDocuments::Stop();
    StopBenchEnvironment(keep);
    return 0;
}
