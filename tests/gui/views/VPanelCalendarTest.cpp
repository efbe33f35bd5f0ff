/*
 * Checks a month calendar: the range of days it asks for, how it draws items and counts, and what
 * its clicks and menus open. A fetch callback logs each request and hands over everything in
 * supply, so a test fills supply before the calendar loads. The clock stands at 15 January 2014,
 * which makes month steps and grid cells predictable. One helper builds the calendar inside a
 * notebook tab, for titles and refreshes. The other puts it under a plain view with a fixed size,
 * for geometry and clicks, and records its menus as lists of labels.
 */
#include <gtest/gtest.h>

#include <wx/menu.h>

#include "VLib/gui/theme/VTheme.h"
#include "VLib/gui/views/VNotebook.h"
#include "VLib/gui/views/VPanelCalendar.h"
#include "VLib/gui/views/VView.h"
#include "VLib/gui/views/VViewList.h"
#include "support/PinnedClock.h"
#include "support/gui/EventPump.h"
#include "support/gui/Render.h"
#include "support/gui/Screenshot.h"
#include "support/gui/TableViewFixture.h"
#include "support/gui/ThemedTestPanel.h"

namespace {

constexpr int kCalendarKind = 7501;
constexpr int kOpenItem = 5030;
const wxColour kRed(255, 0, 0);

// The time is noon, so an hour's shift for daylight saving can't move the value to a neighbouring
// day.
wxDateTime Day(int day, wxDateTime::Month month, int year) {
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), month, year, 12);
}

// A calendar whose day menus are recorded instead of popping up.
class MenuRecordingCalendar : public VPanelCalendar {
public:
    using VPanelCalendar::VPanelCalendar;
    std::vector<std::vector<wxString>> menus;

protected:
    // A real popup would wait for the user. The labels are copied as text, since the menu belongs
    // to the caller and need not outlive the call.
    void PopUp(wxMenu& menu, const wxPoint&) override {
        std::vector<wxString> labels;
        for (const wxMenuItem* item : menu.GetMenuItems())
            labels.push_back(item->GetItemLabelText());
        menus.push_back(labels);
    }
};

class Calendar : public testing::Test, protected TableViewFixture {
protected:
    Calendar() {
        // Two clearly different band colours, so a rendered cell shows whether it was painted as
        // an earlier or a later month.
        VTheme::Get().m_band_start = wxColour(250, 240, 200);
        VTheme::Get().m_band_end = wxColour(180, 200, 250);
        // Appends the whole supply whatever range is asked for, so placing the items on their days
        // is left to the calendar. The callback captures the fixture and may be called only while
        // that exists.
        fetch = [this](KDb* db, VCalItems& items, const wxDateTime& first, const wxDateTime& last) {
            fetched.push_back({db, first, last});
            items.insert(items.end(), supply.begin(), supply.end());
        };
    }

    // Items of the recipe-like records: `text` on the day, red boxes.
    VCalItem Item(const wxDateTime& date, bool shown, int itemIndex, const wxString& text) {
        VCalItem item;
        item.date = date;
        item.endDate = date;
        item.shown = shown;
        // itemIndex is a position in the items list. The record id found there is what an opened
        // item is later compared with.
        item.recordId = items.GetItem(itemIndex);
        item.sourceId = item.recordId;
        item.text = text;
        item.fillColour = VCalRgb(255, 0, 0);
        return item;
    }

    VView* NewCalendarTab() {
        auto* tab = new VViewList(notebook, wxID_ANY, 7378, 7379);
        auto* view = new VView(tab, VDocument::NewWindowId());
        // The view is built hidden and joins its tab last. The months test counts exactly one
        // fetch after all these steps.
        view->Hide();
        view->CreateCalendarView(&db, kCalendarKind, fetch, nullptr);
        document.AddWindow(view);
        notebook->AddPage(tab, view->GetShortName(), view->GetIcon(), true);
        tab->AddView(view);
        return view;
    }

    // A calendar under a plain view of the document, 700 x 600.
    MenuRecordingCalendar* NewRecordingCalendar() {
        // Callers load the calendar themselves, with Reload or ShowMonth, after filling supply.
        auto* view = new VView(vframe, VDocument::NewWindowId());
        view->SetSize(700, 600);
        document.AddWindow(view);
        auto* calendar = new MenuRecordingCalendar(view, &db, fetch);
        calendar->SetSize(700, 600);
        return calendar;
    }

    // Hands the event straight to the window's handler, so its effects can be checked on the next
    // line.
    static void Mouse(wxWindow* window, wxEventType type, const wxPoint& at) {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }
    static wxPoint Centre(const wxRect& rect) { return rect.GetPosition() + rect.GetSize() / 2; }

