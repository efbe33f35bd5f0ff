/*
 * Tests the record list control against a small table of hops. The control shows rows from a
 * source list through a column layout, which also holds the sort column and the widths, and
 * through a chain of filters. Tests change one of these, by a call or by an event sent to the
 * control, and read the rows back through the control's own text. Changes to the source show after
 * a Rebuild or a Reload. The tip test alone moves the display's real pointer.
 */
#include <gtest/gtest.h>

#include <vector>

#include <wx/menu.h>

#include "VLib/core/data/KFilter.h"
#include "VLib/core/data/VListColumns.h"
#include "VLib/core/services/VTooltips.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "support/gui/DisplayInput.h"
#include "support/gui/EventPump.h"
#include "support/gui/FormRecord.h"
#include "support/gui/InputWatch.h"
#include "support/gui/ListCells.h"
#include "support/gui/ScreenPopups.h"
#include "support/gui/Screenshot.h"
#include "support/gui/TestIcons.h"
#include "support/gui/ThemedTestPanel.h"
#include "support/gui/UserInput.h"

using namespace formrecord;
using alltypes::ItemAmount;
using alltypes::ItemName;

namespace {

using Rows = std::vector<wxString>;

// Keeps the context that the filter function was last called with, so that a test can compare it
// with the owner it gave.
void* filterContext = nullptr;

bool MoreThanOne(KData& record, void* context) {
    filterContext = context;
    // Lets Citra (3) and Mosaic (2) through and drops Amarillo (1).
    return record.GetDouble(ItemAmount) > 1.5;
}
bool NotMosaic(KData& record, void*) { return record.GetText(ItemName) != "Mosaic"; }

// A table of three hops shown in a list on a shown themed frame, sorted by
// name; the amount column sorts descending.
class RecordList : public testing::Test, protected Fixture {
protected:
    RecordList() {
        columns.SetSchema(db.FindSchema(kItemTable));
        columns.AddColumn(ItemName, 20);
        // The minus sign on the sort field makes this column start out descending.
        columns.AddColumn(ItemAmount, 10, -ItemAmount);
        hops = KData(&db, db.CreateTable(kItemTable, kItemTable, "Hops", true, 16));
        // Added in an order that matches neither sort: by name Amarillo comes first, by amount the
        // order is Citra, Mosaic, Amarillo. A list that did not sort would show.
        for (auto [name, amount] : {std::pair<const char*, double>{"Citra", 3}, {"Amarillo", 1}, {"Mosaic", 2}}) {
            KData hop(&db, NewItem(name));
            hop.SetDouble(ItemAmount, amount);
            hops.AddItem(hop.GetId());
        }
    }

