#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <wx/string.h>

namespace benchmark {
class State;
}

// Resident memory of the process, from /proc/self/status.
struct ResidentMemory {
    int64_t current = 0;
    int64_t peak = 0;
};
ResidentMemory ReadResidentMemory();
// Gives freed memory back to the system and starts the peak afresh, so that
// the next peak belongs to what follows.
void StartMemoryPeak();

// What one case reports beside its time.
struct CaseFigures {
    int64_t bytes = 0;      // read or written per iteration
    int records = 0;        // records loaded or saved
    int64_t memory = 0;     // resident memory the loaded data holds (0: not reported)
    int64_t peak = 0;       // peak resident memory above the start of the work
    double seconds = 0;     // mean time per iteration
    double cpuSeconds = 0;  // mean processor time per iteration
};
// The memory that the work between its construction and Record takes:
// what stays resident, and the peak above the start.
class MemoryWatch {
public:
    MemoryWatch();
    void Record(CaseFigures& figures) const;

private:
    ResidentMemory before_;
};

// The table files of a data folder (generation 0 only) and their bytes.
struct TableFiles {
    std::vector<std::string> paths;
    int64_t bytes = 0;
};
TableFiles FindTableFiles(const wxString& folder);

// Drops the files' pages from the system's file cache, so that the next read
// comes from the disk, as the first start after a boot does.
void EvictFromFileCache(const std::vector<std::string>& paths);

// Makes every backup generation in the folder older than the next younger
// one by more than the rotation asks, so that the next safe save rotates
// every generation, as a save after a long break does.
void AgeBackupGenerations(const wxString& folder);

// The time of each iteration of a case, measured around the work alone
// (cases run with manual time). A clock beside the iteration's times a part
// reported apart: the iteration's time, which adds up each span it is
// given, does not count it.
class CaseClock {
public:
    enum class Role { Iteration, Beside };
    explicit CaseClock(benchmark::State& state, Role role = Role::Iteration) : state_(state), role_(role) {}
    void Start();
    void Stop();
    double MeanSeconds() const { return iterations_ ? total_ / iterations_ : 0; }
    // The processor time of the process over the same spans: on a busy
    // machine it says more than the wall clock about the work itself.
    double MeanCpuSeconds() const { return iterations_ ? totalCpu_ / iterations_ : 0; }
    // The slowest iteration, by the wall clock and by processor time.
    double LongestSeconds() const { return longest_; }
    double LongestCpuSeconds() const { return longestCpu_; }

private:
    benchmark::State& state_;
    Role role_;
    std::chrono::steady_clock::time_point started_;
    double startedCpu_ = 0;
    double total_ = 0;
    double totalCpu_ = 0;
    double longest_ = 0;
    double longestCpu_ = 0;
    int iterations_ = 0;
};

// Bytes per second, the records, time and peak memory per record, memory
// against the bytes; the libxml2 rows also record their times under `pair`,
// which the program's own row with the same pair compares itself with
// ("x_libxml2" by the wall clock, "x_libxml2_cpu" by processor time).
void ReportLibXmlFigures(benchmark::State& state, const std::string& pair, const CaseFigures& figures);
// The pugixml rows likewise: the program's row with the same pair reports
// "x_pugixml", its time over pugixml's in-place parse of the same bytes.
void ReportPugiXmlFigures(benchmark::State& state, const std::string& pair, const CaseFigures& figures);
// A library's row with a warm heap (WarmHeap.h): the program's row with the
// same pair reports "x_<library>_warm", its time over this one's.
void ReportWarmHeapFigures(benchmark::State& state, const std::string& pair, const std::string& library,
                           const CaseFigures& figures);
void ReportFigures(benchmark::State& state, const std::string& pair, const CaseFigures& figures);
// An anchor row of the same run (the old way of a step, kept to compare
// with): the program's row with the same pair reports "x_anchor", its time
// over the anchor's.
void ReportAnchorFigures(benchmark::State& state, const std::string& pair, const CaseFigures& figures);
// The slowest iteration of a case that times each key of a typed word:
// "max_ms" by the wall clock, "max_cpu_ms" by processor time.
void ReportSlowestKey(benchmark::State& state, const CaseClock& clock);
