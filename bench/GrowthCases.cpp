// Growth: a whole data folder loaded, and each key of a word typed into the
// recipe search view, at 1,000, 10,000 and 100,000 recipes, per recipe, so
// that a reader sees whether the time per recipe stays flat as the brewer's
// database grows. Each size is generated as the run's own folder is, with
// the run's seed; the 100,000-recipe folder (some GB) only with --large.
#include "bench/GrowthCases.h"

#include <cstdio>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "VLib/core/data/KChangeStamps.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/ZYListLayouts.h"
#include "Zymora2/document/ZYRecipeSearch.h"
#include "bench/BenchEnvironment.h"
#include "bench/GeneratedData.h"
#include "bench/Measure.h"
#include "bench/SearchKeys.h"
#include "datagen/AppDatabase.h"

namespace {

const char* const kTypedWord = "Cascade";
constexpr int kTypedWordKeys = 7;
constexpr int kLargeRecipes = 100000;

// The figures of the smallest size, which the larger ones compare with.
struct Smallest {
    int recipes = 0;
    double loadPerRecipe = 0;
    double keyPerRecipe = 0;
};
Smallest& SmallestSize() {
    static Smallest smallest;
    return smallest;
}

// A folder of that many recipes, generated on first use; the other tables
// keep the run's sizes.
const GeneratedFolder* ReadyGrowthFolder(benchmark::State& state, int recipes) {
    if (recipes == RunSpec().recipes)
        return ReadyDataFolder(state);
    static std::map<int, GeneratedFolder> folders;
    auto found = folders.find(recipes);
    if (found == folders.end()) {
        GeneratedFolder made;
        made.folder = BenchFolder(wxString::Format("growth-%d", recipes));
        DataFolderSpec spec = RunSpec();
        spec.recipes = recipes;
        std::fprintf(stderr, "Generating a data folder of %d recipes (seed %u)\n", recipes, spec.seed);
        made.ok = GenerateDataFolder(spec, made.folder);
        made.files = FindTableFiles(made.folder);
        std::fprintf(stderr, "  %.1f MB\n", made.files.bytes / 1e6);
        found = folders.emplace(recipes, made).first;
    }
    return StepSucceeded(state, found->second.ok, "generating the data folder") ? &found->second : nullptr;
}

// One iteration: the folder loaded into a new database (timed), then the
// recipe search's texts made ahead as the program makes them while it waits,
// then each key of the word (timed together), as the search view takes it.
void RecipesGrowth(benchmark::State& state) {
    const int recipes = static_cast<int>(state.range(0));
    const GeneratedFolder* data = ReadyGrowthFolder(state, recipes);
    if (!data)
        return;
    CaseClock load(state);
    int records = 0;
    for (auto _ : state) {
        AppDatabase app;
        ZYColumnLayouts layouts;
        DefineListColumns(&app.Db(), layouts);
        const int recordsBefore = app.RecordCount();
        load.Start();
        const bool loaded = LoadDataFolder(app.Db(), data->folder);
        load.Stop();
        if (!StepSucceeded(state, loaded, "loading the data folder"))
            return;
        records = app.RecordCount() - recordsBefore;
        while (PrepareRecipeSearchStep(&app.Db())) {
        }
        SearchForm form(app);
        KData results = app.Table(TABLE_SEARCH);
        ViewRows rows(app.Db(), results);
        TypedWord typed(kTypedWord);
        // The iteration's time is the load's; the keys are reported beside it.
        CaseClock eachKey(state, CaseClock::Role::Beside);
        for (int key = 0; key < kTypedWordKeys; ++key) {
            form.SetText(typed.Next());
            eachKey.Start();
            RunRecipeSearch(&app.Db(), results);
            rows.Refill(nullptr, nullptr);
            eachKey.Stop();
        }
        const double keySeconds = eachKey.MeanSeconds();
        state.counters["key_ms"] = benchmark::Counter(keySeconds * 1000);
        state.counters["key_cpu_ms"] = benchmark::Counter(eachKey.MeanCpuSeconds() * 1000);
        state.counters["key_ns/recipe"] = benchmark::Counter(keySeconds * 1e9 / recipes);
        // The sizes compare by processor time: on a busy machine the wall
        // clock says more about the other programs than about the growth.
        Smallest& smallest = SmallestSize();
        const double loadPerRecipe = load.MeanCpuSeconds() / recipes;
        const double keyPerRecipe = eachKey.MeanCpuSeconds() / recipes;
        if (smallest.recipes == 0 || recipes <= smallest.recipes)
            smallest = {recipes, loadPerRecipe, keyPerRecipe};
        state.counters["load_us/recipe"] = benchmark::Counter(load.MeanSeconds() * 1e6 / recipes);
        state.counters["load_cpu_us/recipe"] = benchmark::Counter(loadPerRecipe * 1e6);
        state.counters["key_cpu_ns/recipe"] = benchmark::Counter(keyPerRecipe * 1e9);
        state.counters["load_x_smallest"] = benchmark::Counter(loadPerRecipe / smallest.loadPerRecipe);
        state.counters["key_x_smallest"] = benchmark::Counter(keyPerRecipe / smallest.keyPerRecipe);
    }
    state.counters["records"] = benchmark::Counter(records);
    // The other tables keep their sizes: per record, the load compares sizes too.
    if (records > 0)
        state.counters["load_ns/rec"] = benchmark::Counter(load.MeanSeconds() * 1e9 / records);
    state.counters["recipes"] = benchmark::Counter(recipes);
}

}  // namespace

void RegisterGrowthCases(bool large) {
    auto* growth = benchmark::RegisterBenchmark("recipes_growth", RecipesGrowth);
    growth->Arg(1000)->Arg(10000);
    if (large)
        growth->Arg(kLargeRecipes);
    growth->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}
