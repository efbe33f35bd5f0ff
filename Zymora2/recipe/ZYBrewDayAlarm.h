#pragma once

// The brew-day alarm: the step lists ask for it when the stopwatch stands at
// the start of a step. The model only knows a player that the windows
// install; without one (headless runs) nothing sounds.

#include <functional>

class KData;

using StepAlarmPlayer = std::function<void()>;

// Installs a player (an empty one silences the alarm) and answers the
// previous one. The readings remembered below are forgotten.
StepAlarmPlayer SetStepAlarmPlayer(StepAlarmPlayer player);

// Plays the alarm through the installed player, when there is one.
void PlayStepAlarm();

// A list build at stopwatch reading `elapsed` whose steps start now sounds
// the alarm once; the same reading built again for the same list of the same
// recipe stays silent, so a page that reads the list several times within one
// second rings only once. `listFieldId` tells the lists of a recipe apart.
void SoundStepAlarmOnce(const KData& recipe, int listFieldId, long elapsed, bool stepStarts);