    VListCtrl* MakeList(KFilter* filter = nullptr) {
        // The list is a child of the form's panel, so tests need not delete it. Being virtual, it
        // is asked for the text of a row when that is needed.
        return new VListCtrl(hops, &columns, form.panel, wxID_ANY, wxPoint(10, 10), wxSize(300, 200),
                             wxLC_REPORT | wxLC_VIRTUAL, filter);
    }
    // Reads the first column through the control, so a test sees what the user would and not the
    // source list.
    static Rows RowsOf(const VListCtrl* list) {
        Rows rows;
        for (long row = 0; row < list->GetItemCount(); ++row)
            rows.push_back(list->GetItemText(row));
        return rows;
    }
    // Sends the event a header click would cause, with no need for the pointer or for knowing
    // where the header is.
    static void ClickHeader(VListCtrl* list, int column) {
        wxListEvent click(wxEVT_LIST_COL_CLICK, list->GetId());
        click.SetEventObject(list);
        click.SetColumn(column);
        list->GetEventHandler()->ProcessEvent(click);
    }
    // Returns -1 for a column without an arrow.
    static int HeaderImage(VListCtrl* list, int column) {
        wxListItem header;
        header.SetMask(wxLIST_MASK_IMAGE);
        list->GetColumn(column, header);
        return header.GetImage();
    }
    static void MouseAt(VListCtrl* list, wxEventType type, const wxPoint& position) {
        wxMouseEvent event(type);
        event.SetPosition(position);
        // The rows are drawn in a window of their own inside the list, and positions are relative
        // to that window.
        event.SetEventObject(list->GetRowsWindow());
        list->GetRowsWindow()->GetEventHandler()->ProcessEvent(event);
    }
    // A point of the rows' window over the row (-1: below the last row).
    static wxPoint RowPoint(VListCtrl* list, long row) {
        const int height = list->GetRowsWindow()->GetClientSize().y;
        // Looks for a row from the top down, but for the empty space from the bottom up, where it
        // is met first. The list's own hit test decides, so no row height is assumed.
        for (int y = row < 0 ? height - 1 : 0; y >= 0 && y < height; y += row < 0 ? -1 : 1) {
            int flags = 0;
            if (list->HitTest(wxPoint(5, y), flags) == row)
                return wxPoint(5, y);
        }
        // Marks the test as failed but lets it go on, with the point (0, 0).
        ADD_FAILURE() << "no point over row " << row;
        return wxPoint();
    }
    static wxPoint BelowTheRows(VListCtrl* list) { return RowPoint(list, -1); }
    static wxPoint OnRow(VListCtrl* list, int row) { return RowPoint(list, row); }
    static int SelectedCount(const VListCtrl* list) { return list->GetSelectedItemCount(); }

    ZyScopedTheme theme;
    VListColumns columns;  // outlives the list, which reads it while painting
    KData hops;
    // Declared last, so its destructor runs first, while the columns and the records that the
    // lists read still exist.
    ZyThemedFrame form{VTHEME_FORM, wxSize(400, 300)};
};

}  // namespace

TEST_F(RecordList, HeaderClicksSortAndTwoClicksOnTheSortColumnRestoreTheOrder) {
    // Made before the list, so that the arrow images can be found when the list sets up its
    // header.
    ZyTestIcons icons({});
    VListCtrl* list = MakeList();
    const int up = icons.Images().GetImageIndex(ZyTestIcons::kUpArrow);
    const int down = icons.Images().GetImageIndex(ZyTestIcons::kDownArrow);
    // An index of -1 means no image, and the comparisons with the header would then prove nothing.
    ASSERT_GE(up, 0);
    EXPECT_EQ(list->GetColumnCount(), 2);
    EXPECT_EQ(RowsOf(list), (Rows{"Amarillo", "Citra", "Mosaic"}));
    EXPECT_EQ(HeaderImage(list, 0), up);
    EXPECT_EQ(list->GetItemText(0, 1), "1.00");

    // The list starts sorted by name, so a click on that column reverses it instead of choosing
    // it.
    ClickHeader(list, 0);
    EXPECT_EQ(RowsOf(list), (Rows{"Mosaic", "Citra", "Amarillo"}));
    EXPECT_EQ(HeaderImage(list, 0), down);
    ClickHeader(list, 0);
    EXPECT_EQ(RowsOf(list), (Rows{"Amarillo", "Citra", "Mosaic"})) << "two clicks: the first order";
    EXPECT_EQ(HeaderImage(list, 0), up);

    // Leaves the name column descending before the sort moves to the amount column. The last click
    // on the name column must bring that direction back and not reverse it again.
    ClickHeader(list, 0);
    ClickHeader(list, 1);
    EXPECT_EQ(columns.GetSortColumn(), 1);
    EXPECT_EQ(RowsOf(list), (Rows{"Citra", "Mosaic", "Amarillo"})) << "the amount column sorts descending";
    EXPECT_EQ(HeaderImage(list, 1), down);
    EXPECT_EQ(HeaderImage(list, 0), -1);
    ClickHeader(list, 0);
    EXPECT_EQ(RowsOf(list), (Rows{"Mosaic", "Citra", "Amarillo"})) << "the name column kept its direction";

    // The layout is changed behind the list's back, so the list has to be told. The sort column
    // and its direction live in the layout and survive the refresh.
    columns.AddColumn(K_FIELD_MOD, 12);
    list->RefreshColumns();
    EXPECT_EQ(list->GetColumnCount(), 3);
    EXPECT_EQ(RowsOf(list), (Rows{"Mosaic", "Citra", "Amarillo"}));
    EXPECT_EQ(HeaderImage(list, 0), down);
    ZySaveScreenshot(form.frame);
}