    struct Fetch {
        KDb* db;
        wxDateTime first;
        wxDateTime last;
    };
    PinnedClock clock{Day(15, wxDateTime::Jan, 2014).GetTicks()};
    ZyScopedTheme theme;
    VCalItems supply;
    std::vector<Fetch> fetched;
    VCalendarFetch fetch;
};

TEST_F(Calendar, MonthsMoveTitleTheViewAndFetchTheirWholeGrid) {
    VView* view = NewCalendarTab();
    VPanelCalendar* calendar = view->GetCalendarPanel();
    ASSERT_NE(calendar, nullptr);
    ASSERT_EQ(fetched.size(), 1u) << "shown in its tab: the first refresh";
    EXPECT_EQ(fetched[0].db, &db);
    EXPECT_EQ(view->GetTitleCaption(), "January 2014");
    view->Refresh(nullptr);
    // The month hasn't changed, so the second request shows that a refresh doesn't reuse the items
    // it already has.
    EXPECT_EQ(fetched.size(), 2u) << "a refresh reloads";

    calendar->ShowMonth(2);
    EXPECT_EQ(view->GetTitleCaption(), "March 2014");
    // Weeks start on Sunday. 1 March 2014 is a Saturday and takes the last place of the first row,
    // so the 31 days spread over six rows.
    EXPECT_EQ(calendar->GetRows(), 6);
    ASSERT_EQ(fetched.size(), 3u);
    // The grid runs from 23 February to 5 April, and the request reaches one day further at either
    // end.
    EXPECT_TRUE(fetched[2].first.IsSameDate(Day(22, wxDateTime::Feb, 2014)));
    EXPECT_TRUE(fetched[2].last.IsSameDate(Day(6, wxDateTime::Apr, 2014)));

    // Steps count from the month shown, not from today: March 2014 plus 12 is March 2015, and 14
    // back from there is January 2014.
    calendar->ShowMonth(12);
    EXPECT_EQ(view->GetTitleCaption(), "March 2015");
    EXPECT_EQ(calendar->GetRows(), 5);
    calendar->ShowMonth(-14);
    EXPECT_EQ(view->GetTitleCaption(), "January 2014");
    // Moves away to June first, so that the following 0 has to jump back instead of merely
    // staying.
    calendar->ShowMonth(5);
    calendar->ShowMonth(0);
    EXPECT_EQ(view->GetTitleCaption(), "January 2014") << "0 is today's month";
}

TEST_F(Calendar, OtherMonthsTakeTheirColoursAndShownItemsTheirBoxes) {
    // The same record on three days in a row, with the middle one not shown: it must still count
    // and appear in the menu, but get no box.
    supply = {Item(Day(14, wxDateTime::Jan, 2014), true, 0, "Pale Ale"),
              Item(Day(15, wxDateTime::Jan, 2014), false, 0, "Pale Ale"),
              Item(Day(16, wxDateTime::Jan, 2014), true, 0, "Pale Ale")};
    MenuRecordingCalendar* calendar = NewRecordingCalendar();
    calendar->Reload(&db);
    ASSERT_EQ(calendar->GetRows(), 5);

    // Drawing and cell rectangles both take the area as an argument, so the same one has to be
    // passed to both. It need not be the calendar's own size.
    const wxRect area(0, 0, 700, 500);
    const wxImage month = ZyRender(area.GetSize(), [&](wxDC& dc) { calendar->DrawMonth(dc, area); });
    // Cell 0 is 29 December, the Sunday before 1 January.
    const wxPoint december = calendar->CellRect(area, 0).GetTopLeft() + wxPoint(50, 30);
    // Five rows of seven days end with cell 34, which is 1 February.
    const wxPoint february = calendar->CellRect(area, 34).GetTopLeft() + wxPoint(50, 80);
    EXPECT_TRUE(ZyColourNear(month, december.x, december.y, VTheme::Get().m_band_end)) << "an earlier month";
    EXPECT_TRUE(ZyColourNear(month, february.x, february.y, VTheme::Get().m_band_start)) << "a later month";

    // Counted from 29 December, the 14th is cell 16, so the loop looks at cells 16, 17 and 18.
    const int first = VCalendarGrid::CellOf(calendar->GetFirstDay(), Day(14, wxDateTime::Jan, 2014));
    for (int cell : {first, first + 1, first + 2}) {
        SCOPED_TRACE(cell);
        const wxRect box = calendar->ItemRect(area, cell, 0);
        // Red is expected in cells 16 and 18 and must be missing in 17, the day whose item is not
        // shown.
        EXPECT_EQ(ZyAreaHasColour(month, box, kRed, 3), cell != first + 1) << "boxes on the first and last day";
        EXPECT_EQ(calendar->GetCellCount(cell), 1);
        const wxRect label = calendar->CellRect(area, cell);
        // The badge sits in the upper right corner of the cell and appears on the middle day too,
        // since it goes by the count and not by the boxes.
        EXPECT_TRUE(
            ZyAreaHasColour(month, wxRect(label.GetRight() - 16, label.y + 2, 14, 12), VTheme::Get().m_band_end))
            << "a count badge";
        wxMenu menu;
        calendar->ShowItemMenu(menu, cell);
        ASSERT_EQ(menu.GetMenuItemCount(), 1u);
        EXPECT_EQ(menu.FindItemByPosition(0)->GetItemLabelText(), "Pale Ale");
        EXPECT_EQ(menu.FindItemByPosition(0)->GetId(), VPanelCalendar::kFirstMenuId);
    }
}

