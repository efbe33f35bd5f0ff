#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include "VLib/core/document/VCalItem.h"

class KData;
class KDb;

// The brew calendar's items: dated notes, and each recipe's days from brew
// day to the day its beer is ready. Every item covers one day; a span gets a
// box on its first day (a note also on its last), its other days still
// belong to it. Ranges are compared by calendar day.

// The calendar's fetch: the items of the notes and recipes that fall in the
// range (the calendar asks from the day before its first cell to the day
// after its last). Which recipes count follows the calendar's options: the
// brew-log folder only, the table without its folders, or everything; and
// only the default recipe's brewer's recipes when asked.
void FillCalendar(KDb* db, VCalItems& items, const wxDateTime& first, const wxDateTime& last);

// The days the calendar fetches items for, by calendar day. Items are made
// only for these days: a span reaching far beyond (a period ending in 9999)
// costs no more than the days shown.
struct ZYCalendarRange {
    wxDateTime first;
    wxDateTime last;
};

// A note's days in the range: a period from its start to its end date, any
// other dated note on its end date only, in the calendar's note colours.
void AddNoteToCalendar(VCalItems& items, const KData& note, const ZYCalendarRange& range);

// The recipes of a folder (and of its sub-folders, unless the table without
// them is asked for) brewed before the range ends and ready after it begins.
void AddRecipesToCalendar(KDb* db, const KData& folder, VCalItems& items, const wxDateTime& first,
                          const wxDateTime& last);

// A recipe's chain of days in the range: brew day, primary, secondary and
// tertiary (as many stages as it has), bottling, ageing and the day it is ready.
void AddRecipeToCalendar(VCalItems& items, const KData& recipe, const ZYCalendarRange& range);

// One item of the recipe per day from `first` to `last` that lies in the
// range (none when `last` is the earlier day), with a box on `first` only.
void AddCalendarDays(VCalItems& items, const KData& recipe, const wxDateTime& first, const wxDateTime& last,
                     const wxString& text, int fillColour, int textColour, const ZYCalendarRange& range);
