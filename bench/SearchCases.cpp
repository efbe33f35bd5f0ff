// The recipe search as the search view runs it: three terms over every recipe
// of the data folder, in names, styles and ingredients, sub-folders included.
#include <benchmark/benchmark.h>

#include "VLib/core/data/KSchema.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYDocumentSchemas.h"
#include "Zymora2/document/ZYRecipeSearch.h"
#include "bench/BenchEnvironment.h"
#include "bench/GeneratedData.h"
#include "bench/Measure.h"
#include "datagen/AppDatabase.h"

namespace {

// Words the generator puts into names of recipes and ingredients.
const char* const kTerms = "Cascade, Märzen, Galaxy";

void RecipeSearch(benchmark::State& state) {
    AppDatabase* app = ReadyLoadedFolder(state);
    if (!app)
        return;
    KData searches = app->Table(TABLE_SEARCH_FORM);
    KData search(&app->Db(), app->Db().FindSchema(TABLE_SEARCH_FORM));
    searches.AddItem(search.GetId());
    search.SetText(SEARCH_TEXT, wxString::FromUTF8(kTerms));
    search.SetInt(SEARCH_INGREDIENTS, 1);
    search.SetInt(SEARCH_SUBFOLDERS, 1);
    search.SetInt(SEARCH_MATCH_MODE, 0);
    KData results = app->Table(TABLE_SEARCH);
    int recipes = 0;
    ForEachRecipe(app->Table(TABLE_RECIPE), [&recipes](KData&) { ++recipes; });

    CaseClock clock(state);
    CaseFigures figures;
    for (auto _ : state) {
        clock.Start();
        RunRecipeSearch(&app->Db(), results);
        clock.Stop();
    }
    const int found = results.GetItemCount();
    // The search form is the program's own run-time record: it goes again.
    searches.DetachItemById(search.GetId());
    search.Delete();
    if (!StepSucceeded(state, found > 0, "finding recipes"))
        return;
    state.counters["found"] = benchmark::Counter(found);
    figures.records = recipes;
    figures.seconds = clock.MeanSeconds();
    figures.cpuSeconds = clock.MeanCpuSeconds();
    ReportFigures(state, "recipe search", figures);
}

}  // namespace

BENCHMARK(RecipeSearch)->Name("recipe_search_3_terms/zymora")->UseManualTime()->Unit(benchmark::kMillisecond);