TEST_F(RecordList, WithSortingOffRowsKeepTheSourceOrderAndClicksDoNothing) {
    VListCtrl* list = MakeList();
    list->m_sort_enabled = false;
    // The flag does not reorder rows already shown; the rebuild applies it.
    list->Rebuild();
    EXPECT_EQ(RowsOf(list), (Rows{"Citra", "Amarillo", "Mosaic"}));
    ClickHeader(list, 1);
    EXPECT_EQ(columns.GetSortColumn(), 0);
    EXPECT_EQ(RowsOf(list), (Rows{"Citra", "Amarillo", "Mosaic"}));
}

TEST_F(RecordList, FiltersNarrowTheRowsAndAPoppedFilterSurvives) {
    VListCtrl* list = MakeList(new KFilter(NotMosaic));  // the control owns it
    EXPECT_EQ(RowsOf(list), (Rows{"Amarillo", "Citra"}));

    // This filter lives on the stack, so it has to be popped before the test ends, or the list
    // would be left holding a dead pointer.
    KFilter moreThanOne(MoreThanOne);
    list->AddFilter(&moreThanOne);
    // Mosaic passes the new filter with 2 but is stopped by the first one, and Amarillo fails the
    // new one with 1. Adding a filter refills the list by itself, unlike popping one.
    EXPECT_EQ(RowsOf(list), (Rows{"Citra"})) << "every filter of the chain must pass";
    ASSERT_NE(filterContext, nullptr);
    EXPECT_EQ(static_cast<KData*>(filterContext)->GetId(), hops.GetId()) << "no owner: the source list";

    // The filter added last comes off first, and the caller gets it back.
    EXPECT_EQ(list->PopFilter(), &moreThanOne);
    list->Rebuild();
    EXPECT_EQ(RowsOf(list), (Rows{"Amarillo", "Citra"}));
    // With its link cleared the filter can be added again, as happens next.
    EXPECT_EQ(moreThanOne.GetNext(), nullptr) << "it leaves the chain whole";

    wxWindow* owner = form.panel;
    list->AddFilter(&moreThanOne, owner);
    EXPECT_EQ(filterContext, owner);
    // Takes off the stack filter first. The next pop then returns the one made with new, which the
    // caller has to delete, since the list no longer holds it.
    list->PopFilter();
    delete list->PopFilter();  // the filter it was made with, now the test's
    EXPECT_EQ(list->PopFilter(), nullptr);
    list->Rebuild();
    EXPECT_EQ(RowsOf(list), (Rows{"Amarillo", "Citra", "Mosaic"})) << "no filter left: every row";
}

TEST_F(RecordList, RowsOfDeletedRecordsAreEmptyAndLeftOutOfTheSelection) {
    VListCtrl* list = MakeList();
    // Made first: a freed id may be given to the next new record.
    KData selection(&db, db.CreateTable(kItemTable, kItemTable, "Selection", false, 16));
    list->SelectAll();
    const int citra = list->GetRecordId(1);
    // Deletes the record without telling the list. The row stays until the next rebuild, so
    // reading it must cope with an id that has no record.
    KData(&db, citra).Delete();
    EXPECT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(1), "");
    EXPECT_EQ(list->GetItemText(0), "Amarillo");

    // A leftover entry, to show that GetSelection replaces the contents: the result is 2 items and
    // not 3.
    selection.AddItem(list->GetRecordId(0));  // emptied first
    EXPECT_TRUE(list->GetSelection(selection));
    ASSERT_EQ(selection.GetItemCount(), 2);
    EXPECT_EQ(KData(&db, selection.GetItem(0)).GetText(ItemName), "Amarillo");
    EXPECT_EQ(KData(&db, selection.GetItem(1)).GetText(ItemName), "Mosaic");
    EXPECT_EQ(selection.GetInt(K_LIST_TYPE), kItemTable);

    list->Rebuild();
    EXPECT_EQ(RowsOf(list), (Rows{"Amarillo", "Mosaic"}));
    // The table was made by this test and is not the list's, so the test removes it.
    selection.Delete();
}

