/*
 * Does the date arithmetic of a month grid and stacks items in its cells. FirstDay fixes cell 0,
 * and CellOf and DayOfCell convert between days and cells from there. Rows and LayOut both rely on
 * CellOf.
 */
#include "VLib/core/document/VCalendarGrid.h"

namespace VCalendarGrid {

wxDateTime Noon(const wxDateTime& date) {
    wxDateTime noon = date;
    noon.ResetTime();
    noon.SetHour(12);
    return noon;
}

wxDateTime FirstDay(int month, int year) {
    wxDateTime first(1, static_cast<wxDateTime::Month>(month), year, 12);
    return first.Subtract(wxDateSpan::Days(first.GetWeekDay()));
}

int CellOf(const wxDateTime& firstDay, const wxDateTime& date) {
    // Noon to noon over a 23-hour day is 1380 minutes, 0 whole days; 23 / 24 + 0.23 is about 1.19,
    // above 1, so the day still counts.
    const long minutes = (Noon(date) - Noon(firstDay)).GetMinutes();
    int days = static_cast<int>(minutes / 1440);
    // A day of 25 hours leaves the whole days one short.
    if (static_cast<double>(minutes / 60) / 24.0 + 0.23 > days + 1)
        ++days;
    return days;
}

int Rows(int month, int year) {
    const auto theMonth = static_cast<wxDateTime::Month>(month);
    const wxDateTime last(wxDateTime::GetNumberOfDays(theMonth, year), theMonth, year, 12);
    // A 31-day month starting on a Friday ends in cell 35, just past five rows, and gets six.
    return CellOf(FirstDay(month, year), last) < kColumns * kMinRows ? kMinRows : kMaxRows;
}

wxDateTime DayOfCell(const wxDateTime& firstDay, int cell) {
    wxDateTime day = firstDay;
    return day.Add(wxDateSpan::Days(cell));
}

wxDateTime FetchFirst(int month, int year) { return DayOfCell(FirstDay(month, year), -1); }

wxDateTime FetchLast(int month, int year) { return DayOfCell(FirstDay(month, year), Rows(month, year) * kColumns); }

int LineHeight(int gridHeight) { return gridHeight < 510 ? 16 : gridHeight / 30; }

// Slots follow the order of the items. The arrays hold 42 cells, so rows must not exceed kMaxRows.
Layout LayOut(VCalItems& items, const wxDateTime& firstDay, int rows) {
    Layout layout;
    const int cells = rows * kColumns;
    for (VCalItem& item : items) {
        item.slot = -1;
        item.cell = item.date.IsValid() ? CellOf(firstDay, item.date) : -1;
        if (item.cell < 0 || item.cell >= cells)
            continue;
        if (item.shown)
            item.slot = layout.slots[static_cast<size_t>(item.cell)]++;
        ++layout.counts[static_cast<size_t>(item.cell)];
    }
    return layout;
}

}  // namespace VCalendarGrid
