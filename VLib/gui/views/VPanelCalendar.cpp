/*
 * Paints one month as a grid of day cells and turns clicks on it into open commands for records.
 * Reload is the hub: it has the fetch fill items_, computes layout_ from them and asks for a
 * repaint; ShowMonth only picks the month and calls it. Drawing, hit tests and menus then read the
 * cell and slot kept in each item and the per-cell numbers in layout_. Rectangles are worked out
 * anew from the drawing area at each call, so painting and mouse handling agree as long as both
 * use the client area. Menu entries refer to items_ by index, so the two are reset together.
 */
#include "VLib/gui/views/VPanelCalendar.h"

#include <algorithm>
#include <memory>

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/menu.h>

#include "VLib/core/data/KCommand.h"
#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/document/VDocument.h"
#include "VLib/core/resources/VTranslate.h"
#include "VLib/core/services/VClock.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "VLib/gui/theme/VColour.h"
#include "VLib/gui/theme/VDrawing.h"
#include "VLib/gui/theme/VTheme.h"
#include "VLib/gui/views/VView.h"

wxIMPLEMENT_DYNAMIC_CLASS(VPanelCalendar, VPanel);

namespace {

constexpr int kIconSize = 16;
constexpr int kLabelInsetX = 4;
constexpr int kLabelInsetY = 2;
constexpr int kItemInsetX = 3;

// The theme colours the calendar paints with, by their number.
enum CalendarColour : int {
    kGradientTop = 1,     // also days of a later month
    kGradientBottom = 2,  // also days of an earlier month, today's label, badges
    kBadgeText = 3,
    kLabelLine = 5,
    kItemFill = 6,
    kDayNumber = 7,
};

wxColour ThemeColour(int number) { return VTheme::Get().GetColour(number); }

// An item's own colour wins; kThemeColour marks an item without one, which then takes the theme
// colour the caller names.
wxColour ItemColour(int rgb, int themeNumber) {
    return rgb == VCalItem::kThemeColour ? ThemeColour(themeNumber) : VColourFromRGB(rgb);
}

// Year and month as one number, for "before" and "after".
int MonthIndex(const wxDateTime& day) { return day.GetYear() * 12 + day.GetMonth(); }

}  // namespace

// An entry of -1 means "no item"; the array's default of 0 would point at the first item.
VPanelCalendar::VPanelCalendar() { menuItems_.fill(-1); }

VPanelCalendar::VPanelCalendar(VView* view, KDb* userData, VCalendarFetch fetch)
    : VPanel(view, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "VPanel"),
      view_(view),
      fetch_(std::move(fetch)),
      userData_(userData) {
    menuItems_.fill(-1);
    Init();
    Bind(wxEVT_ERASE_BACKGROUND, &VPanelCalendar::OnEraseBackground, this);
    Bind(wxEVT_LEFT_DCLICK, &VPanelCalendar::OnLeftDoubleClick, this);
    Bind(wxEVT_LEFT_UP, &VPanelCalendar::OnLeftUp, this);
    Bind(wxEVT_RIGHT_DOWN, &VPanelCalendar::OnRightDown, this);
    // The range covers ids 3605 to 3624, one for each element of menuItems_. OnMenu indexes the
    // array by id without a check of its own, so the range and the array size must change
    // together.
    Bind(wxEVT_MENU, &VPanelCalendar::OnMenu, this, kFirstMenuId, kFirstMenuId + kMenuEntries - 1);
}

void VPanelCalendar::Init() {
    // The month is painted in the paint path only.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const wxDateTime today = VClock::Now();
    month_ = today.GetMonth();
    year_ = today.GetYear();
    day_ = today.GetDay();
}