TEST_F(RecordList, ReloadKeepsTheSelectedRecordsThatRemain) {
    VListCtrl* list = MakeList();
    EXPECT_EQ(list->GetFirstSelectedIndex(), -1);
    EXPECT_EQ(list->GetSelectedId(), 0);
    list->SelectFirstRow();
    const int amarillo = list->GetSelectedId();
    const int citra = list->GetRecordId(1);
    const int mosaic = list->GetRecordId(2);
    // With true the other rows are deselected first, which drops Amarillo. The next call passes
    // false and adds Citra, which makes two.
    list->SelectRecord(mosaic, true);
    list->SelectRecord(citra, false);
    EXPECT_EQ(SelectedCount(list), 2);

    // Mosaic moves from row 2 to row 1 when Citra goes, so a selection kept by row number would be
    // lost or land on another record.
    hops.RemoveItemById(citra);
    list->Reload();
    EXPECT_EQ(RowsOf(list), (Rows{"Amarillo", "Mosaic"}));
    EXPECT_EQ(SelectedCount(list), 1);
    EXPECT_EQ(list->GetSelectedId(), mosaic);

    // Clearing happens even though the record is not found, so nothing stays selected.
    list->SelectRecord(citra, true);  // no longer listed: only clears
    EXPECT_EQ(SelectedCount(list), 0);
    list->SelectRecord(amarillo, false);
    EXPECT_EQ(list->GetFirstSelectedIndex(), 0);
}

TEST_F(RecordList, APlainClickSelectsTheClickedRowAloneAndCtrlAddsIt) {
    VListCtrl* list = MakeList();
    // Lets the list finish its layout before points over its rows are looked up.
    ZyRunPendingEvents();
    // A selection made by the program, which the plain click must replace.
    list->SelectFirstRow();
    MouseAt(list, wxEVT_LEFT_DOWN, OnRow(list, 2));
    MouseAt(list, wxEVT_LEFT_UP, OnRow(list, 2));
    EXPECT_EQ(SelectedCount(list), 1) << "the first row chosen by the program goes";
    EXPECT_EQ(list->GetFirstSelectedIndex(), 2);

    // Built by hand because MouseAt sets no modifier keys.
    wxMouseEvent ctrlClick(wxEVT_LEFT_DOWN);
    ctrlClick.SetPosition(OnRow(list, 0));
    ctrlClick.SetControlDown(true);
    ctrlClick.SetEventObject(list->GetRowsWindow());
    list->GetRowsWindow()->GetEventHandler()->ProcessEvent(ctrlClick);
    EXPECT_EQ(SelectedCount(list), 2);
}

TEST_F(RecordList, RightClickBelowTheRowsClearsTheSelectionWhenMenusAreOn) {
    VListCtrl* list = MakeList();
    ZyRunPendingEvents();
    list->SelectAll();
    MouseAt(list, wxEVT_RIGHT_DOWN, BelowTheRows(list));
    EXPECT_EQ(SelectedCount(list), 3) << "menus are off";

    list->m_menus_enabled = true;
    // The selection is kept so that a menu opened on a row can act on all the selected rows.
    MouseAt(list, wxEVT_RIGHT_DOWN, OnRow(list, 1));
    EXPECT_EQ(SelectedCount(list), 3) << "a click on a row leaves the selection";
    MouseAt(list, wxEVT_RIGHT_DOWN, BelowTheRows(list));
    EXPECT_EQ(SelectedCount(list), 0);
}

