// The recipe search as the search view runs it: terms over every recipe of
// the data folder, in names, styles and ingredients, sub-folders included;
// and the view's step after each key, the result list refilled and sorted.
#include <benchmark/benchmark.h>

#include "VLib/core/data/KChangeStamps.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/data/VListColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYRecipeSearch.h"
#include "Zymora2/document/storage/ZYDocumentSchemas.h"
#include "bench/BenchEnvironment.h"
#include "bench/GeneratedData.h"
#include "bench/Measure.h"
#include "bench/SearchKeys.h"
#include "datagen/AppDatabase.h"

namespace {

// Words the generator puts into names of recipes and ingredients.
const char* const kTerms = "Cascade, Märzen, Galaxy";
// The word typed into the search view, one key after another.
const char* const kTypedWord = "Cascade";
constexpr int kTypedWordKeys = 7;

int RecipeCount(AppDatabase& app) {
    int recipes = 0;
    ForEachRecipe(app.Table(TABLE_RECIPE), [&recipes](KData&) { ++recipes; });
    return recipes;
}

void RecipeSearch(benchmark::State& state) {
    AppDatabase* app = ReadyLoadedFolder(state);
    if (!app)
        return;
    SearchForm form(*app);
    form.SetText(wxString::FromUTF8(kTerms));
    KData results = app->Table(TABLE_SEARCH);
    CaseClock clock(state);
    CaseFigures figures;
    for (auto _ : state) {
        clock.Start();
        RunRecipeSearch(&app->Db(), results);
        clock.Stop();
    }
    const int found = results.GetItemCount();
    if (!StepSucceeded(state, found > 0, "finding recipes"))
        return;
    state.counters["found"] = benchmark::Counter(found);
    figures.records = RecipeCount(*app);
    figures.seconds = clock.MeanSeconds();
    figures.cpuSeconds = clock.MeanCpuSeconds();
    ReportFigures(state, "recipe search", figures);
}

// One key typed into the search view's text: the search runs again and the
// view's list refills its rows from the results and sorts them by its
// columns. Each iteration types the next key of a word.
enum class Keys {
    // The first key, the texts the search keeps made anew before it as the
    // program makes them while it waits after start (not timed).
    FirstTextsMadeAhead,
    // The first key with none of those texts made (the anchor).
    FirstNothingMade,
    // Each key of the word, the texts made by the keys before.
    Each,
};

void SearchViewKey(benchmark::State& state, Keys keys) {
    AppDatabase* app = ReadyLoadedFolder(state);
    if (!app)
        return;
    SearchForm form(*app);
    KData results = app->Table(TABLE_SEARCH);
    ViewRows rows(app->Db(), results);
    if (!StepSucceeded(state, rows.Sorts(), "finding the result list's sort columns"))
        return;
    TypedWord typed(kTypedWord);
    CaseClock clock(state);
    CaseFigures figures;
    int found = 0;
    for (auto _ : state) {
        form.SetText(typed.Next());
        if (keys != Keys::Each)
            KSetCompanion(app->Db(), TABLE_SEARCH, nullptr);
        if (keys == Keys::FirstTextsMadeAhead)
            while (PrepareRecipeSearchStep(&app->Db())) {
            }
        clock.Start();
        RunRecipeSearch(&app->Db(), results);
        found += rows.Refill(nullptr, nullptr);
        clock.Stop();
    }
    if (!StepSucceeded(state, found > 0, "finding recipes"))
        return;
    state.counters["rows/key"] = benchmark::Counter(static_cast<double>(found) / state.iterations());
    ReportSlowestKey(state, clock);
    figures.records = RecipeCount(*app);
    figures.seconds = clock.MeanSeconds();
    figures.cpuSeconds = clock.MeanCpuSeconds();
    const char* pair = keys == Keys::Each ? "search view key" : "search view first key";
    if (keys == Keys::FirstNothingMade)
        ReportAnchorFigures(state, pair, figures);
    else
        ReportFigures(state, pair, figures);
}

void SearchViewFirstKeyNothingMade(benchmark::State& state) { SearchViewKey(state, Keys::FirstNothingMade); }
void SearchViewFirstKey(benchmark::State& state) { SearchViewKey(state, Keys::FirstTextsMadeAhead); }
void SearchViewNextKey(benchmark::State& state) { SearchViewKey(state, Keys::Each); }

}  // namespace

BENCHMARK(RecipeSearch)->Name("recipe_search_3_terms/zymora")->UseManualTime()->Unit(benchmark::kMillisecond);
// The first key alone, after its anchor; then each key of the word once,
// whatever the machine's speed.
BENCHMARK(SearchViewFirstKeyNothingMade)
    ->Name("search_view_first_key/texts_not_made")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SearchViewFirstKey)
    ->Name("search_view_first_key/zymora")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SearchViewNextKey)
    ->Name("search_view_key/zymora")
    ->Iterations(kTypedWordKeys)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