// Offset 0 goes back to the clock's month wherever the calendar stands; other offsets count from
// the month now shown and may be negative.
void VPanelCalendar::ShowMonth(int monthOffset) {
    if (monthOffset == 0) {
        const wxDateTime today = VClock::Now();
        month_ = today.GetMonth();
        year_ = today.GetYear();
    } else {
        // Starting on day 1 keeps the month step exact, since a day such as the 31st doesn't exist
        // in each month. Noon keeps the date away from clock changes around midnight. The year
        // carries by itself: December 2024 plus 1 becomes January 2025.
        wxDateTime first(1, static_cast<wxDateTime::Month>(month_), year_, 12);
        first.Add(wxDateSpan::Months(monthOffset));
        month_ = first.GetMonth();
        year_ = first.GetYear();
    }
    day_ = 1;
    Reload(userData_);
}

// The pointer is kept, not owned: ShowMonth fetches with it again and NewCommand looks up the
// record's table through it, so it must outlive its use here.
void VPanelCalendar::Reload(KDb* userData) {
    userData_ = userData;
    items_.clear();
    // The old indexes mean nothing once items_ is refilled.
    menuItems_.fill(-1);
    // Without a fetch the month still gets its title and an empty grid.
    if (fetch_)
        fetch_(userData, items_, VCalendarGrid::FetchFirst(month_, year_), VCalendarGrid::FetchLast(month_, year_));
    if (view_) {
        const wxDateTime first(1, static_cast<wxDateTime::Month>(month_), year_, 12);
        view_->SetTitleCaption(first.Format("%B %Y"));
    }
    // The layout needs the fetched items and the rows of the month now set, so it comes after both
    // and before the repaint.
    layout_ = VCalendarGrid::LayOut(items_, GetFirstDay(), GetRows());
    Refresh();
}

// A cell outside the grid counts as empty, so callers needn't check the number first.
int VPanelCalendar::GetCellCount(int cell) const {
    return cell >= 0 && cell < VCalendarGrid::kMaxCells ? layout_.counts[static_cast<size_t>(cell)] : 0;
}

// --- geometry --------------------------------------------------------------------

wxRect VPanelCalendar::CellRect(const wxRect& rect, int cell) const {
    const int width = rect.width / VCalendarGrid::kColumns;
    const int height = rect.height / GetRows();
    return wxRect(rect.x + width * (cell % VCalendarGrid::kColumns), rect.y + height * (cell / VCalendarGrid::kColumns),
                  width, height);
}

// Slot 0 starts one line below the cell's top because the label has the first line. With a cell at
// y 100, 80 high, and lines of 20, slot 2 covers 160 to 179 and just fits; slot 3 would end at
// 199, past the cell's bottom of 179, and gives an empty rectangle.
wxRect VPanelCalendar::ItemRect(const wxRect& rect, int cell, int slot) const {
    const wxRect cellRect = CellRect(rect, cell);
    const int line = VCalendarGrid::LineHeight(rect.height);
    const wxRect box(cellRect.x, cellRect.y + (slot + 1) * line, cellRect.width, line);
    return box.GetBottom() > cellRect.GetBottom() ? wxRect() : box;
}

// Cells are equally high, so cell 0 stands for them all. A cell of 100 with lines of 18 holds 5
// whole lines, less one for the label: 4 slots. A line height of 0 gives no slots instead of a
// division by zero.
int VPanelCalendar::SlotsThatFit(const wxRect& rect) const {
    const int line = VCalendarGrid::LineHeight(rect.height);
    return line > 0 ? std::max(0, CellRect(rect, 0).height / line - 1) : 0;
}

// When 4 slots fit, a day with 4 boxes draws all 4, but a day with 6 draws 3 and leaves the fourth
// place to the "+ N more" line.
int VPanelCalendar::DrawnSlots(const wxRect& rect, int cell) const {
    const int shown = cell >= 0 && cell < VCalendarGrid::kMaxCells ? layout_.slots[static_cast<size_t>(cell)] : 0;
    const int fit = SlotsThatFit(rect);
    return shown <= fit ? shown : std::max(0, fit - 1);
}

