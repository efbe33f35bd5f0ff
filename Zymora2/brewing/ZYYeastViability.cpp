/*
 * Lets viability decay exponentially with age, after sorting out dates that give no full day.
 */
#include "Zymora2/brewing/ZYYeastViability.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kViabilityFloor = 5;
constexpr long long kMinutesPerDay = 1440;
constexpr double kDaysPerMonth = 30.0;

}  // namespace

double YeastViabilityByAge(double freshViability, double lossPerMonth, const wxDateTime& produced,
                           const wxDateTime& used) {
    // An invalid date counts as the start of 1970; two of them give no age.
    const wxLongLong start = produced.IsValid() ? produced.GetValue() : wxLongLong(0);
    const wxLongLong end = used.IsValid() ? used.GetValue() : wxLongLong(0);
    if (end < start)
        return freshViability;
    const long long minutes = ((end - start) / 60000).GetValue();
    if (minutes < kMinutesPerDay)
        return freshViability;
    // Part days are dropped. With 100 % fresh and 20 % lost a month, 60 days leave 100 x 0.8^2 =
    // 64 %.
    const long long days = minutes / kMinutesPerDay;
    // The floor comes first so that a loss beyond 100 % (no real power) ends on it too.
    return std::max(kViabilityFloor, freshViability * std::pow((100 - lossPerMonth) / 100, days / kDaysPerMonth));
}
