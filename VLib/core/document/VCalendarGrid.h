#pragma once

#include <array>

#include <wx/datetime.h>

#include "VLib/core/document/VCalItem.h"

// The month calendar's grid without windows: seven columns of days from the
// Sunday on or before the 1st, as many rows of weeks as the month needs.
// Every date is taken at 12:00 local time, so that a day of 23 or 25 hours
// still counts as one.
namespace VCalendarGrid {

constexpr int kColumns = 7;
constexpr int kMinRows = 5;
constexpr int kMaxRows = 6;
constexpr int kMaxCells = kColumns * kMaxRows;

// Day 12:00 of the date.
wxDateTime Noon(const wxDateTime& date);
// The grid's first day (cell 0) of a month (0 to 11, as wxDateTime::Month).
wxDateTime FirstDay(int month, int year);
// The cell of the date counted from the first day; negative before it.
int CellOf(const wxDateTime& firstDay, const wxDateTime& date);
// Five rows, or six when the month's last day falls past the fifth week.
int Rows(int month, int year);
// The day of a cell.
wxDateTime DayOfCell(const wxDateTime& firstDay, int cell);
// The range the calendar fetches items for: the day before its first cell to
// the day after its last.
wxDateTime FetchFirst(int month, int year);
wxDateTime FetchLast(int month, int year);
// The height of a day's label line and of each item box for a grid h pixels high.
int LineHeight(int gridHeight);

// Items per cell and the boxes stacked in it.
struct Layout {
    std::array<int, kMaxCells> counts{};
    std::array<int, kMaxCells> slots{};
};

// Gives every item its cell and, to a shown item on the grid, the next free
// slot of its cell; counts every item on the grid. Items off the grid get a
// cell outside it and no slot.
Layout LayOut(VCalItems& items, const wxDateTime& firstDay, int rows);

}  // namespace VCalendarGrid
