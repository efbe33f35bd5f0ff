// A list's search box: each key refills the Recipes list, here holding every
// recipe of the data folder, with the records one of whose cells holds the
// text, and sorts it by its columns. The anchor row formats every cell anew
// at each key, as the search box did before it kept the cells' texts; the
// program's row has them made ahead, and its first key is its slowest
// ("max_ms").
#include <vector>

#include <benchmark/benchmark.h>

#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KFilter.h"
#include "VLib/core/data/KRowSearchTexts.h"
#include "VLib/core/data/VListColumns.h"
#include "Zymora2/common/ZYTableIds.h"
#include "bench/BenchEnvironment.h"
#include "bench/GeneratedData.h"
#include "bench/Measure.h"
#include "bench/SearchKeys.h"
#include "datagen/AppDatabase.h"

namespace {

// The word typed into the search box, one key after another.
const char* const kTypedWord = "ale";
constexpr int kTypedWordKeys = 3;

struct BoxSearch {
    const VListColumns* columns = nullptr;
    wxString text;
    KRowSearchTexts kept;
};

bool KeptCellsHold(KData& record, void* context) {
    auto* search = static_cast<BoxSearch*>(context);
    return search->kept.AnyCellHolds(record, *search->columns, search->text);
}

bool FormattedCellsHold(KData& record, void* context) {
    const auto* search = static_cast<BoxSearch*>(context);
    const wxString lowered = search->text.Lower();
    for (int column = 0; column < search->columns->GetColumnCount(); ++column) {
        wxString cell;
        record.FormatField(search->columns->GetFieldId(column), cell, 0);
        if (cell.Lower().Contains(lowered))
            return true;
    }
    return false;
}

// A list of every recipe, inside folders too, that owns none of them.
class AllRecipes {
public:
    explicit AllRecipes(AppDatabase& app) {
        const KData recipes = app.Table(TABLE_RECIPE);
        list_ = KData(&app.Db(), app.Db().CreateTable(recipes.GetInt(K_LIST_TID), TABLE_RECIPE, recipes.TGetName(),
                                                      false, recipes.GetItemCount() + 1));
        ForEachRecipe(recipes, [this](KData& recipe) { list_.AddItem(recipe.GetId()); });
    }
    ~AllRecipes() { list_.Delete(); }
    AllRecipes(const AllRecipes&) = delete;
    AllRecipes& operator=(const AllRecipes&) = delete;
    const KData& List() const { return list_; }

private:
    KData list_;
};

// The kept texts made for every row before the first key, as the list makes
// them while the program waits after the list is shown (not timed).
void PrepareAhead(BoxSearch& search, const KData& list) {
    for (int index = 0; index < list.GetItemCount(); ++index)
        search.kept.Prepare(KData(list.GetDb(), list.GetItem(index)), *search.columns);
}

void ListSearchKey(benchmark::State& state, KFilter::Predicate predicate, bool anchor) {
    AppDatabase* app = ReadyLoadedFolder(state);
    if (!app)
        return;
    AllRecipes recipes(*app);
    BoxSearch search;
    search.columns = app->Db().GetColumns(TABLE_RECIPE);
    if (!StepSucceeded(state, search.columns && search.columns->GetColumnCount() > 0, "finding the list's columns"))
        return;
    if (!anchor)
        PrepareAhead(search, recipes.List());
    ViewRows rows(app->Db(), recipes.List());
    const KFilter filter(predicate);
    TypedWord typed(kTypedWord);
    CaseClock clock(state);
    CaseFigures figures;
    int shown = 0;
    for (auto _ : state) {
        search.text = typed.Next();
        clock.Start();
        shown += rows.Refill(&filter, &search);
        clock.Stop();
    }
    if (!StepSucceeded(state, shown > 0, "finding recipes"))
        return;
    state.counters["rows/key"] = benchmark::Counter(static_cast<double>(shown) / state.iterations());
    ReportSlowestKey(state, clock);
    figures.records = recipes.List().GetItemCount();
    figures.seconds = clock.MeanSeconds();
    figures.cpuSeconds = clock.MeanCpuSeconds();
    if (anchor)
        ReportAnchorFigures(state, "list search key", figures);
    else
        ReportFigures(state, "list search key", figures);
}

void ListSearchKeyFormattingCells(benchmark::State& state) { ListSearchKey(state, FormattedCellsHold, true); }
void ListSearchKeyKeptCells(benchmark::State& state) { ListSearchKey(state, KeptCellsHold, false); }

}  // namespace

// Each key of the word once, whatever the machine's speed.
BENCHMARK(ListSearchKeyFormattingCells)
    ->Name("recipes_list_search_key/formatting_cells")
    ->Iterations(kTypedWordKeys)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ListSearchKeyKeptCells)
    ->Name("recipes_list_search_key/zymora")
    ->Iterations(kTypedWordKeys)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
