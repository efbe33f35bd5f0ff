#pragma once

#include <set>

#include <wx/listctrl.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KRowSearchTexts.h"
#include "VLib/core/data/KSortKeys.h"

class KFilter;
class KSchema;
class VListColumns;
class wxMenu;

// Makes the list control's columns those of the layout: caption, width in
// pixels and alignment of each (the layout's VListColumns::CreateColumns).
void VCreateColumns(const VListColumns& columns, wxListCtrl* list);

// The most columns a table's list may show.
constexpr int kMaxListColumns = 25;
// Lets the user choose the layout's fields in the "Choose Fields" dialog from
// the schema's default list columns. On OK the layout takes the choice (old
// fields keep their widths); an empty choice keeps the old first column.
// True on OK; Cancel changes nothing.
bool VChooseColumns(VListColumns& columns, wxWindow* parent, const KSchema& schema);

// The records of one list record (a table, a folder, a record's list field)
// as the rows of a virtual report list, one column per field of the table's
// column layout. It copies no record data: it keeps a working list of the
// ids of the source's records that pass its filters, sorted by the layout's
// sort keys while sorting is on, and formats each cell when it is painted.
// The values it sorts by are kept per row while its record is unchanged, and
// the texts its search box looks through until its next Reload, so that a
// key typed into a search reads only the records changed since the last.
// The layout is shared with every list of the table; header clicks change
// its sort column and direction for all of them.
class VListCtrl : public wxListCtrl {
public:
    // `columns` may be null (no columns); `filter` becomes the head of the
    // filter chain, which the control owns. The style always includes
    // wxLC_REPORT and wxLC_VIRTUAL.
    VListCtrl(const KData& source, VListColumns* columns, wxWindow* parent, wxWindowID id,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxLC_REPORT | wxLC_VIRTUAL, KFilter* filter = nullptr,
              const wxValidator& validator = wxDefaultValidator, const wxString& name = "listCtrl");
    ~VListCtrl() override;

    // Refills the working list from the source through the filters (AND, the
    // latest first), sorts it while sorting is on, and shows its count.
    void Rebuild();
    // Rebuild, keeping the selected records selected and the top row in view.
    void Reload();
    // Recreates the columns from the layout, sets the sort arrow, reloads.
    void RefreshColumns();
    // Shows the working list's count of rows and repaints them.
    void UpdateItemCount();

    int GetSourceListId() const { return m_source_id; }
    KDb* GetDb() const { return m_working.GetDb(); }
    // The list of the records shown, in their order.
    int GetWorkingListId() const { return m_working.GetId(); }
    // The column layout; null when the list has none.
    VListColumns* GetColumns() const { return m_columns; }
    // The text the list shows in a cell (printing draws the list again).
    wxString GetCellText(long row, long column) const { return OnGetItemText(row, column); }
    // The record of a row; 0 out of range.
    int GetRecordId(long row) const;

    int GetFirstSelectedIndex() const;
    // The record of the first selected row; 0 when none.
    int GetSelectedId() const;
    // Empties the list record and fills it with the records of the selected
    // rows that still exist, with the working list's item table; true when
    // any was added.
    bool GetSelection(KData& list) const;
    void ClearSelection();
    void SelectAll();
    void SelectRow(int row, bool clearFirst);
    // Selects the row of a record; a record not listed only clears the
    // selection when asked to.
    void SelectRecord(int recordId, bool clearFirst);
    // Selects the rows of the records the list holds, keeping the selection.
    void RestoreSelection(const KData& list);
    // The first row selected as the current row of a fresh fill: the keys
    // move from it, but it is no selection of the brewer's (see below).
    void SelectFirstRow();
    // Whether the selection is one the brewer made: false after
    // SelectFirstRow until a click on the rows, a key that moves through
    // them, Select All or a selection the program makes on purpose. A
    // reload keeps it; a row that takes the place of a removed selection
    // keeps what that selection was.
    bool IsSelectionChosen() const { return m_selection_chosen; }
    // The row a drag hovering the list would drop into, drawn highlighted
    // without touching the selection; -1 none.
    void SetDropHighlight(long row);
    long GetDropHighlight() const { return m_drop_row; }

