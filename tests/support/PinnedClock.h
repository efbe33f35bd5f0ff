#pragma once

#include <cstdint>

#include "VLib/core/services/VClock.h"

// Holds the clock at a fixed time while it lives (and switches the random
// source to a fixed draw that never starts a gap scan).
class PinnedClock {
public:
    explicit PinnedClock(int64_t seconds) : seconds_(seconds) {
        VClock::SetNowSource([this] { return seconds_; });
        VClock::SetRandomSource([] { return 1u; });
    }
    ~PinnedClock() {
        VClock::SetNowSource({});
        VClock::SetRandomSource({});
    }
    PinnedClock(const PinnedClock&) = delete;
    PinnedClock& operator=(const PinnedClock&) = delete;

    void Set(int64_t seconds) { seconds_ = seconds; }
    void Advance(int64_t seconds) { seconds_ += seconds; }

private:
    int64_t seconds_;
};