TEST_F(Calendar, BoxesAndDayMenusOpenTheirRecords) {
    // Only the first of the 25 items has a box. The records repeat in threes, so item 4 belongs to
    // record 1 of the list.
    for (int n = 0; n < 25; ++n)
        supply.push_back(Item(Day(12, wxDateTime::Mar, 2014), n == 0, n % 3, wxString::Format("Brew %d", n)));
    supply.push_back(Item(Day(31, wxDateTime::Mar, 2014), true, 2, "Ready"));
    MenuRecordingCalendar* calendar = NewRecordingCalendar();
    calendar->ShowMonth(2);
    const wxRect client(calendar->GetClientSize());
    const int day = VCalendarGrid::CellOf(calendar->GetFirstDay(), Day(12, wxDateTime::Mar, 2014));
    EXPECT_EQ(calendar->GetCellCount(day), 25);
    wxMenu menu;
    calendar->ShowItemMenu(menu, day);
    ASSERT_EQ(menu.GetMenuItemCount(), 22u) << "at most 20 entries, then what they leave out";
    // The entries take positions 0 to 19 and the notice stands at 21, so one more menu item lies
    // between them. 25 items less 20 leave the 5 it names.
    const wxMenuItem* notListed = menu.FindItemByPosition(21);
    EXPECT_EQ(notListed->GetItemLabelText(), "5 more not listed");
    EXPECT_FALSE(notListed->IsEnabled());

    document.take = true;
    Mouse(calendar, wxEVT_LEFT_DCLICK, Centre(calendar->ItemRect(client, day, 0)));
    ASSERT_EQ(document.SeenIds(), std::vector<int>{kOpenItem});
    EXPECT_EQ(document.seen[0].recordId, items.GetItem(0));
    EXPECT_EQ(document.seen[0].sourceList, db.GetTableList(formrecord::kItemTable));
    EXPECT_EQ(document.seen[0].count, 1);
    EXPECT_EQ(document.seen[0].modifier, 0);

    // The event carries nothing but an id, so the calendar has to know the day from the
    // ShowItemMenu call above. That call must come first.
    wxCommandEvent entry(wxEVT_MENU, VPanelCalendar::kFirstMenuId + 4);
    calendar->GetEventHandler()->ProcessEvent(entry);
    ASSERT_EQ(document.seen.size(), 2u);
    EXPECT_EQ(document.seen[1].recordId, items.GetItem(1)) << "entry 4 is the fifth item";

    const int last = VCalendarGrid::CellOf(calendar->GetFirstDay(), Day(31, wxDateTime::Mar, 2014));
    // Counted from 23 February, the 31st is cell 36, in the sixth row, so this item can be reached
    // only if that row takes clicks.
    EXPECT_EQ(last, 36);
    Mouse(calendar, wxEVT_LEFT_DCLICK, Centre(calendar->ItemRect(client, last, 0)));
    ASSERT_EQ(document.seen.size(), 3u);
    EXPECT_EQ(document.seen[2].recordId, items.GetItem(2)) << "the 31st is on the grid";

    const wxRect cell = calendar->CellRect(client, day);
    // Three pixels above the lower edge of the cell, clear of both the label line and the single
    // box at the top.
    const wxPoint low(cell.x + 10, cell.GetBottom() - 3);
    Mouse(calendar, wxEVT_LEFT_DCLICK, low);
    Mouse(calendar, wxEVT_LEFT_UP, low);
    EXPECT_TRUE(calendar->menus.empty()) << "a left click low in a day does nothing";
    EXPECT_EQ(document.seen.size(), 3u);
    // Five pixels below the top edge is on the label line, where a released left button opens the
    // menu.
    Mouse(calendar, wxEVT_LEFT_UP, cell.GetTopLeft() + wxPoint(10, 5));
    Mouse(calendar, wxEVT_RIGHT_DOWN, low);
    ASSERT_EQ(calendar->menus.size(), 2u) << "the label line and a right click open the day's menu";
    EXPECT_EQ(calendar->menus[1].size(), 22u);
    EXPECT_EQ(calendar->menus[1][0], "Brew 0");
    Mouse(calendar, wxEVT_RIGHT_DOWN, calendar->CellRect(client, day + 1).GetTopLeft() + wxPoint(10, 40));
    EXPECT_EQ(calendar->menus.size(), 2u) << "a day without items has no menu";
}

