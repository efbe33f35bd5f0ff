#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

// Dates as text. A database's date format (KDb::dateFormat) shows dates as
// 1 "%m/%d/%y", 2 "%d/%m/%y", 3 the ISO date, any other value "%d %b %Y".

// The date in its display form by the date format, in local time.
wxString VFormatDateText(const wxDateTime& date, int dateFormat);

// Reads a date into `date`. The exchange form is the ISO date ("2013-12-04").
// The display form is the ISO date, day, month name and year ("4 Dec 2013"),
// or, with format 1 or 2, the format's own numbers: month/day/year or
// day/month/year, never the other order. Either form may end in a time of day
// ("15:30" or "15:30:00"); without one the date is taken at midnight, local
// time. A year of one or two digits is 1969 to 2068; a year of four digits is
// taken as written. A text that is no date, or names a day the calendar
// lacks, answers false and leaves `date` unchanged.
bool VParseDateText(const wxString& text, int dateFormat, bool exchangeForm, wxDateTime& date);

// Has the C library read the system's time zone once, not at every local
// conversion: with TZ unset it checks the zone file anew each time, which a
// table of thousands of dates paid for at every read. A TZ already set is
// left as it is. Changes the environment: call before any thread starts.
void VReadTimeZoneOnce();
