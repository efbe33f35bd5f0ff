// BeerXML exchange of 1,000 recipes as the file commands run it: the document
// exports a list of recipes to a file (templates expanded, written through a
// temporary file), and imports that file into a new list. The document starts
// on a data folder of its own, generated for these cases.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "VLib/core/services/VProgress.h"
#include "VLib/core/xml/KImportReport.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/exchange/ZYBeerXmlRead.h"
#include "bench/BenchEnvironment.h"
#include "bench/GeneratedData.h"
#include "bench/Measure.h"
#include "bench/StartedDocument.h"

namespace {

constexpr int kExchanged = 1000;

// A data folder of exactly the recipes exchanged, generated once per run.
const wxString* ReadyExchangeFolder(benchmark::State& state) {
    static const wxString folder = BenchFolder("beerxml-data");
    static const bool generated = [] {
        DataFolderSpec spec = RunSpec();
        spec.recipes = kExchanged;
        return GenerateDataFolder(spec, folder);
    }();
    return StepSucceeded(state, generated, "generating the exchange folder") ? &folder : nullptr;
}

int64_t FileBytes(const wxString& path) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(std::string(path.fn_str()), error);
    return error ? 0 : static_cast<int64_t>(bytes);
}

void ReportExchange(benchmark::State& state, const char* pair, const CaseClock& clock, int64_t bytes) {
    CaseFigures figures;
    figures.bytes = bytes;
    figures.records = kExchanged;
    figures.seconds = clock.MeanSeconds();
    figures.cpuSeconds = clock.MeanCpuSeconds();
    ReportFigures(state, pair, figures);
}

// Exports the folder's recipes into `path`; false when the export failed.
bool ExportRecipes(StartedDocument& started, const wxString& path, CaseClock* clock) {
    KData selection = started.Selection(false);
    ForEachRecipe(started.Recipes(), [&selection](KData& recipe) { selection.AddItem(recipe.GetId()); });
    if (clock)
        clock->Start();
    const bool exported = started.Document().BeerXml().ExportFile(selection, path);
    if (clock)
        clock->Stop();
    selection.Delete();
    return exported;
}

void BeerXmlExport(benchmark::State& state) {
    const wxString* folder = ReadyExchangeFolder(state);
    if (!folder)
        return;
    StartedDocument started(*folder);
    if (!StepSucceeded(state, started.Started(), "starting the document"))
        return;
    const wxString path = BenchFolder("beerxml") + "Export.xml";
    CaseClock clock(state);
    for (auto _ : state)
        if (!StepSucceeded(state, ExportRecipes(started, path, &clock), "exporting the recipes"))
            return;
    ReportExchange(state, "beerxml export", clock, FileBytes(path));
}

void BeerXmlImport(benchmark::State& state) {
    const wxString* folder = ReadyExchangeFolder(state);
    if (!folder)
        return;
    StartedDocument started(*folder);
    const wxString path = BenchFolder("beerxml") + "Import.xml";
    if (!StepSucceeded(state, started.Started(), "starting the document") ||
        !StepSucceeded(state, ExportRecipes(started, path, nullptr), "exporting the recipes to import"))
        return;
    CaseClock clock(state);
    for (auto _ : state) {
        KData imported = started.Selection(true);
        KImportReport report;
        clock.Start();
        const bool read = ImportBeerXml(imported, path, nullptr, report);
        clock.Stop();
        const int count = imported.GetItemCount();
        imported.Delete();
        if (!StepSucceeded(state, read && count == kExchanged, "importing the recipes"))
            return;
    }
    ReportExchange(state, "beerxml import", clock, FileBytes(path));
}

}  // namespace

BENCHMARK(BeerXmlExport)->Name("beerxml_export_1000_recipes/zymora")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BeerXmlImport)->Name("beerxml_import_1000_recipes/zymora")->UseManualTime()->Unit(benchmark::kMillisecond);
