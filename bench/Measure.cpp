/*
 * Measures the benchmark cases and turns their figures into counters. A case times its work with
 * CaseClock, can take its memory with MemoryWatch, and hands both in a CaseFigures to one of the
 * Report functions. Baseline and anchor rows leave their times in maps that live as long as the
 * process, keyed by pair. ReportFigures looks the same pair up and reports ratios, so those rows
 * have to run first. The file helpers find, evict or age table files around the timed work.
 */
#include "bench/Measure.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

namespace {

constexpr const char* kTableExtension = ".zymx";

// The mean wall and processor seconds of each libxml2 row, by pair.
std::map<std::string, std::pair<double, double>>& Baselines() {
    static std::map<std::string, std::pair<double, double>> baselines;
    return baselines;
}

// The mean wall seconds of each pugixml row, by pair.
std::map<std::string, double>& PugiXmlBaselines() {
    static std::map<std::string, double> baselines;
    return baselines;
}

// The mean wall seconds of each library's row with a warm heap, by pair and library.
std::map<std::string, std::map<std::string, double>>& WarmHeapBaselines() {
    static std::map<std::string, std::map<std::string, double>> baselines;
    return baselines;
}

// The mean wall seconds of each anchor row of the program's own, by pair.
std::map<std::string, double>& Anchors() {
    static std::map<std::string, double> anchors;
    return anchors;
}

// Counts the processor time of every thread, so a span with busy workers can show more of it than
// wall time.
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

// atoll skips the blanks after the key and stops at the unit, so "VmRSS:   2048 kB" gives 2048; a
// key that is absent gives 0.
int64_t StatusKilobytes(const char* status, const char* key) {
    const char* at = std::strstr(status, key);
    return at ? std::atoll(at + std::strlen(key)) : 0;
}

// The generation a table file's name carries before its extension: "Hops3.zymx" is 3, "Hops.zymx" 0.
int GenerationOf(const std::string& stem) {
    size_t digits = stem.size();
    while (digits > 0 && stem[digits - 1] >= '0' && stem[digits - 1] <= '9')
        --digits;
    return digits == stem.size() ? 0 : std::atoi(stem.c_str() + digits);
}

// A ratio is made only when its divisor is above 0. The bytes are per iteration while the library
// wants the run's total, hence the multiplication. 0.002 seconds over 1,000 records give 2,000
// ns/rec.
void ReportCommon(benchmark::State& state, const CaseFigures& figures) {
    using benchmark::Counter;
    if (figures.bytes > 0)
        state.SetBytesProcessed(figures.bytes * static_cast<int64_t>(state.iterations()));
    if (figures.records > 0) {
        state.counters["records"] = Counter(figures.records);
        state.counters["ns/rec"] = Counter(figures.seconds * 1e9 / figures.records);
        state.counters["peak_B/rec"] = Counter(static_cast<double>(figures.peak) / figures.records);
    }
    if (figures.memory > 0 && figures.bytes > 0)
        state.counters["mem/bytes"] = Counter(static_cast<double>(figures.memory) / figures.bytes);
    if (figures.peak > 0 && figures.bytes > 0)
        state.counters["peak/bytes"] = Counter(static_cast<double>(figures.peak) / figures.bytes);
}

}  // namespace

ResidentMemory ReadResidentMemory() {
    ResidentMemory memory;
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (!file)
        return memory;
    char status[8192];
    // One byte stays free for the terminator that strstr needs.
    const size_t length = std::fread(status, 1, sizeof status - 1, file);
    std::fclose(file);
    status[length] = '\0';
    memory.current = StatusKilobytes(status, "VmRSS:") * 1024;
    memory.peak = StatusKilobytes(status, "VmHWM:") * 1024;
    return memory;
}

void StartMemoryPeak() {
    // Trimming comes before the reset: freed pages still resident would otherwise count in the new
    // peak.
    malloc_trim(0);
    // "5" resets the peak resident size to the current one.
    if (std::FILE* file = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", file);
        std::fclose(file);
    }
}

MemoryWatch::MemoryWatch() {
    StartMemoryPeak();
    before_ = ReadResidentMemory();
}

void MemoryWatch::Record(CaseFigures& figures) const {
    const ResidentMemory after = ReadResidentMemory();
    // Both figures are taken against the resident size at the start: from 100 MB, through a peak
    // of 160 MB, to 130 MB gives memory 30 MB and peak 60 MB.
    figures.memory = after.current - before_.current;
    figures.peak = after.peak - before_.current;
}

