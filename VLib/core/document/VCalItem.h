#pragma once

#include <functional>
#include <vector>

#include <wx/datetime.h>
#include <wx/string.h>

// A colour of a calendar item as a 0xRRGGBB number.
constexpr int VCalRgb(int red, int green, int blue) {
    return ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF);
}

// One entry of the month calendar, covering one day. A plain value, so that
// the application fills it without windows: the calendar panel turns the
// colour numbers into colours and lays the items out in its grid.
struct VCalItem {
    // A colour left to the calendar's theme.
    static constexpr int kThemeColour = -1;

    wxDateTime date;                // the day the item belongs to
    wxDateTime endDate;             // the same day
    int fillColour = kThemeColour;  // 0xRRGGBB
    int textColour = kThemeColour;  // 0xRRGGBB
    int sourceId = 0;               // the record the item stands for
    int iconId = 0;                 // resource id of the item's icon
    wxString text;                  // box and menu text
    wxString tipText;
    int cell = -1;  // the panel's: the cell of the date in its grid
    int slot = -1;  // the panel's: the stacking place of the box in its cell
    // Only these get a box; the other days of a span still belong to their day.
    bool shown = false;
    int recordId = 0;  // the record the item's commands open
};

using VCalItems = std::vector<VCalItem>;

class KDb;

// What fills a calendar: appends the items of the days from `first` to
// `last` for the records of the database.
using VCalendarFetch = std::function<void(KDb* db, VCalItems& items, const wxDateTime& first, const wxDateTime& last)>;
