/*
 * Checks the arithmetic behind a month calendar: the date of the first cell, the cell a date falls
 * in, the rows a month needs and how items stack within a cell. Cells count from 0 in weeks that
 * begin on Sunday, and CellOf and LayOut both measure from the date FirstDay returned, so a test
 * fetches that date first and passes it on. LayOut writes cell and slot into the items it is given
 * and returns the totals per cell.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "VLib/core/document/VCalendarGrid.h"
#include "support/ScopedEnv.h"

namespace {

// Noon by default, so that a test that is not about the hour stays clear of midnight. The casts
// match the constructor's unsigned short parameters.
wxDateTime Day(int day, wxDateTime::Month month, int year, int hour = 12) {
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), month, year,
                      static_cast<wxDateTime::wxDateTime_t>(hour));
}

// The process's zone switched for a scope.
class ScopedZone {
public:
    // env_ is built before this body runs, so tzset already reads the new TZ.
    explicit ScopedZone(const char* zone) : env_("TZ", zone) { tzset(); }
    ~ScopedZone() { tzset(); }

private:
    ScopedEnv env_;
};

VCalItem Item(const wxDateTime& date, bool shown) {
    VCalItem item;
    item.date = date;
    item.shown = shown;
    return item;
}

TEST(CalendarGrid, MonthsStartOnTheirWeekdayAndKeepEveryDayOnTheGrid) {
    // firstCell is the weekday of the 1st, counted from Sunday as 0. The rows must hold firstCell
    // plus the days of the month: March 2014 needs 6 + 31 = 37 cells, and five rows hold only 35.
    struct Case {
        wxDateTime::Month month;
        int year;
        int firstCell;
        int rows;
    };
    const Case cases[] = {
        {wxDateTime::Mar, 2014, 6, 6},  // 31 days from a Saturday
        {wxDateTime::Mar, 2015, 0, 5},  // from a Sunday
        {wxDateTime::Feb, 2015, 0, 5},  // four weeks still show five rows
        {wxDateTime::Nov, 2014, 6, 6},  // 30 days from a Saturday
        {wxDateTime::Aug, 2014, 5, 6},  // 31 days from a Friday
        {wxDateTime::Jan, 2014, 3, 5},
    };
    for (const Case& c : cases) {
        // wxDateTime counts months from 0 for January.
        SCOPED_TRACE(wxString::Format("%d/%d", c.month + 1, c.year).ToStdString());
        const wxDateTime first = VCalendarGrid::FirstDay(c.month, c.year);
        EXPECT_EQ(first.GetWeekDay(), wxDateTime::Sun);
        EXPECT_EQ(VCalendarGrid::CellOf(first, Day(1, c.month, c.year)), c.firstCell);
        EXPECT_EQ(VCalendarGrid::Rows(c.month, c.year), c.rows);
        const int lastDay = wxDateTime::GetNumberOfDays(c.month, c.year);
        EXPECT_LT(VCalendarGrid::CellOf(first, Day(lastDay, c.month, c.year)), c.rows * VCalendarGrid::kColumns);
    }

    const wxDateTime march = VCalendarGrid::FirstDay(wxDateTime::Mar, 2014);
    EXPECT_EQ(VCalendarGrid::CellOf(march, Day(30, wxDateTime::Mar, 2014)), 35);
    EXPECT_EQ(VCalendarGrid::CellOf(march, Day(31, wxDateTime::Mar, 2014, 23)), 36);
    // The fetch reaches one day beyond the grid on either side: six rows from 23 February end on 5
    // April.
    EXPECT_TRUE(VCalendarGrid::FetchFirst(wxDateTime::Mar, 2014).IsSameDate(Day(22, wxDateTime::Feb, 2014)));
    EXPECT_TRUE(VCalendarGrid::FetchLast(wxDateTime::Mar, 2014).IsSameDate(Day(6, wxDateTime::Apr, 2014)));
    EXPECT_TRUE(VCalendarGrid::FetchLast(wxDateTime::Mar, 2015).IsSameDate(Day(5, wxDateTime::Apr, 2015)));
}

TEST(CalendarGrid, DaysOfTwentyThreeAndTwentyFiveHoursCountAsOne) {
    ScopedZone zone("America/New_York");
    const wxDateTime march = VCalendarGrid::FirstDay(wxDateTime::Mar, 2014);
    // Clocks went forward in the night of the 9th.
    EXPECT_EQ(VCalendarGrid::CellOf(march, Day(8, wxDateTime::Mar, 2014, 0)), 13);
    EXPECT_EQ(VCalendarGrid::CellOf(march, Day(9, wxDateTime::Mar, 2014, 23)), 14);
    EXPECT_EQ(VCalendarGrid::CellOf(march, Day(10, wxDateTime::Mar, 2014, 1)), 15);
    // And back in the night of 2 November.
    const wxDateTime november = VCalendarGrid::FirstDay(wxDateTime::Nov, 2014);
    // This grid starts on Sunday 26 October, so 2 November is seven days on and 25 October lies
    // one cell before it.
    EXPECT_EQ(VCalendarGrid::CellOf(november, Day(2, wxDateTime::Nov, 2014)), 7);
    EXPECT_EQ(VCalendarGrid::CellOf(november, Day(3, wxDateTime::Nov, 2014)), 8);
    EXPECT_EQ(VCalendarGrid::CellOf(november, Day(25, wxDateTime::Oct, 2014)), -1);
}

TEST(CalendarGrid, LineHeightFollowsTheGridFrom510Pixels) {
    EXPECT_EQ(VCalendarGrid::LineHeight(500), 16);
    EXPECT_EQ(VCalendarGrid::LineHeight(509), 16);
    // The expected heights equal the grid's height divided by 30 without the remainder: 509 gives
    // 16, 510 gives 17.
    EXPECT_EQ(VCalendarGrid::LineHeight(510), 17);
    EXPECT_EQ(VCalendarGrid::LineHeight(600), 20);
}

TEST(CalendarGrid, ShownItemsStackInSlotsAndEveryItemOnTheGridCounts) {
    const wxDateTime march = VCalendarGrid::FirstDay(wxDateTime::Mar, 2014);
    VCalItems items = {
        Item(Day(3, wxDateTime::Mar, 2014), true),  Item(Day(4, wxDateTime::Mar, 2014), false),
        Item(Day(3, wxDateTime::Mar, 2014), true),  Item(Day(3, wxDateTime::Mar, 2014), false),
        Item(Day(31, wxDateTime::Mar, 2014), true), Item(Day(22, wxDateTime::Feb, 2014), true),
        Item(Day(6, wxDateTime::Apr, 2014), true),
    };
    items[1].slot = 4;  // a slot from an earlier layout goes
    // Six rows make cells 0 to 41, with 3 March in cell 6 + 2 = 8.
    const VCalendarGrid::Layout layout = VCalendarGrid::LayOut(items, march, 6);

    EXPECT_EQ(items[0].cell, 8);
    EXPECT_EQ(items[0].slot, 0);
    EXPECT_EQ(items[1].slot, -1) << "not shown: counted, no box";
    EXPECT_EQ(items[2].slot, 1);
    EXPECT_EQ(items[3].slot, -1);
    // Items 0, 2 and 3 share this day, but item 3 is not shown, so three count and two take a
    // slot.
    EXPECT_EQ(layout.counts[8], 3);
    EXPECT_EQ(layout.slots[8], 2);
    EXPECT_EQ(layout.counts[9], 1);
    EXPECT_EQ(items[4].cell, 36);
    EXPECT_EQ(items[4].slot, 0) << "the 31st has a row";
    EXPECT_EQ(layout.counts[36], 1);
    for (size_t index : {5u, 6u}) {
        EXPECT_TRUE(items[index].cell < 0 || items[index].cell >= 42) << index;
        EXPECT_EQ(items[index].slot, -1) << "the fetch's extra days are off the grid";
    }
    int total = 0;
    for (int count : layout.counts)
        total += count;
    // Seven items less the two outside the grid.
    EXPECT_EQ(total, 5);
}

}  // namespace