    // Pushes a filter (the control takes it over) and rebuilds; a non-null
    // owner becomes the user argument of every filter.
    void AddFilter(KFilter* filter, wxWindow* owner = nullptr);
    // Takes the head filter out of the chain without destroying it: it
    // belongs to the caller again. The rows change at the next rebuild.
    KFilter* PopFilter();

    // Whether a cell of the record under the columns holds the text, case
    // ignored, read from texts the list keeps per row until its next Reload.
    bool AnyCellHolds(const KData& record, const wxString& search);
    // Lets the list make those texts for its source's records while the
    // program waits, so that the first key of a search box finds them made.
    void PrepareSearchTextsAhead() { m_prepare_ahead = true; }
    // Makes the texts of up to `count` more of the source's records; true
    // while some are left.
    bool PrepareSearchTexts(int count);

    // The sort arrow of a column: -1 none, 0 ascending, 1 descending. Nothing
    // while sorting is off.
    void SetSortArrow(int column, int direction);
    // What a click on a column header does.
    void OnColumnClick(int column);

    // What a right button press at a position of the rows' window does: on a
    // row not selected, that row becomes the only selection (a selected row
    // keeps the selection); in the empty area (below the rows, or right of
    // the last column) the selection is cleared and the item menu pops up,
    // when menus are on; answers whether it was handled there.
    bool OnRightDownAt(const wxPoint& position);
    // What a pointer move to a position of the rows' window does to the tip
    // (while g_list_tips is on).
    void OnPointerAt(const wxPoint& position);
    // The row's tip taken away, also while it shows.
    void HideRowTip();
    // The window that shows the rows (and takes their mouse events and tips).
    wxWindow* GetRowsWindow() const;

    static void SetDefaultItemMenu(wxMenu* menu);
    static void SetDefaultColumnMenu(wxMenu* menu);
    static wxMenu* GetDefaultItemMenu();
    static wxMenu* GetDefaultColumnMenu();

    bool m_sort_enabled = true;
    bool m_menus_enabled = false;
    int m_last_tip_row = -1;

protected:
    wxString OnGetItemText(long row, long column) const override;
    int OnGetItemImage(long row) const override;
    wxItemAttr* OnGetItemAttr(long row) const override;

private:
    // The record of a row when it still exists; an invalid handle otherwise.
    KData RowRecord(long row) const;
    void* FilterContext();
    void PopupMenuAt(wxMenu* menu, const wxPoint& position);

    void OnColumnEndDrag(wxListEvent& event);
    void OnHeaderClick(wxListEvent& event);
    void OnHeaderRightClick(wxListEvent& event);
    void OnItemRightClick(wxListEvent& event);
    void OnRowsMotion(wxMouseEvent& event);
    void OnRowsRightDown(wxMouseEvent& event);
    void OnRowsLeftDown(wxMouseEvent& event);
    void OnRowsKeyDown(wxKeyEvent& event);
    void OnIdle(wxIdleEvent& event);

    KData m_working;
    int m_source_id = 0;
    VListColumns* m_columns;
    KFilter* m_filters = nullptr;
    wxWindow* m_filter_owner = nullptr;
    KData m_source_handle;  // the user argument of filters without an owner
    long m_drop_row = -1;
    mutable wxItemAttr m_drop_attr;
    KRowSearchTexts m_search_texts;
    KKeptSortValues m_sort_values;
    size_t m_prepared = 0;  // source items whose search texts are made
    bool m_prepare_ahead = false;
    bool m_selection_chosen = true;
    std::set<int> m_user_sized;  // columns the user gave a width while the list was shown
};
