// The recipe editor's path and the whole recipe table's: every figure of one
// recipe read after one ingredient changes, and every recipe of the data
// folder recalculated. No libxml2 row: nothing of XML is measured here.
#include <vector>

#include <benchmark/benchmark.h>

#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYGrain.h"
#include "bench/BenchEnvironment.h"
#include "bench/GeneratedData.h"
#include "bench/Measure.h"
#include "datagen/AppDatabase.h"

namespace {

constexpr int kEditorIngredients = 20;

// The figures the editor shows: every computed number and date of the recipe
// (gravities, colour, bitterness by each formula, volumes, yeast, alcohol,
// dates). Computed texts are left out: the recipe's own XML text is one, and
// the editor never shows it.
std::vector<int> ShownFigures(const KSchema& schema) {
    std::vector<int> ids;
    for (int i = 0; i < schema.FieldCount(); ++i) {
        const KField& field = schema.FieldAt(i);
        if (field.computedDouble || field.computedDoubleId || field.computedInt || field.computedDate)
            ids.push_back(field.id);
    }
    return ids;
}

int IngredientCount(const KData& recipe) {
    return KData(recipe.GetDb(), recipe.GetInt(RECIPE_INGREDIENTS)).GetItemCount();
}

// The recipe of the folder nearest to the editor's 20 ingredients, and its first fermentable.
bool PickEditedRecipe(AppDatabase& app, KData& recipe, KData& fermentable) {
    ForEachRecipe(app.Table(TABLE_RECIPE), [&](KData& each) {
        if (!recipe.IsValid() ||
            (IngredientCount(recipe) < kEditorIngredients && IngredientCount(each) > IngredientCount(recipe)))
            recipe = each;
    });
    if (!recipe.IsValid())
        return false;
    const KData items(recipe.GetDb(), recipe.GetInt(RECIPE_INGREDIENTS));
    for (int i = 0; i < items.GetItemCount() && !fermentable.IsValid(); ++i) {
        KData item(recipe.GetDb(), items.GetItem(i));
        if (item.GetSchema()->GetTableId() == TABLE_GRAIN)
            fermentable = item;
    }
    return fermentable.IsValid();
}

void FiguresAfterEdit(benchmark::State& state) {
    AppDatabase* app = ReadyLoadedFolder(state);
    if (!app)
        return;
    KData recipe;
    KData fermentable;
    if (!StepSucceeded(state, PickEditedRecipe(*app, recipe, fermentable), "finding a recipe with a fermentable"))
        return;
    const std::vector<int> figures = ShownFigures(*recipe.GetSchema());
    const double amount = fermentable.GetDouble(GRAIN_AMOUNT);
    CaseClock clock(state);
    wxString text;
    int64_t edits = 0;
    for (auto _ : state) {
        clock.Start();
        // One edit as the editor makes it, then the recalculation and every figure as shown.
        fermentable.SetDouble(GRAIN_AMOUNT, ++edits % 2 ? amount * 1.01 : amount);
        recipe.GetDouble(RECIPE_RECALC);
        for (int id : figures)
            recipe.FormatField(id, text, 0);
        clock.Stop();
        benchmark::DoNotOptimize(text);
    }
    fermentable.SetDouble(GRAIN_AMOUNT, amount);
    if (!StepSucceeded(state, true, "reading the figures"))
        return;
    state.counters["ingredients"] = benchmark::Counter(IngredientCount(recipe));
    state.counters["figures"] = benchmark::Counter(static_cast<double>(figures.size()));
    state.counters["us/edit"] = benchmark::Counter(clock.MeanSeconds() * 1e6);
}

void RecalculateAll(benchmark::State& state) {
    AppDatabase* app = ReadyLoadedFolder(state);
    if (!app)
        return;
    const KData recipes = app->Table(TABLE_RECIPE);
    CaseClock clock(state);
    CaseFigures figures;
    double sum = 0;
    for (auto _ : state) {
        int count = 0;
        clock.Start();
        ForEachRecipe(recipes, [&](KData& recipe) {
            recipe.GetDouble(RECIPE_RECALC);
            sum += recipe.GetDouble(RECIPE_EST_OG) + recipe.GetDouble(RECIPE_EST_FG) +
                   recipe.GetDouble(RECIPE_EST_COLOR) + recipe.GetDouble(RECIPE_IBU) + recipe.GetDouble(RECIPE_EST_ABV);
            ++count;
        });
        clock.Stop();
        figures.records = count;
    }
    benchmark::DoNotOptimize(sum);
    if (!StepSucceeded(state, figures.records > 0, "recalculating every recipe"))
        return;
    figures.seconds = clock.MeanSeconds();
    figures.cpuSeconds = clock.MeanCpuSeconds();
    ReportFigures(state, "recalculate all", figures);
}

}  // namespace

BENCHMARK(FiguresAfterEdit)->Name("recipe_figures_after_edit/zymora")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(RecalculateAll)->Name("recalculate_all_recipes/zymora")->UseManualTime()->Unit(benchmark::kMillisecond);
