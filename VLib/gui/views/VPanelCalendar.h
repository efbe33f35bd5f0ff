#pragma once

#include <array>

#include <wx/datetime.h>

#include "VLib/core/document/VCalItem.h"
#include "VLib/core/document/VCalendarGrid.h"
#include "VLib/gui/forms/VPanel.h"

class KCommand;
class KDb;
class VView;
class wxMenu;

// One month as a grid of weeks, each day listing the items the fetch gave
// for it as coloured boxes under its label line, with a badge counting them.
// The panel knows nothing of what items mean: a double click on a box, or
// the day's menu, sends its view's document an open command (5030) for the
// item's record.
class VPanelCalendar : public VPanel {
public:
    static constexpr int kOpenItem = 5030;
    static constexpr int kFirstMenuId = 3605;
    static constexpr int kMenuEntries = 20;

    // For creation by class name: no window until Create.
    VPanelCalendar();
    // Shows today's month and fetches nothing until the first Reload.
    VPanelCalendar(VView* view, KDb* userData, VCalendarFetch fetch);

    // Paints in the paint path and starts at today's month.
    void Init();
    // 0: today's month; else the shown month moved by that many months. Reloads.
    void ShowMonth(int monthOffset);
    // Fetches the items of the days on the grid again, gives the view the
    // month's title ("%B %Y") and repaints.
    void Reload(KDb* userData);

    // The month into the rectangle (the client area, or a printer's page).
    void DrawMonth(wxDC& dc, const wxRect& rect);
    // One item's box in its cell and slot; nothing for an item without a box
    // or one that no longer fits under the cell's others.
    void DrawItem(wxDC& dc, const wxRect& rect, const VCalItem& item, int cell, int slot);
    // The cell of the client area under the point (its label line only, when
    // asked); -1 for none.
    int HitTest(const wxPoint& point, bool labelOnly) const;
    // The day's items as menu entries 3605 + n, at most 20, and a last,
    // disabled line saying how many more the day holds.
    void ShowItemMenu(wxMenu& menu, int cell);
    // A command of the view for the item's record: one record, from its
    // table's top-level list. The caller owns it.
    KCommand* NewCommand(int commandId, const VCalItem& item);

    // --- geometry of a drawing rectangle ---------------------------------------
    wxRect CellRect(const wxRect& rect, int cell) const;
    // The box of a slot in a cell; empty when it passes the cell's bottom.
    wxRect ItemRect(const wxRect& rect, int cell, int slot) const;
    // The boxes a day shows: all its shown items when they fit, else as many
    // as fit less one, whose place says "+ N more" (the items not drawn).
    int DrawnSlots(const wxRect& rect, int cell) const;
    // The box of a day's "+ N more" line; empty when the day has none.
    wxRect MoreRect(const wxRect& rect, int cell) const;

    int GetMonth() const { return month_; }
    int GetYear() const { return year_; }
    int GetRows() const { return VCalendarGrid::Rows(month_, year_); }
    int GetCellCount(int cell) const;
    wxDateTime GetFirstDay() const { return VCalendarGrid::FirstDay(month_, year_); }

    void OnDraw(wxDC& dc) override;

protected:
    // Shows a day's menu; tests see it without a modal popup.
    virtual void PopUp(wxMenu& menu, const wxPoint& position);

private:
    void OnEraseBackground(wxEraseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnMenu(wxCommandEvent& event);
    void ShowDayMenu(int cell, const wxPoint& position);
    void SendOpen(const VCalItem& item);
    void DrawCell(wxDC& dc, const wxRect& rect, int cell, const wxDateTime& today);
    void DrawMore(wxDC& dc, const wxRect& rect, int cell);
    int SlotsThatFit(const wxRect& rect) const;

    VView* view_ = nullptr;
    VCalItems items_;
    VCalendarFetch fetch_;
    KDb* userData_ = nullptr;
    int month_ = 0;
    int year_ = 0;
    int day_ = 1;
    VCalendarGrid::Layout layout_;
    // The item (index) behind each entry of the last day menu.
    std::array<int, kMenuEntries> menuItems_{};

    wxDECLARE_DYNAMIC_CLASS(VPanelCalendar);
};