// The line takes the slot right after the last drawn box. When not even one slot fits, ItemRect
// returns an empty rectangle and the day gets no such line.
wxRect VPanelCalendar::MoreRect(const wxRect& rect, int cell) const {
    const int shown = cell >= 0 && cell < VCalendarGrid::kMaxCells ? layout_.slots[static_cast<size_t>(cell)] : 0;
    if (shown <= SlotsThatFit(rect))
        return wxRect();
    return ItemRect(rect, cell, DrawnSlots(rect, cell));
}

// Uses the same CellRect as the painting. Points in the strip left over by rounding are inside the
// client area but hit no cell, hence the second -1.
int VPanelCalendar::HitTest(const wxPoint& point, bool labelOnly) const {
    const wxRect client(GetClientSize());
    if (!client.Contains(point))
        return -1;
    const int line = VCalendarGrid::LineHeight(client.height);
    const int cells = GetRows() * VCalendarGrid::kColumns;
    for (int cell = 0; cell < cells; ++cell) {
        wxRect area = CellRect(client, cell);
        if (labelOnly)
            area.height = line;
        if (area.Contains(point))
            return cell;
    }
    return -1;
}

// --- drawing ----------------------------------------------------------------------

void VPanelCalendar::OnDraw(wxDC& dc) { DrawMonth(dc, wxRect(GetClientSize())); }

void VPanelCalendar::OnEraseBackground(wxEraseEvent& event) { event.Skip(); }

// The order is back to front: gradient, column lines, cells, item boxes, then the "+ N more"
// lines. Cells of other months are filled, so drawing them later would cover their items.
void VPanelCalendar::DrawMonth(wxDC& dc, const wxRect& rect) {
    dc.GradientFillLinear(rect, ThemeColour(kGradientTop), ThemeColour(kGradientBottom), wxDOWN);
    VFitFontToHeight(dc, VCalendarGrid::LineHeight(rect.height) - 4);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetPen(*wxLIGHT_GREY_PEN);
    const int columnWidth = rect.width / VCalendarGrid::kColumns;
    for (int column = 1; column < VCalendarGrid::kColumns; ++column) {
        // The line lies on the last pixel column of the cell to its left.
        const int x = rect.x + column * columnWidth - 1;
        dc.DrawLine(x, rect.y, x, rect.y + rect.height - 1);
    }
    // Read once, so that the cells of one painting agree on which day is today.
    const wxDateTime today = VClock::Now();
    const int cells = GetRows() * VCalendarGrid::kColumns;
    for (int cell = 0; cell < cells; ++cell)
        DrawCell(dc, rect, cell, today);
    // A negative slot means the item has no box. The DrawnSlots limit keeps the place of the "+ N
    // more" line free.
    for (const VCalItem& item : items_)
        if (item.slot >= 0 && item.cell >= 0 && item.cell < cells && item.slot < DrawnSlots(rect, item.cell))
            DrawItem(dc, rect, item, item.cell, item.slot);
    for (int cell = 0; cell < cells; ++cell)
        DrawMore(dc, rect, cell);
}

