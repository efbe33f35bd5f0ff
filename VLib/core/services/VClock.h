#pragma once

#include <cstdint>
#include <functional>

#include <wx/datetime.h>

// The one source of the current time and of random numbers, so that autosave,
// archive pruning, yeast age and the record-id gap scan can be tested.
namespace VClock {

// Seconds since 1970-01-01 00:00 UTC.
int64_t NowSeconds();
wxDateTime Now();

// A random number in [0, 2^31). The default generator is seeded from the
// clock on first use, once per process.
unsigned Random();

// Test seams: replace the clock or the generator; an empty function restores the default.
void SetNowSource(std::function<int64_t()> source);
void SetRandomSource(std::function<unsigned()> source);

}  // namespace VClock
