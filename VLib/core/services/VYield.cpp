#include "VLib/core/services/VYield.h"

#include <utility>

namespace {
VYieldFunction installed;
}  // namespace

VYieldFunction VSetYieldFunction(VYieldFunction function) { return std::exchange(installed, std::move(function)); }

void VYieldForProgress() {
    // A copy: the function may replace itself while it runs.
    if (const VYieldFunction current = installed)
        current();
}