void VPanelCalendar::DrawMore(wxDC& dc, const wxRect& rect, int cell) {
    const wxRect box = MoreRect(rect, cell);
    if (box.IsEmpty())
        return;
    // Taken from the day's item count, not its slots: 7 items with 3 boxes drawn read "+ 4 more".
    const int more = GetCellCount(cell) - DrawnSlots(rect, cell);
    wxDCClipper clip(dc, box);
    dc.SetTextForeground(ThemeColour(kDayNumber));
    dc.DrawLabel(wxString::Format(VTranslate("+ %d more"), more), box.Deflate(kItemInsetX, 0),
                 wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
}

void VPanelCalendar::DrawCell(wxDC& dc, const wxRect& rect, int cell, const wxDateTime& today) {
    const wxDateTime day = VCalendarGrid::DayOfCell(GetFirstDay(), cell);
    const wxRect cellRect = CellRect(rect, cell);
    const int shown = year_ * 12 + month_;
    // Only days outside the shown month get a fill; the others let the month's gradient show
    // through.
    if (MonthIndex(day) != shown) {
        dc.SetBrush(wxBrush(ThemeColour(MonthIndex(day) > shown ? kGradientTop : kGradientBottom)));
        dc.DrawRectangle(cellRect);
    }
    const int line = VCalendarGrid::LineHeight(rect.height);
    const wxRect label(cellRect.x, cellRect.y, cellRect.width, line);
    dc.SetBrush(wxBrush(ThemeColour(day.IsSameDate(today) ? kGradientBottom : kLabelLine)));
    dc.DrawRoundedRectangle(label, line / 5);

    const wxRect inner = label.Deflate(kLabelInsetX, kLabelInsetY);
    wxString text = wxString::Format("%d", day.GetDay());
    // The first of a month also names it, which marks where the grid passes from one month to the
    // next.
    if (day.GetDay() == 1)
        text += "  " + wxDateTime::GetMonthName(day.GetMonth(), wxDateTime::Name_Abbr);
    dc.SetTextForeground(ThemeColour(kDayNumber));
    dc.DrawLabel(text, inner, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);

    const int count = GetCellCount(cell);
    if (count <= 0)
        return;
    const int side = inner.height;
    // Clearing the lowest bit makes the diameter even, so a side of 15 draws a circle of 14. The
    // number is centred in the full square.
    const int diameter = side & ~1;
    const wxPoint corner(inner.GetRight() - 1 - side, inner.y);
    dc.SetBrush(wxBrush(ThemeColour(kGradientBottom)));
    dc.DrawEllipse(corner.x, corner.y, diameter, diameter);
    dc.SetTextForeground(ThemeColour(kBadgeText));
    dc.DrawLabel(wxString::Format("%d", count), wxRect(corner, wxSize(side, side)), wxALIGN_CENTER);
}

void VPanelCalendar::DrawItem(wxDC& dc, const wxRect& rect, const VCalItem& item, int cell, int slot) {
    if (!item.shown)
        return;
    // Empty when the slot passes the cell's bottom, in which case nothing is drawn.
    const wxRect box = ItemRect(rect, cell, slot);
    if (box.IsEmpty())
        return;
    dc.SetPen(*wxLIGHT_GREY_PEN);
    dc.SetBrush(wxBrush(ItemColour(item.fillColour, kItemFill)));
    dc.DrawRoundedRectangle(box, box.height / 5);
    // A long text stays inside its own box.
    wxDCClipper clip(dc, box);
    dc.SetTextForeground(ItemColour(item.textColour, kDayNumber));
    // Icon id 0 means none. An icon that can't be loaded gives a bitmap that isn't OK, and the
    // text is then drawn alone.
    const wxBitmap icon = item.iconId != 0 ? VResourceBitmap(item.iconId, kIconSize) : wxBitmap();
    const wxRect inner(box.x + kItemInsetX, box.y, box.width - 2 * kItemInsetX, box.height);
    if (icon.IsOk())
        dc.DrawLabel(item.text, icon, inner, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    else
        dc.DrawLabel(item.text, inner, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
}

// --- mouse and menus ----------------------------------------------------------------

void VPanelCalendar::OnLeftDoubleClick(wxMouseEvent& event) {
    const wxRect client(GetClientSize());
    const int cells = GetRows() * VCalendarGrid::kColumns;
    for (const VCalItem& item : items_) {
        if (!item.shown || item.slot < 0 || item.cell < 0 || item.cell >= cells)
            continue;
        const wxRect box = ItemRect(client, item.cell, item.slot);
        if (!box.IsEmpty() && box.Contains(event.GetPosition())) {
            SendOpen(item);
            return;
        }
    }
}

void VPanelCalendar::OnLeftUp(wxMouseEvent& event) {
    event.Skip();
    int cell = HitTest(event.GetPosition(), true);
    // The "+ N more" line opens the day's menu as its label line does.
    const int under = HitTest(event.GetPosition(), false);
    if (cell < 0 && under >= 0 && MoreRect(wxRect(GetClientSize()), under).Contains(event.GetPosition()))
        cell = under;
    if (cell >= 0)
        ShowDayMenu(cell, event.GetPosition());
}

// Unlike the left button, the right one opens the menu from anywhere in the cell, item boxes
// included.
void VPanelCalendar::OnRightDown(wxMouseEvent& event) {
    const int cell = HitTest(event.GetPosition(), false);
    if (cell >= 0)
        ShowDayMenu(cell, event.GetPosition());
}

void VPanelCalendar::ShowDayMenu(int cell, const wxPoint& position) {
    if (GetCellCount(cell) <= 0)
        return;
    // The menu can live on the stack because PopupMenu returns only once it has been dismissed.
    wxMenu menu;
    ShowItemMenu(menu, cell);
    PopUp(menu, position);
}

void VPanelCalendar::PopUp(wxMenu& menu, const wxPoint& position) { PopupMenu(&menu, position); }

// Lists the day's items in the order of items_, including those without a box. If items 4 and 9
// fall on the day, they get ids 3605 and 3606, and menuItems_ starts with 4, 9.
void VPanelCalendar::ShowItemMenu(wxMenu& menu, int cell) {
    menuItems_.fill(-1);
    int entry = 0;
    for (size_t index = 0; index < items_.size() && entry < kMenuEntries; ++index) {
        const VCalItem& item = items_[index];
        if (item.cell != cell)
            continue;
        // The menu owns the entry after Append; the icon is set before that, as wxWidgets expects.
        auto* menuItem = new wxMenuItem(&menu, kFirstMenuId + entry, item.text);
        if (item.iconId != 0)
            if (const wxBitmap icon = VResourceBitmap(item.iconId, kIconSize); icon.IsOk())
                menuItem->SetBitmap(icon);
        menu.Append(menuItem);
        menuItems_[static_cast<size_t>(entry++)] = static_cast<int>(index);
    }
    // A day of 23 items lists 20 and reports 3 more. That last line has id 3625, just outside the
    // range bound to OnMenu.
    const int left = GetCellCount(cell) - entry;
    if (left > 0) {
        menu.AppendSeparator();
        menu.Append(kFirstMenuId + kMenuEntries, wxString::Format(VTranslate("%d more not listed"), left))
            ->Enable(false);
    }
}

void VPanelCalendar::OnMenu(wxCommandEvent& event) {
    const int entry = event.GetId() - kFirstMenuId;
    const int index = menuItems_[static_cast<size_t>(entry)];
    // Covers entries without an item (-1) and an index past the end of the current items.
    if (index >= 0 && index < static_cast<int>(items_.size()))
        SendOpen(items_[static_cast<size_t>(index)]);
}

KCommand* VPanelCalendar::NewCommand(int commandId, const VCalItem& item) {
    auto* command = new KCommand;
    command->m_id = commandId;
    // Runs before the fields below are set, so the item's values replace whatever the view filled
    // in.
    if (view_)
        view_->InitCommand(*command);
    command->m_record_id = item.recordId;
    command->m_selected_count = 1;
    command->m_list_ctrl = nullptr;
    command->m_working_list_id = 0;
    command->m_source_list_id = 0;
    if (userData_) {
        const KData record(userData_, item.recordId);
        // The list is found from the record's table; without user data it stays 0.
        command->m_source_list_id = userData_->GetTableList(record.GetTableId());
    }
    return command;
}

// The item is read only while the command is built, so a handler that reloads the calendar does no
// harm to this call. With no document, or one that doesn't take the command, the unique_ptr
// deletes it.
void VPanelCalendar::SendOpen(const VCalItem& item) {
    std::unique_ptr<KCommand> command(NewCommand(kOpenItem, item));
    command->m_modifier = 0;
    VDocument* document = view_ ? view_->GetDocument() : GetFrameDocument();
    // The router owns a command it takes.
    if (document && document->ProcessCommand(command.get()))
        command.release();
}