TableFiles FindTableFiles(const wxString& folder) {
    TableFiles files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(folder.fn_str()), error)) {
        const std::filesystem::path& path = entry.path();
        // Backup generations and names starting with "T-" are passed over; rfind from position 0
        // tests only the start of the name.
        if (path.extension() != kTableExtension || GenerationOf(path.stem().string()) != 0 ||
            path.filename().string().rfind("T-", 0) == 0)
            continue;
        files.paths.push_back(path.string());
        files.bytes += static_cast<int64_t>(entry.file_size(error));
    }
    return files;
}

void EvictFromFileCache(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        // Pages still being written are not dropped: none are, the files are only read.
        posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED);
        close(descriptor);
    }
}

void AgeBackupGenerations(const wxString& folder) {
    // A generation moves up only when it is whole days and more than four hours younger than the next.
    constexpr std::time_t kApart = (40 * 24 + 6) * 3600;
    const std::time_t now = std::time(nullptr);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(folder.fn_str()), error)) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() != kTableExtension)
            continue;
        // The first entry is the access time, the second the modification time. kApart is 966
        // hours, so generation 0 is dated 966 hours back, generation 1 1,932 and generation 2
        // 2,898, each a full step older than the one before.
        const struct timespec times[2] = {{now, 0}, {now - (GenerationOf(path.stem().string()) + 1) * kApart, 0}};
        utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
}

void CaseClock::Start() {
    started_ = std::chrono::steady_clock::now();
    startedCpu_ = ProcessCpuSeconds();
}

void CaseClock::Stop() {
    // The wall clock is read first, so that the bookkeeping below stays out of the span.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    if (role_ == Role::Iteration)
        state_.SetIterationTime(seconds);
    const double cpuSeconds = ProcessCpuSeconds() - startedCpu_;
    total_ += seconds;
    totalCpu_ += cpuSeconds;
    longest_ = std::max(longest_, seconds);
    longestCpu_ = std::max(longestCpu_, cpuSeconds);
    ++iterations_;
}

void ReportSlowestKey(benchmark::State& state, const CaseClock& clock) {
    state.counters["max_ms"] = benchmark::Counter(clock.LongestSeconds() * 1000);
    state.counters["max_cpu_ms"] = benchmark::Counter(clock.LongestCpuSeconds() * 1000);
}

void ReportLibXmlFigures(benchmark::State& state, const std::string& pair, const CaseFigures& figures) {
    ReportCommon(state, figures);
    // A later run under the same pair replaces the earlier one, which matters because the library
    // may call a case several times while it settles the iteration count.
    Baselines()[pair] = {figures.seconds, figures.cpuSeconds};
}

void ReportPugiXmlFigures(benchmark::State& state, const std::string& pair, const CaseFigures& figures) {
    ReportCommon(state, figures);
    PugiXmlBaselines()[pair] = figures.seconds;
}

void ReportAnchorFigures(benchmark::State& state, const std::string& pair, const CaseFigures& figures) {
    ReportCommon(state, figures);
    Anchors()[pair] = figures.seconds;
}

void ReportWarmHeapFigures(benchmark::State& state, const std::string& pair, const std::string& library,
                           const CaseFigures& figures) {
    ReportCommon(state, figures);
    WarmHeapBaselines()[pair][library] = figures.seconds;
}

void ReportFigures(benchmark::State& state, const std::string& pair, const CaseFigures& figures) {
    ReportCommon(state, figures);
    // Indexing makes an empty entry for a pair without warm rows, and the loop then adds nothing.
    // A ratio above 1 means this row took longer: 0.012 over 0.004 seconds gives 3.
    for (const auto& [library, seconds] : WarmHeapBaselines()[pair])
        if (seconds > 0)
            state.counters["x_" + library + "_warm"] = benchmark::Counter(figures.seconds / seconds);
    const auto anchor = Anchors().find(pair);
    if (anchor != Anchors().end() && anchor->second > 0)
        state.counters["x_anchor"] = benchmark::Counter(figures.seconds / anchor->second);
    const auto pugixml = PugiXmlBaselines().find(pair);
    if (pugixml != PugiXmlBaselines().end() && pugixml->second > 0)
        state.counters["x_pugixml"] = benchmark::Counter(figures.seconds / pugixml->second);
    // Comes last because of the early return: a ratio placed after it would be missing for each
    // pair without a libxml2 row.
    const auto baseline = Baselines().find(pair);
    if (baseline == Baselines().end())
        return;
    const auto [seconds, cpuSeconds] = baseline->second;
    if (seconds > 0)
        state.counters["x_libxml2"] = benchmark::Counter(figures.seconds / seconds);
    if (cpuSeconds > 0)
        state.counters["x_libxml2_cpu"] = benchmark::Counter(figures.cpuSeconds / cpuSeconds);
}
