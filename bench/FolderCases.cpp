// The whole data folder: loaded as the document loads it at start, saved as
// it is saved at exit, and one table saved after one edit, as autosave does.
// Each case follows its libxml2 row over the same bytes; the loads also
// follow pugixml's in-place parse of them, and run twice: with the files in
// the system's file cache and with them dropped from it first. The warm
// load also follows both libraries' parse with a warm heap, the advantage
// the program's reader gives itself.
#include <filesystem>
#include <optional>

#include <benchmark/benchmark.h>

#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "bench/BenchEnvironment.h"
#include "bench/GeneratedData.h"
#include "bench/LibXmlBaseline.h"
#include "bench/Measure.h"
#include "bench/PugiXmlBaseline.h"
#include "bench/WarmHeap.h"
#include "datagen/AppDatabase.h"

namespace {

const char* const kSavePair = "folder save";
const char* const kTablePair = "one table save";

// Whether a load's files come from the system's file cache, as at a start
// soon after the last, or from the disk, as at the first start after a boot.
enum class Cache { Warm, Cold };

const char* LoadPair(Cache cache) { return cache == Cache::Warm ? "folder load" : "folder load cold"; }

void StartLoad(Cache cache, const GeneratedFolder& data) {
    if (cache == Cache::Cold)
        EvictFromFileCache(data.files.paths);
}

using Report = void (*)(benchmark::State&, const std::string&, const CaseFigures&);

// The same bytes through a library's parse: libxml2's or pugixml's documents.
template <class Documents>
void LoadBaseline(benchmark::State& state, Cache cache, const char* step, Report report) {
    const GeneratedFolder* data = ReadyDataFolder(state);
    if (!data)
        return;
    CaseClock clock(state);
    CaseFigures figures;
    for (auto _ : state) {
        Documents documents;
        StartLoad(cache, *data);
        const MemoryWatch watch;
        clock.Start();
        const bool parsed = documents.Parse(data->files.paths);
        clock.Stop();
        watch.Record(figures);
        if (!StepSucceeded(state, parsed, step))
            return;
    }
    figures.bytes = data->files.bytes;
    figures.seconds = clock.MeanSeconds();
    figures.cpuSeconds = clock.MeanCpuSeconds();
    report(state, LoadPair(cache), figures);
}

// The same parse with a warm heap, in a child process: an untimed parse
// first touches the pages the timed one takes (WarmHeap.h). The files are in
// the system's file cache.
template <class Documents>
void LoadBaselineWarmHeap(benchmark::State& state, const char* step, const char* library) {
    const GeneratedFolder* data = ReadyDataFolder(state);
    if (!data)
        return;
    const std::vector<std::string>& paths = data->files.paths;
    CaseFigures figures;
    int iterations = 0;
    for (auto _ : state) {
        std::optional<Documents> kept;
        const WarmHeapTimes times =
            TimeWithWarmHeap([&] { return Documents().Parse(paths); }, [&] { return kept.emplace().Parse(paths); });
        if (!StepSucceeded(state, times.ok, step))
            return;
        state.SetIterationTime(times.seconds);
        figures.seconds += times.seconds;
        figures.cpuSeconds += times.cpuSeconds;
        ++iterations;
    }
    figures.bytes = data->files.bytes;
    figures.seconds /= iterations;
    figures.cpuSeconds /= iterations;
    ReportWarmHeapFigures(state, LoadPair(Cache::Warm), library, figures);
}

void FolderLoadLibXmlWarmHeap(benchmark::State& state) {
    LoadBaselineWarmHeap<LibXmlDocuments>(state, "libxml2's parse", "libxml2");
}

void FolderLoadPugiXmlWarmHeap(benchmark::State& state) {
    LoadBaselineWarmHeap<PugiXmlDocuments>(state, "pugixml's parse", "pugixml");
}

// Only the write is timed: the parse before it is the load rows' part.
void SaveLibXml(benchmark::State& state, const char* pair, const std::vector<std::string>& files, int64_t bytes) {
    const std::string target(BenchFolder("libxml2-save").fn_str());
    CaseClock clock(state);
    CaseFigures figures;
    for (auto _ : state) {
        LibXmlDocuments documents;
        if (!StepSucceeded(state, documents.Parse(files), "libxml2's parse"))
            return;
        const MemoryWatch watch;
        clock.Start();
        const bool saved = documents.Save(target);
        clock.Stop();
        watch.Record(figures);
        if (!StepSucceeded(state, saved, "libxml2's write"))
            return;
    }
    figures.bytes = bytes;
    figures.memory = 0;
    figures.seconds = clock.MeanSeconds();
    figures.cpuSeconds = clock.MeanCpuSeconds();
    ReportLibXmlFigures(state, pair, figures);
}

void FolderLoadLibXml(benchmark::State& state, Cache cache) {
    LoadBaseline<LibXmlDocuments>(state, cache, "libxml2's parse", ReportLibXmlFigures);
}

void FolderLoadPugiXml(benchmark::State& state, Cache cache) {
    LoadBaseline<PugiXmlDocuments>(state, cache, "pugixml's parse", ReportPugiXmlFigures);
}

void FolderLoad(benchmark::State& state, Cache cache) {
    const GeneratedFolder* data = ReadyDataFolder(state);
    if (!data)
        return;
    CaseClock clock(state);
    CaseFigures figures;
    for (auto _ : state) {
        AppDatabase app;
        const int recordsBefore = app.RecordCount();
        StartLoad(cache, *data);
        const MemoryWatch watch;
        clock.Start();
        const bool loaded = LoadDataFolder(app.Db(), data->folder);
        clock.Stop();
        watch.Record(figures);
        if (!StepSucceeded(state, loaded, "loading the data folder"))
            return;
        figures.records = app.RecordCount() - recordsBefore;
    }
    figures.bytes = data->files.bytes;
    figures.seconds = clock.MeanSeconds();
    figures.cpuSeconds = clock.MeanCpuSeconds();
    ReportFigures(state, LoadPair(cache), figures);
}

void FolderSaveLibXml(benchmark::State& state) {
    if (const GeneratedFolder* data = ReadyDataFolder(state))
        SaveLibXml(state, kSavePair, data->files.paths, data->files.bytes);
}

void FolderSave(benchmark::State& state) {
    const GeneratedFolder* data = ReadyDataFolder(state);
    if (!data)
        return;
    AppDatabase app;
    const int recordsBefore = app.RecordCount();
    const wxString target = BenchFolder("folder-save");
    if (!StepSucceeded(state, LoadDataFolder(app.Db(), data->folder), "loading the data folder") ||
        !StepSucceeded(state, SaveDataFolder(app.Db(), target), "the first save"))
        return;
    CaseClock clock(state);
    CaseFigures figures;
    for (auto _ : state) {
        AgeBackupGenerations(target);
        const MemoryWatch watch;
        clock.Start();
        const bool saved = SaveDataFolder(app.Db(), target);
        clock.Stop();
        watch.Record(figures);
        if (!StepSucceeded(state, saved, "saving the data folder"))
            return;
    }
    figures.bytes = FindTableFiles(target).bytes;
    figures.records = app.RecordCount() - recordsBefore;
    figures.memory = 0;
    figures.seconds = clock.MeanSeconds();
    figures.cpuSeconds = clock.MeanCpuSeconds();
    ReportFigures(state, kSavePair, figures);
}

void TableSaveLibXml(benchmark::State& state) {
    if (const GeneratedFolder* data = ReadyDataFolder(state)) {
        const std::string file = RecipeFile(*data);
        std::error_code error;
        const auto bytes = std::filesystem::file_size(file, error);
        SaveLibXml(state, kTablePair, {file}, error ? 0 : static_cast<int64_t>(bytes));
    }
}

void TableSave(benchmark::State& state) {
    const GeneratedFolder* data = ReadyDataFolder(state);
    if (!data)
        return;
    AppDatabase app;
    const int recordsBefore = app.RecordCount();
    KData recipes = app.Table(TABLE_RECIPE);
    const wxString target = BenchFolder("table-save");
    if (!StepSucceeded(state, LoadTable(recipes, data->folder), "loading the recipe table") ||
        !StepSucceeded(state, SaveTable(recipes, target), "the first save"))
        return;
    KData recipe;
    ForEachRecipe(recipes, [&recipe](KData& each) {
        if (!recipe.IsValid())
            recipe = each;
    });
    CaseClock clock(state);
    CaseFigures figures;
    double gravity = 1.040;
    for (auto _ : state) {
        AgeBackupGenerations(target);
        // One edit, as a data command makes it: the value, then the table marked dirty.
        gravity = gravity < 1.090 ? gravity + 0.001 : 1.040;
        recipe.SetDouble(RECIPE_OG, gravity);
        recipes.SetDirty(true);
        const MemoryWatch watch;
        clock.Start();
        const bool saved = SaveTable(recipes, target);
        clock.Stop();
        watch.Record(figures);
        if (!StepSucceeded(state, saved, "saving the recipe table"))
            return;
    }
    figures.bytes = FindTableFiles(target).bytes;
    figures.records = app.RecordCount() - recordsBefore;
    figures.memory = 0;
    figures.seconds = clock.MeanSeconds();
    figures.cpuSeconds = clock.MeanCpuSeconds();
    ReportFigures(state, kTablePair, figures);
}

}  // namespace

BENCHMARK_CAPTURE(FolderLoadLibXml, warm, Cache::Warm)
    ->Name("folder_load/libxml2")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FolderLoadPugiXml, warm, Cache::Warm)
    ->Name("folder_load/pugixml")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FolderLoadLibXmlWarmHeap)
    ->Name("folder_load/libxml2_warm_heap")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FolderLoadPugiXmlWarmHeap)
    ->Name("folder_load/pugixml_warm_heap")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FolderLoad, warm, Cache::Warm)
    ->Name("folder_load/zymora")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FolderLoadLibXml, cold, Cache::Cold)
    ->Name("folder_load_cold/libxml2")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FolderLoadPugiXml, cold, Cache::Cold)
    ->Name("folder_load_cold/pugixml")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FolderLoad, cold, Cache::Cold)
    ->Name("folder_load_cold/zymora")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FolderSaveLibXml)->Name("folder_save/libxml2")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FolderSave)->Name("folder_save/zymora")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TableSaveLibXml)->Name("recipe_table_save/libxml2")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TableSave)->Name("recipe_table_save/zymora")->UseManualTime()->Unit(benchmark::kMillisecond);
