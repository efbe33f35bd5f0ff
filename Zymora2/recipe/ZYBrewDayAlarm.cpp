/*
 * Keeps the installed player and each list's last stopwatch reading in function-local statics, so
 * that a start rings once per reading.
 */
#include "Zymora2/recipe/ZYBrewDayAlarm.h"

#include <map>
#include <tuple>
#include <utility>

#include "VLib/core/data/KData.h"

namespace {

using ListKey = std::tuple<const KDb*, int, int>;

StepAlarmPlayer& Player() {
    static StepAlarmPlayer player;
    return player;
}

// The reading of each list's previous build.
std::map<ListKey, long>& LastReadings() {
    static std::map<ListKey, long> readings;
    return readings;
}

}  // namespace

StepAlarmPlayer SetStepAlarmPlayer(StepAlarmPlayer player) {
    LastReadings().clear();
    return std::exchange(Player(), std::move(player));
}

void PlayStepAlarm() {
    if (Player())
        Player()();
}

void SoundStepAlarmOnce(const KData& recipe, int listFieldId, long elapsed, bool stepStarts) {
    const ListKey key{recipe.GetDb(), recipe.GetId(), listFieldId};
    // Readings 300, 300, 301 with a start at 300 ring on the first only. The reading is stored on
    // silent builds too, so a stopwatch set back to 300 rings again.
    auto [it, first] = LastReadings().try_emplace(key, elapsed);
    const bool newReading = first || it->second != elapsed;
    it->second = elapsed;
    if (stepStarts && newReading)
        PlayStepAlarm();
}
