// Saving as the running program saves: Save now after one edit of a recipe,
// where the window waits only for the recipe table's bytes to be made and a
// worker writes the file, beside its anchor, the same save waited for whole
// as every save was before; and the exit with nothing changed, beside the
// exit as it was, every table written and every record freed. The document
// starts on a copy of the generated data folder, so that its saves leave the
// shared one as it was.
#include <algorithm>
#include <chrono>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "Zymora2/document/ZYDocument.h"
#include "Zymora2/document/storage/ZYSaveWorker.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "bench/BenchEnvironment.h"
#include "bench/GeneratedData.h"
#include "bench/Measure.h"
#include "bench/StartedDocument.h"

namespace {

const char* const kSavePair = "save after one edit";
const char* const kExitPair = "exit nothing changed";

// A copy of the generated data folder under `name`; empty when it could not be made.
wxString CopyDataFolder(const GeneratedFolder& data, const wxString& name) {
    const wxString target = BenchFolder(name);
    std::error_code error;
    std::filesystem::copy(std::string(data.folder.fn_str()), std::string(target.fn_str()),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          error);
    return error ? wxString() : target;
}

StartedDocument* StartOnCopy(benchmark::State& state, const wxString& name) {
    const GeneratedFolder* data = ReadyDataFolder(state);
    if (!data)
        return nullptr;
    const wxString folder = CopyDataFolder(*data, name);
    if (!StepSucceeded(state, !folder.empty(), "copying the data folder"))
        return nullptr;
    auto* started = new StartedDocument(folder);
    if (!StepSucceeded(state, started->Started(), "starting the document")) {
        delete started;
        return nullptr;
    }
    return started;
}

// The document the save cases and the exit after them share: loading it takes
// long. The last case ends it; when a filter leaves that case out, the end of
// the process takes it, as the program's own end does.
StartedDocument* sharedDocument = nullptr;

StartedDocument* SharedDocument(benchmark::State& state) {
    if (!sharedDocument)
        sharedDocument = StartOnCopy(state, "document-saves");
    return sharedDocument;
}

// One edit as a data command makes it: a value of a recipe, its table marked dirty.
class RecipeEdit {
public:
    explicit RecipeEdit(StartedDocument& started) {
        ForEachRecipe(started.Recipes(), [this](KData& each) {
            if (!recipe_.IsValid())
                recipe_ = each;
        });
    }
    void Make() {
        gravity_ = gravity_ < 1.090 ? gravity_ + 0.001 : 1.040;
        recipe_.SetDouble(RECIPE_OG, gravity_);
        MarkRecipesDirty(recipe_);
    }

private:
    KData recipe_;
    double gravity_ = 1.040;
};

void ReportSave(benchmark::State& state, const CaseClock& clock, bool anchor) {
    CaseFigures figures;
    figures.seconds = clock.MeanSeconds();
    figures.cpuSeconds = clock.MeanCpuSeconds();
    if (anchor)
        ReportAnchorFigures(state, kSavePair, figures);
    else
        ReportFigures(state, kSavePair, figures);
}

// The anchor: the window waits for the whole save, the file on the disk.
void SaveAfterEditWaited(benchmark::State& state) {
    StartedDocument* started = SharedDocument(state);
    if (!started)
        return;
    ZYDocument& document = started->Document();
    RecipeEdit edit(*started);
    CaseClock clock(state);
    for (auto _ : state) {
        AgeBackupGenerations(started->Folder());
        edit.Make();
        clock.Start();
        const bool saved = document.Storage().SaveNow();
        clock.Stop();
        if (!StepSucceeded(state, saved, "saving the recipe table"))
            return;
    }
    ReportSave(state, clock, true);
}

// The longest time the window waits at once: the request, then each step of
// the bytes the windows' timer takes ("main_total_ms" all of them,
// "main_steps" their number), apart from the worker's time after them
// ("worker_ms", until the file is on the disk).
void SaveAfterEditMainThread(benchmark::State& state) {
    StartedDocument* started = SharedDocument(state);
    if (!started)
        return;
    ZYDocument& document = started->Document();
    RecipeEdit edit(*started);
    document.Storage().Saves().SetSavesInBackground(true);
    using Clock = std::chrono::steady_clock;
    double longestTotal = 0;
    double mainTotal = 0;
    double workerTotal = 0;
    int steps = 0;
    int iterations = 0;
    for (auto _ : state) {
        AgeBackupGenerations(started->Folder());
        edit.Make();
        double longest = 0;
        auto stepStarted = Clock::now();
        const bool queued = document.Storage().SaveNow();
        for (;;) {
            const double seconds = std::chrono::duration<double>(Clock::now() - stepStarted).count();
            longest = std::max(longest, seconds);
            mainTotal += seconds;
            ++steps;
            if (document.Storage().Saves().SaveWorker().Writing() || !document.Storage().Saves().SavesPending())
                break;
            stepStarted = Clock::now();
            document.Storage().Saves().ContinueSaves();
        }
        const auto workerStarted = Clock::now();
        document.Storage().Saves().FinishSaves();
        workerTotal += std::chrono::duration<double>(Clock::now() - workerStarted).count();
        state.SetIterationTime(longest);
        longestTotal += longest;
        ++iterations;
        if (!StepSucceeded(state, queued && !IsListDirty(started->Recipes()), "saving the recipe table"))
            break;
    }
    document.Storage().Saves().SetSavesInBackground(false);
    if (iterations == 0)
        return;
    CaseFigures figures;
    figures.seconds = longestTotal / iterations;
    ReportFigures(state, kSavePair, figures);
    state.counters["main_total_ms"] = benchmark::Counter(mainTotal * 1000 / iterations);
    state.counters["main_steps"] = benchmark::Counter(static_cast<double>(steps) / iterations);
    state.counters["worker_ms"] = benchmark::Counter(workerTotal * 1000 / iterations);
}

void ReportExit(benchmark::State& state, const CaseClock& clock, bool anchor) {
    CaseFigures figures;
    figures.seconds = clock.MeanSeconds();
    figures.cpuSeconds = clock.MeanCpuSeconds();
    if (anchor)
        ReportAnchorFigures(state, kExitPair, figures);
    else
        ReportFigures(state, kExitPair, figures);
}

// The anchor: the exit as it was, every table written and every record freed.
void ExitAsBefore(benchmark::State& state) {
    StartedDocument* started = StartOnCopy(state, "document-exit");
    if (!started)
        return;
    CaseClock clock(state);
    for (auto _ : state) {
        clock.Start();
        const bool saved = started->Document().Storage().SaveAll();
        delete started;
        started = nullptr;
        clock.Stop();
        if (!StepSucceeded(state, saved, "writing every table"))
            return;
    }
    delete started;
    ReportExit(state, clock, true);
}

// Nothing changed: no table is written and no record freed (the process ends).
void ExitNothingChanged(benchmark::State& state) {
    StartedDocument* started = SharedDocument(state);
    if (!started)
        return;
    CaseClock clock(state);
    for (auto _ : state) {
        clock.Start();
        started->Document().Storage().Shutdown();
        clock.Stop();
    }
    ReportExit(state, clock, false);
    delete sharedDocument;
    sharedDocument = nullptr;
}

}  // namespace

BENCHMARK(SaveAfterEditWaited)
    ->Name("save_after_one_edit/waited")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SaveAfterEditMainThread)
    ->Name("save_after_one_edit/main_thread")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ExitAsBefore)
    ->Name("exit_nothing_changed/as_before")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ExitNothingChanged)
    ->Name("exit_nothing_changed/zymora")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
