#pragma once

#include <functional>

// A library's parse with the memory advantage the program's reader has (its
// slabs touched ahead, off the clock): run in a child process whose heap
// keeps every page it once had, after an untimed run of the same step that
// touched them. Each step runs in the child; the parent's heap is untouched.
struct WarmHeapTimes {
    bool ok = false;
    double seconds = 0;     // the timed step, by the wall clock
    double cpuSeconds = 0;  // and by the child's processor time
};
WarmHeapTimes TimeWithWarmHeap(const std::function<bool()>& warmUp, const std::function<bool()>& timed);
