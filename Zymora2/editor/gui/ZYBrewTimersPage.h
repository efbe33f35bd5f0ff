#pragma once

// The brew timers page of the recipe editor: a stopwatch for the mash (or the
// grain steep) and one for the boil, each with its buttons, the time left
// until the step due next, and the recipe's step list for that stage. The
// clocks write their readings into the working copy, so the lists, which are
// computed from them, mark the steps that are due.

#include <optional>

#include <wx/string.h>

class KData;
class VStopWatch;
class wxSizer;
class wxWindow;

enum BrewTimersId : int {
    BTN_MASH_TIMER_START = 8807,
    BTN_MASH_TIMER_PAUSE = 8808,
    BTN_MASH_TIMER_RESET = 8809,
    BTN_MASH_TIMER_SET = 8848,
    BTN_BOIL_TIMER_START = 8821,
    BTN_BOIL_TIMER_PAUSE = 8822,
    BTN_BOIL_TIMER_RESET = 8823,
    BTN_BOIL_TIMER_SET = 8847,
    TEXT_TIME_TO_NEXT_STEP = 8857,
    TEXT_SET_BOIL_TIME = 8849,
    TEXT_SET_MASH_TIME = 8850,
};

// Layout and update hook of the page.
wxSizer* BuildBrewTimersPage(wxWindow* window, KData& recipe, int argument);
void RefreshBrewTimersPage(wxWindow* window, KData& recipe, int changedId);

// The buttons of either clock; each does nothing when the page has no such
// clock, and answers true.
bool OnTimerStart(int id, wxWindow* window, KData& recipe);
bool OnTimerPause(int id, wxWindow* window, KData& recipe);
bool OnTimerReset(int id, wxWindow* window, KData& recipe);
// Asks for the time ("h:mm:ss", "m:ss" or seconds) and sets the clock to it, paused.
bool OnTimerSetTime(int id, wxWindow* window, KData& recipe);

// The clock shows `seconds` and stands paused.
void SetTimerSeconds(VStopWatch* stopWatch, long seconds);

// The seconds an entered time stands for: one, two or three parts split at
// ':' (seconds; minutes and seconds; hours, minutes and seconds), each read
// from its leading digits (none read as 0). Nothing for an empty entry, four
// or more parts, a part too long for an int, or a total below 0 or too large.
std::optional<long> ParseTimerEntry(const wxString& text);
