// One large table: the hop table loaded at 1,000, 10,000 and 100,000 records,
// so that time and memory per record show whether they grow linearly, and the
// 100,000-record table saved. Each case follows its libxml2 row.
#include <cstdio>
#include <map>

#include <benchmark/benchmark.h>

#include "Zymora2/common/ZYTableIds.h"
#include "bench/BenchEnvironment.h"
#include "bench/LibXmlBaseline.h"
#include "bench/Measure.h"
#include "datagen/AppDatabase.h"

namespace {

// Also the largest size of the load cases, so loading and saving share one generated table in a
// run.
constexpr int kSavedHops = 100000;

struct GeneratedTable {
    wxString folder;
    TableFiles files;
    bool ok = false;
};

// Each size generated on first use, once per run.
const GeneratedTable* ReadyHopTable(benchmark::State& state, int count) {
    // A map's elements stay where they are when others are added, so a pointer handed out for
    // 1,000 records remains valid after the 10,000-record table is made.
    static std::map<int, GeneratedTable> tables;
    auto found = tables.find(count);
    if (found == tables.end()) {
        GeneratedTable made;
        made.folder = BenchFolder(wxString::Format("hops-%d", count));
        made.ok = GenerateHopTable(RunSpec().seed, count, made.folder);
        made.files = FindTableFiles(made.folder);
        // Printed to stderr, apart from the results the benchmark library prints on stdout.
        // Megabytes here are 1,000,000 bytes.
        std::fprintf(stderr, "Generated a hop table of %d records, %.1f MB\n", count, made.files.bytes / 1e6);
        found = tables.emplace(count, made).first;
    }
    // A failed generation is kept in the map too: later cases of that size fail here again without
    // another attempt, and get null.
    return StepSucceeded(state, found->second.ok, "generating the hop table") ? &found->second : nullptr;
}

// Gives "hops load 10000" for a load of 10,000. A case and its libxml2 row pass the same words and
// count, so both report under one label.
std::string Pair(const char* what, int count) { return std::string(what) + " " + std::to_string(count); }

void HopsLoadLibXml(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const GeneratedTable* table = ReadyHopTable(state, count);
    if (!table)
        return;
    CaseClock clock(state);
    CaseFigures figures;
    for (auto _ : state) {
        // New for each pass, so no parse meets the documents of the one before. They are freed at
        // the end of the pass, after the clock has stopped.
        LibXmlDocuments documents;
        const MemoryWatch watch;
        clock.Start();
        const bool parsed = documents.Parse(table->files.paths);
        clock.Stop();
        watch.Record(figures);
        if (!StepSucceeded(state, parsed, "libxml2's parse"))
            return;
    }
    figures.bytes = table->files.bytes;
    figures.records = count;
    figures.seconds = clock.MeanSeconds();
    figures.cpuSeconds = clock.MeanCpuSeconds();
    ReportLibXmlFigures(state, Pair("hops load", count), figures);
}

void HopsLoad(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const GeneratedTable* table = ReadyHopTable(state, count);
    if (!table)
        return;
    CaseClock clock(state);
    CaseFigures figures;
    for (auto _ : state) {
        // A new database for each pass, so every load starts from the same state. Building and
        // destroying it stay off the clock.
        AppDatabase app;
        // Taken before the load, so that records the database already holds are not counted as
        // hops.
        const int recordsBefore = app.RecordCount();
        const MemoryWatch watch;
        clock.Start();
        const bool loaded = LoadTable(app.Table(TABLE_HOPS), table->folder);
        clock.Stop();
        watch.Record(figures);
        if (!StepSucceeded(state, loaded, "loading the hop table"))
            return;
        // The records that really arrived, not the number asked for as in the libxml2 row.
        figures.records = app.RecordCount() - recordsBefore;
    }
    figures.bytes = table->files.bytes;
    figures.seconds = clock.MeanSeconds();
    figures.cpuSeconds = clock.MeanCpuSeconds();
    ReportFigures(state, Pair("hops load", count), figures);
}

// Each pass parses and writes, both on the clock, while HopsSave loads its table once before its
// loop and times the save alone.
void HopsSaveLibXml(benchmark::State& state) {
    const GeneratedTable* table = ReadyHopTable(state, kSavedHops);
    if (!table)
        return;
    const std::string target(BenchFolder("libxml2-save").fn_str());
    CaseClock clock(state);
    CaseFigures figures;
    for (auto _ : state) {
        LibXmlDocuments documents;
        const MemoryWatch watch;
        clock.Start();
        // A failed parse skips the write, and either failure ends the case.
        const bool saved = documents.Parse(table->files.paths) && documents.Save(target);
        clock.Stop();
        watch.Record(figures);
        if (!StepSucceeded(state, saved, "libxml2's parse and write"))
            return;
    }
    figures.bytes = table->files.bytes;
    figures.records = kSavedHops;
    // Drops any memory figure the watch recorded, so the save row carries none; HopsSave does the
    // same.
    figures.memory = 0;
    figures.seconds = clock.MeanSeconds();
    figures.cpuSeconds = clock.MeanCpuSeconds();
    ReportLibXmlFigures(state, Pair("hops save", kSavedHops), figures);
}

void HopsSave(benchmark::State& state) {
    const GeneratedTable* table = ReadyHopTable(state, kSavedHops);
    if (!table)
        return;
    AppDatabase app;
    const int recordsBefore = app.RecordCount();
    KData hops = app.Table(TABLE_HOPS);
    const wxString target = BenchFolder("hops-save");
    // The load and a first save are done untimed, so each timed save finds the files of an earlier
    // one in the target folder. If the load fails, nothing is saved.
    if (!StepSucceeded(state, LoadTable(hops, table->folder), "loading the hop table") ||
        !StepSucceeded(state, SaveTable(hops, target), "the first save"))
        return;
    CaseClock clock(state);
    CaseFigures figures;
    for (auto _ : state) {
        // Repeated before each save and ahead of the clock, so its cost stays out of the figures.
        AgeBackupGenerations(target);
        const MemoryWatch watch;
        clock.Start();
        const bool saved = SaveTable(hops, target);
        clock.Stop();
        watch.Record(figures);
        if (!StepSucceeded(state, saved, "saving the hop table"))
            return;
    }
    // Measured on the files this case wrote, as their size need not match that of the generated
    // ones.
    figures.bytes = FindTableFiles(target).bytes;
    figures.records = app.RecordCount() - recordsBefore;
    figures.memory = 0;
    figures.seconds = clock.MeanSeconds();
    figures.cpuSeconds = clock.MeanCpuSeconds();
    ReportFigures(state, Pair("hops save", kSavedHops), figures);
}

}  // namespace

// With manual time the library goes by the times the case hands it, so the untimed work inside
// each pass does not count.
BENCHMARK(HopsLoadLibXml)
    ->Name("hops_load/libxml2")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(kSavedHops)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(HopsLoad)
    ->Name("hops_load/zymora")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(kSavedHops)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// The save cases take no argument, as their size is fixed; state.range must not be read in them.
BENCHMARK(HopsSaveLibXml)->Name("hops_save/libxml2")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(HopsSave)->Name("hops_save/zymora")->UseManualTime()->Unit(benchmark::kMillisecond);
