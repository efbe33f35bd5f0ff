// The whole data folder: loaded as the document loads it at start, saved as
// it is saved at exit, and one table saved after one edit, as autosave does.
// Each case follows its libxml2 row over the same bytes.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "bench/BenchEnvironment.h"
#include "bench/GeneratedData.h"
#include "bench/LibXmlBaseline.h"
#include "bench/Measure.h"
#include "datagen/AppDatabase.h"

namespace {

const char* const kLoadPair = "folder load";
const char* const kSavePair = "folder save";
const char* const kTablePair = "one table save";

void LoadLibXml(benchmark::State& state, const char* pair, const std::vector<std::string>& files, int64_t bytes) {
    CaseClock clock(state);
    CaseFigures figures;
    for (auto _ : state) {
        LibXmlDocuments documents;
        const MemoryWatch watch;
        clock.Start();
        const bool parsed = documents.Parse(files);
        clock.Stop();
        watch.Record(figures);
        if (!StepSucceeded(state, parsed, "libxml2's parse"))
            return;
    }
    figures.bytes = bytes;
    figures.seconds = clock.MeanSeconds();
    figures.cpuSeconds = clock.MeanCpuSeconds();
    ReportLibXmlFigures(state, pair, figures);
}

void SaveLibXml(benchmark::State& state, const char* pair, const std::vector<std::string>& files, int64_t bytes) {
    const std::string target(BenchFolder("libxml2-save").fn_str());
    CaseClock clock(state);
    CaseFigures figures;
    for (auto _ : state) {
        LibXmlDocuments documents;
        const MemoryWatch watch;
        clock.Start();
        const bool saved = documents.Parse(files) && documents.Save(target);
        clock.Stop();
        watch.Record(figures);
        if (!StepSucceeded(state, saved, "libxml2's parse and write"))
            return;
    }
    figures.bytes = bytes;
    figures.memory = 0;
    figures.seconds = clock.MeanSeconds();
    figures.cpuSeconds = clock.MeanCpuSeconds();
    ReportLibXmlFigures(state, pair, figures);
}

void FolderLoadLibXml(benchmark::State& state) {
    if (const GeneratedFolder* data = ReadyDataFolder(state))
        LoadLibXml(state, kLoadPair, data->files.paths, data->files.bytes);
}

void FolderLoad(benchmark::State& state) {
    const GeneratedFolder* data = ReadyDataFolder(state);
    if (!data)
        return;
    CaseClock clock(state);
    CaseFigures figures;
    for (auto _ : state) {
        AppDatabase app;
        const int recordsBefore = app.RecordCount();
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
    ReportFigures(state, kLoadPair, figures);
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

BENCHMARK(FolderLoadLibXml)->Name("folder_load/libxml2")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FolderLoad)->Name("folder_load/zymora")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FolderSaveLibXml)->Name("folder_save/libxml2")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FolderSave)->Name("folder_save/zymora")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TableSaveLibXml)->Name("recipe_table_save/libxml2")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TableSave)->Name("recipe_table_save/zymora")->UseManualTime()->Unit(benchmark::kMillisecond);
