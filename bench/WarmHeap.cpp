/*
 * Times a step in a forked child after a warm-up has touched the child's heap. The child measures
 * the step and writes the result as raw bytes into a pipe. The parent reads it, then waits for the
 * child, and reports success only if the answer was whole and the exit code zero.
 */
#include "bench/WarmHeap.h"

#include <chrono>
#include <climits>
#include <ctime>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Sums the time of all threads, so it can exceed the wall time.
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

// Every allocation from the heap, and no freed page given back: what the
// warm-up touched serves the timed step.
void KeepHeapPages() {
    // Large blocks would otherwise be mapped on their own and unmapped when freed, losing their
    // touched pages.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
}

// A pipe may deliver the bytes in pieces; an end before the last byte counts as failure.
bool ReadWhole(int descriptor, WarmHeapTimes& times) {
    char* into = reinterpret_cast<char*>(&times);
    for (size_t done = 0; done < sizeof times;) {
        const ssize_t got = read(descriptor, into + done, sizeof times - done);
        if (got <= 0)
            return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

}  // namespace

WarmHeapTimes TimeWithWarmHeap(const std::function<bool()>& warmUp, const std::function<bool()>& timed) {
    WarmHeapTimes times;
    int channel[2];
    if (pipe(channel) != 0)
        return times;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // Set after the fork, so the parent's allocator keeps its settings.
        KeepHeapPages();
        if (warmUp()) {
            const auto started = std::chrono::steady_clock::now();
            const double startedCpu = ProcessCpuSeconds();
            times.ok = timed();
            times.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            times.cpuSeconds = ProcessCpuSeconds() - startedCpu;
        }
        const ssize_t written = write(channel[1], &times, sizeof times);
        // What the steps left is the child's to drop: no destructor runs.
        _exit(written == static_cast<ssize_t>(sizeof times) ? 0 : 1);
    }
    // While the parent held this end open, its read would never see the end of a child that died
    // silently.
    close(channel[1]);
    if (child < 0) {
        close(channel[0]);
        return times;
    }
    const bool answered = ReadWhole(channel[0], times);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!answered || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        times.ok = false;
    return times;
}
