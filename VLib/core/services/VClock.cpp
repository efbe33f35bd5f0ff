#include "VLib/core/services/VClock.h"

#include <ctime>
#include <functional>
#include <random>
#include <thread>

namespace {

std::function<int64_t()> nowSource;
std::function<unsigned()> randomSource;

// One per thread: records are allocated, and draw from it, on any thread that reads a table.
std::mt19937& Generator() {
    thread_local std::mt19937 generator(
        static_cast<unsigned>(std::time(nullptr)) ^
        static_cast<unsigned>(std::hash<std::thread::id>()(std::this_thread::get_id())));
    return generator;
}

}  // namespace

namespace VClock {

int64_t NowSeconds() {
    if (nowSource)
        return nowSource();
    return static_cast<int64_t>(std::time(nullptr));
}

wxDateTime Now() { return wxDateTime(static_cast<time_t>(NowSeconds())); }

unsigned Random() {
    if (randomSource)
        return randomSource();
    return Generator()() & 0x7fffffffu;
}

void SetNowSource(std::function<int64_t()> source) { nowSource = std::move(source); }
void SetRandomSource(std::function<unsigned()> source) { randomSource = std::move(source); }

}  // namespace VClock
