#pragma once

// The fermentation calendar of a recipe (computed fields), from the brew day
// and the days of its ageing profile:
//   fermentation_stages  1 to 3, the profile's stages;
//   secondary_date       the brew day after the primary days;
//   tertiary_date        after the secondary days, with two stages or more;
//   bottling_date        after the tertiary days, with three stages;
//   end_date             the bottling date after the ageing days.
// A stage that is not brewed adds nothing. Days count whole: the days plus
// 0.1, truncated (6.95 days are 7).

#include <wx/datetime.h>

// The date a number of days after `date`, counted as above; the calendar
// day moves, the time of day stays.
wxDateTime AddAgeDays(const wxDateTime& date, double days);