// A day with more items than its box holds shows the first ones and a
// "+ N more" line in the last place, which opens the day's menu.
TEST_F(Calendar, ADayWithMoreItemsThanFitShowsTheFirstAndHowManyMore) {
    // All seven items ask for a box, unlike the 25 above, so here it is the height of the cell
    // that limits them.
    for (int n = 0; n < 7; ++n)
        supply.push_back(Item(Day(12, wxDateTime::Mar, 2014), true, n % 3, wxString::Format("Note %d", n)));
    supply.push_back(Item(Day(13, wxDateTime::Mar, 2014), true, 0, "Alone"));
    MenuRecordingCalendar* calendar = NewRecordingCalendar();
    calendar->ShowMonth(2);
    const wxRect client(calendar->GetClientSize());
    const int day = VCalendarGrid::CellOf(calendar->GetFirstDay(), Day(12, wxDateTime::Mar, 2014));
    const int drawn = calendar->DrawnSlots(client, day);
    // The exact number of boxes is left open. The checks below only need at least one box and at
    // least one item without.
    ASSERT_GE(drawn, 1) << "a 700 x 600 month shows at least one box a day";
    ASSERT_LT(drawn, 7);
    const wxRect more = calendar->MoreRect(client, day);
    ASSERT_FALSE(more.IsEmpty());
    // Places count from 0, so the boxes take 0 to drawn - 1 and the place numbered drawn is the
    // next one.
    EXPECT_EQ(more, calendar->ItemRect(client, day, drawn)) << "the line takes the place after the boxes";
    EXPECT_TRUE(calendar->MoreRect(client, day + 1).IsEmpty()) << "a day whose items fit has no such line";
    EXPECT_EQ(calendar->DrawnSlots(client, day + 1), 1);

    // Drawn: the boxes in the items' colour, the line in none.
    const wxImage image = ZyRender(client.GetSize(), [&](wxDC& dc) { calendar->DrawMonth(dc, client); });
    const wxRect lastBox = calendar->ItemRect(client, day, drawn - 1);
    // The sample lies 6 pixels inside the right edge and halfway down, where the fill rather than
    // the start of the text is expected.
    EXPECT_TRUE(ZyColourNear(image, lastBox.x + lastBox.width - 6, lastBox.y + lastBox.height / 2, kRed));
    EXPECT_FALSE(ZyColourNear(image, more.x + more.width - 6, more.y + more.height / 2, kRed));
    EXPECT_GT(ZyShapeBounds(image, more).width, 10) << "the line's words";

    Mouse(calendar, wxEVT_LEFT_UP, Centre(more));
    ASSERT_EQ(calendar->menus.size(), 1u) << "the line opens the day's menu";
    // The menu lists all seven items, including those that already have a box, so its last entry
    // is number 6.
    EXPECT_EQ(calendar->menus[0].size(), 7u);
    EXPECT_EQ(calendar->menus[0][6], "Note 6");
}

TEST_F(Calendar, MarchOf2014WithItemsOnScreen) {
    // The days cover the edges of the grid: the 1st ends the first row, the 2nd starts the next,
    // and the 30th and 31st fall in the sixth row.
    supply = {Item(Day(1, wxDateTime::Mar, 2014), true, 0, "Pale Ale brewed"),
              Item(Day(2, wxDateTime::Mar, 2014), false, 0, "Pale Ale primary"),
              Item(Day(12, wxDateTime::Mar, 2014), true, 1, "Stout brewed"),
              Item(Day(12, wxDateTime::Mar, 2014), true, 2, "Pale Lager secondary with a long name"),
              Item(Day(30, wxDateTime::Mar, 2014), true, 1, "Stout ready"),
              Item(Day(31, wxDateTime::Mar, 2014), true, 2, "Bottling")};
    // The item on the 30th takes both its colours from the theme, so the picture holds such a box
    // beside the red ones.
    supply[4].fillColour = VCalItem::kThemeColour;
    supply[4].textColour = VCalItem::kThemeColour;
    VView* view = NewCalendarTab();
    view->GetCalendarPanel()->ShowMonth(2);
    ZyRunPendingEvents();
    EXPECT_EQ(view->GetTitleCaption(), "March 2014");
    // The saved picture is read back as an image. This proves that a readable file was written,
    // not what it shows.
    EXPECT_TRUE(wxImage(ZySaveScreenshot(view, "march-2014")).IsOk());
}

}  // namespace