TEST_F(RecordList, RowsShowTheirRecordsTipUnderThePointer) {
    // The schema names the field that gives the tip, here the name, so row 1 should show "Citra".
    db.FindSchema(kItemTable)->tipField = ItemName;
    VListCtrl* list = MakeList();
    ZyRunPendingEvents();
    g_list_tips = true;
    MouseAt(list, wxEVT_MOTION, OnRow(list, 1));
    EXPECT_EQ(list->m_last_tip_row, 1);
    EXPECT_EQ(list->GetRowsWindow()->GetToolTipText(), "Citra");
    // Leaving the rows must take the old tip away, and -1 marks that no row has one.
    MouseAt(list, wxEVT_MOTION, BelowTheRows(list));
    EXPECT_EQ(list->m_last_tip_row, -1);
    EXPECT_EQ(list->GetRowsWindow()->GetToolTipText(), "");
    g_list_tips = false;
    MouseAt(list, wxEVT_MOTION, OnRow(list, 0));
    EXPECT_EQ(list->m_last_tip_row, -1) << "tips are off";
    // The switch is global and outlives the test, so it is left on for the tests that follow.
    g_list_tips = true;
}

// The tip the toolkit shows over a row, seen on the screen as the X server
// maps it: a refill takes it away (the row may hold another record then),
// and it is gone before the row menu opens, never covering it.
TEST_F(RecordList, AShownRowTipGoesWhenTheListRefillsAndBeforeTheRowMenuOpens) {
    db.FindSchema(kItemTable)->tipField = ItemName;
    g_list_tips = true;
    VListCtrl* list = MakeList();
    wxMenu rowMenu;
    rowMenu.Append(wxID_COPY, "Copy");
    list->SetDefaultItemMenu(&rowMenu);
    list->m_menus_enabled = true;
    ZyRunPendingEvents();
    // The toolkit may keep a pop-up window of its own mapped: what is more is the tip.
    const int before = ZyShownPopupCount();
    // Brings up the tip of a row in three moves: onto the rows, to the row's point, and one pixel
    // on. A wait follows each move, and the first that fails ends the attempt with false.
    const auto tipOverRow = [list, before](long row) {
        const wxPoint point = list->ClientToScreen(ZyListRowPoint(list, row));
        // The list gives the row its tip at a move over it (the pointer's
        // arrival alone is no move); the toolkit shows the tip after a move
        // over the row that has it.
        ZyInputWatch arrival(list->GetRowsWindow());
        ZyDisplayInput::MovePointer(point + wxPoint(0, 2));
        if (!ZyWaitFor("the pointer over the rows",
                       [&] { return arrival.Count(wxEVT_ENTER_WINDOW) + arrival.Count(wxEVT_MOTION) > 0; }))
            return false;
        ZyDisplayInput::MovePointer(point);
        if (!ZyWaitFor("the row's tip given", [list, row] { return list->m_last_tip_row == row; }))
            return false;
        ZyDisplayInput::MovePointer(point + wxPoint(1, 0));
        // The tip counts as one pop-up more than there was at the start.
        return ZyWaitFor("the row's tip on the screen", [before] { return ZyShownPopupCount() == before + 1; });
    };
    ASSERT_TRUE(tipOverRow(1));
    EXPECT_EQ(list->GetRowsWindow()->GetToolTipText(), "Citra");
    ZySaveScreenshot(form.panel->GetParent(), "row-tip");
    // Refills without moving the pointer, so the tip can vanish only because of the refill.
    list->Rebuild();
    EXPECT_TRUE(ZyWaitFor("no tip after the refill", [before] { return ZyShownPopupCount() == before; }));

    ASSERT_TRUE(tipOverRow(2));
    // Starts as true so that the test also fails if the menu never opens and the handler below
    // never runs.
    bool tipAtMenu = true;
    rowMenu.Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        tipAtMenu = list->GetRowsWindow()->GetToolTip() != nullptr;
        // Lets other handlers of the event run as well; this one only looks.
        event.Skip();
    });
    ASSERT_TRUE(ZyRightClickListRow(list, 2));
    EXPECT_FALSE(tipAtMenu) << "the row kept its tip while its menu opened";
    EXPECT_TRUE(ZyWaitFor("nothing left on the screen", [before] { return ZyShownPopupCount() == before; }));
}

