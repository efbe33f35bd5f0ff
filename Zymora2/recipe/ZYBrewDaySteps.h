#pragma once

// The brew-day step lists: the steps of the mash (or the grain steep of an
// extract recipe) and of the boil as HTML, each line coloured by where the
// recipe's stopwatch stands (mash_timer, boil_timer): coming steps black, the
// step due next blue, a step that started within three minutes bold blue, an
// older one grey for two minutes more, then gone. The lists are computed
// fields rebuilt on every read; each build writes the start of the step due
// next into mash_next_step_time or boil_next_step_time and, at the second a
// step starts, sounds the alarm once (ZYBrewDayAlarm.h). Record texts are
// escaped; the markup is the program's own.

#include <wx/string.h>

class KData;

// The stopwatch reading a list is built at, and whether a step of the list
// starts at exactly that second.
struct StepReading {
    long elapsed = 0;
    bool stepStarts = false;
};

// "45 min", "1:00 hour", "1:30 hours".
wxString FormatStepTime(int minutes);

// Appends `line` (program markup) coloured for a step starting at `minute`,
// or nothing when it started more than five minutes before the reading.
void FormatStepLine(wxString& out, const wxString& line, int minute, StepReading& reading);

// Appends "<li>amount - description - [type]</li>" for an ingredient.
void FormatIngredientItem(const KData& item, wxString& text);

// Computed field mash_steps_html: the mash steps with their start times and
// the completion line; the steep list for an extract recipe.
void BuildMashStepsHtml(KData& recipe, wxString& out);
void BuildSteepStepsHtml(KData& recipe, wxString& out);

// Computed field boil_steps_html: first-wort hops, the boil additions grouped
// by the minute they go in (a red error line for an addition longer than the
// boil), the end of the boil, and the aroma hops after it, longest steep first.
void BuildBoilStepsHtml(KData& recipe, wxString& out);