TEST_F(RecordList, AResizedColumnKeepsItsWidthInTheLayout) {
    VListCtrl* list = MakeList();
    list->SetColumnWidth(1, 123);
    wxListEvent resized(wxEVT_LIST_COL_END_DRAG, list->GetId());
    resized.SetEventObject(list);
    resized.SetColumn(1);
    // The end of a drag is what the list takes as the user's own sizing, after which the layout
    // holds the width of 123.
    list->GetEventHandler()->ProcessEvent(resized);
    EXPECT_EQ(columns.GetWidth(1), 123);
    // The other column keeps its first width: the 20 given to AddColumn is stored as 160, eight
    // for each unit.
    EXPECT_EQ(columns.GetWidth(0), 160);
}

// A column too narrow for what its rows hold widens as the list fills, its
// stored width left alone; one the user sized keeps the width given.
TEST_F(RecordList, AColumnTooNarrowForItsRowsWidensButNotOneTheUserSized) {
    KData hop(&db, NewItem(wxString('W', 20)));  // the widest name the field holds
    hops.AddItem(hop.GetId());
    VListCtrl* list = MakeList();
    // Kept for comparison: the widening must show in the control while the layout's number stays
    // the same.
    const int stored = columns.GetWidth(0);
    const std::vector<wxString> cut = ZyCutCells(list);
    // The message after the check is built only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(cut.empty()) << cut.front();
    EXPECT_GT(list->GetColumnWidth(0), stored);
    EXPECT_EQ(columns.GetWidth(0), stored);

    // Far too narrow for twenty wide letters, so a refill that ignored the user's sizing would
    // widen it again.
    list->SetColumnWidth(0, 40);
    wxListEvent resized(wxEVT_LIST_COL_END_DRAG, list->GetId());
    resized.SetEventObject(list);
    resized.SetColumn(0);
    list->GetEventHandler()->ProcessEvent(resized);
    list->Reload();
    EXPECT_EQ(list->GetColumnWidth(0), 40);
}

// A caption wider than its column's values widens the column as the list
// fills, the sort column's arrow beside it included; an empty list shows
// its captions whole as well.
TEST_F(RecordList, AColumnTooNarrowForItsCaptionWidensToShowIt) {
    ZyTestIcons icons({});
    VListColumns captioned;
    captioned.SetSchema(db.FindSchema(kItemTable));
    // A width of 1 is less than either caption needs, and the captions are longer than the values,
    // so the captions decide the width.
    captioned.AddColumn(ItemName, 1, 0, "Name of the hop as the grower sells it");
    captioned.AddColumn(ItemAmount, 1, -ItemAmount, "Amount Via Weight");
    // The empty pass matters because there are no rows to measure: the width can then come from
    // the caption alone.
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "no rows" : "three rows");
        KData shown = empty ? KData(&db, db.CreateTable(kItemTable, kItemTable, "None", false, 16)) : hops;
        auto* list = new VListCtrl(shown, &captioned, form.panel, wxID_ANY, wxPoint(10, 10), wxSize(300, 200),
                                   wxLC_REPORT | wxLC_VIRTUAL);
        const std::vector<wxString> cut = ZyCutCells(list);
        EXPECT_TRUE(cut.empty()) << cut.front();
        // Puts the arrow beside the second caption, which needs more room. The layout is shared by
        // both passes, so the second click may reverse the sort instead of moving it; an arrow is
        // there either way.
        ClickHeader(list, 1);
        ASSERT_GE(HeaderImage(list, 1), 0);
        const std::vector<wxString> cutSorted = ZyCutCells(list);
        EXPECT_TRUE(cutSorted.empty()) << cutSorted.front();
        ZySaveScreenshot(form.frame, empty ? "empty" : "filled");
        // The list reads the local column layout, which ends with this test, while its parent
        // panel lives on in the fixture. It therefore has to go here, and not with the panel.
        list->Destroy();
    }
}
