#include "VLib/gui/controls/VListCtrl.h"

#include <algorithm>

#include <wx/menu.h>
#include <wx/settings.h>

#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KFilter.h"
#include "VLib/core/data/VListColumns.h"
#include "VLib/core/services/VTooltips.h"
#include "VLib/gui/controls/VListColumnFit.h"
#include "VLib/gui/controls/VShownTooltip.h"
#include "VLib/gui/resources/VResourceImages.h"

namespace {

bool MovesThroughRows(int keyCode, int modifiers) {
    switch (keyCode) {
    case WXK_UP:
    case WXK_DOWN:
    case WXK_HOME:
    case WXK_END:
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
    case WXK_SPACE:
        return true;
    default:
        // Typed letters find a row by its name.
        return (modifiers & (wxMOD_CONTROL | wxMOD_ALT)) == 0 && keyCode > WXK_SPACE && keyCode < WXK_DELETE;
    }
}

constexpr int kWorkingGrowth = 16;
constexpr int kChooserListId = 3540;  // the record chooser's list shows no column menu
constexpr int kFormatWithUnits = 1;
// Rows whose search texts one idle step makes: a few milliseconds of work.
constexpr int kSearchTextsPerStep = 200;
// Rows are drawn from the working list on demand: always a virtual report.
constexpr long kListModes = wxLC_REPORT | wxLC_VIRTUAL;

wxMenu* defaultItemMenu = nullptr;
wxMenu* defaultColumnMenu = nullptr;

// A list record like another (same table id, item table and name) that
// does not own its items.
int NewListLike(const KData& list) {
    KDb* db = list.GetDb();
    const int id =
        db->CreateTable(list.GetInt(K_LIST_TID), list.GetInt(K_LIST_TYPE), list.TGetName(), false, kWorkingGrowth);
    KData(db, id).SetInt(K_LIST_TYPE, list.GetInt(K_LIST_TYPE));
    return id;
}

int ArrowImage(int direction) {
    const VResourceImages* images = VGetResourceImages();
    if (!images || direction < 0)
        return -1;
    return images->GetImageIndex(direction == 0 ? images->GetUpArrowId() : images->GetDownArrowId());
}

}  // namespace

void VCreateColumns(const VListColumns& columns, wxListCtrl* list) {
    list->DeleteAllColumns();
    for (int column = 0; column < columns.GetColumnCount(); ++column) {
        wxString caption;
        columns.GetColumnLabel(column, caption);
        list->InsertColumn(column, caption, columns.GetAlignment(column), columns.GetWidth(column));
    }
}

VListCtrl::VListCtrl(const KData& source, VListColumns* columns, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                     const wxSize& size, long style, KFilter* filter, const wxValidator& validator,
                     const wxString& name)
    : wxListCtrl(parent, id, pos, size, style | kListModes, validator, name),
      m_source_id(source.GetId()),
      m_columns(columns),
      m_filters(filter),
      m_source_handle(source) {
    if (source.IsList())
        m_working = KData(source.GetDb(), NewListLike(source));
    if (VResourceImages* images = VGetResourceImages())
        SetImageList(images->GetImageList(VResourceImages::kSmall), wxIMAGE_LIST_SMALL);
    if (m_columns) {
        VCreateColumns(*m_columns, this);
        SetSortArrow(m_columns->GetSortColumn(), m_columns->IsSortAscending() ? 0 : 1);
    }
    Bind(wxEVT_LIST_COL_END_DRAG, &VListCtrl::OnColumnEndDrag, this);
    Bind(wxEVT_LIST_COL_CLICK, &VListCtrl::OnHeaderClick, this);
    Bind(wxEVT_LIST_COL_RIGHT_CLICK, &VListCtrl::OnHeaderRightClick, this);
    Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &VListCtrl::OnItemRightClick, this);
    // The rows are drawn by an inner window, which gets their mouse events.
    GetRowsWindow()->Bind(wxEVT_MOTION, &VListCtrl::OnRowsMotion, this);
    GetRowsWindow()->Bind(wxEVT_RIGHT_DOWN, &VListCtrl::OnRowsRightDown, this);
    GetRowsWindow()->Bind(wxEVT_LEFT_DOWN, &VListCtrl::OnRowsLeftDown, this);
    GetRowsWindow()->Bind(wxEVT_KEY_DOWN, &VListCtrl::OnRowsKeyDown, this);
    Bind(wxEVT_IDLE, &VListCtrl::OnIdle, this);
    Rebuild();
}

VListCtrl::~VListCtrl() {
    if (m_working.IsValid())
        m_working.Delete();
    while (m_filters) {
        KFilter* next = m_filters->GetNext();
        delete m_filters;
        m_filters = next;
    }
}

wxWindow* VListCtrl::GetRowsWindow() const { return GetTargetWindow(); }

void* VListCtrl::FilterContext() {
    return m_filter_owner ? static_cast<void*>(m_filter_owner) : static_cast<void*>(&m_source_handle);
}

void VListCtrl::Rebuild() {
    // A row may hold another record now: its old tip would name the wrong one.
    HideRowTip();
    KData source(m_working.GetDb(), m_source_id);
    if (m_working.IsValid() && source.IsList()) {
        m_working.FilterList(source, m_filters, FilterContext());
        if (m_sort_enabled && m_columns)
            m_working.SortList(m_columns->GetSortKeys(), &m_sort_values);
    }
    UpdateItemCount();
}

void VListCtrl::Reload() {
    if (!m_working.IsValid()) {
        Rebuild();
        return;
    }
    // A reload follows a change a record's stamp may not tell (units, linked
    // records): the kept search texts are made again. The sort values are
    // raw stored values, which only their record's change moves.
    m_search_texts.Forget();
    m_prepared = 0;
    KData kept(m_working.GetDb(), NewListLike(m_working));
    const long top = GetTopItem();
    const long firstSelected = GetFirstSelectedIndex();
    GetSelection(kept);
    ClearSelection();
    Rebuild();
    RestoreSelection(kept);
    // The selection's records went (deleted, moved away): the row now in
    // their place, or the last, becomes current, so the keys still act.
    if (firstSelected >= 0 && GetSelectedItemCount() == 0 && GetItemCount() > 0) {
        const long neighbour = std::min<long>(firstSelected, GetItemCount() - 1);
        SetItemState(neighbour, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                     wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }
    if (top >= 0 && top < GetItemCount())
        EnsureVisible(top);
    kept.Delete();
}

void VListCtrl::RefreshColumns() {
    if (m_columns) {
        VCreateColumns(*m_columns, this);
        SetSortArrow(m_columns->GetSortColumn(), m_columns->IsSortAscending() ? 0 : 1);
    }
    m_user_sized.clear();
    Reload();
}

void VListCtrl::UpdateItemCount() {
    const long count = m_working.IsValid() ? m_working.GetItemCount() : 0;
    SetItemCount(count);
    // The first rows show whole, but in a column the user sized; the stored
    // widths are left as they are.
    VFitColumnsToContent(*this, [this](int column) { return m_user_sized.count(column) == 0; });
    const long top = std::max(GetTopItem(), 0L);
    const long last = std::min(top + GetCountPerPage(), count - 1);
    if (last >= top)
        RefreshItems(top, last);
    Refresh();
}

bool VListCtrl::AnyCellHolds(const KData& record, const wxString& search) {
    return m_columns && m_search_texts.AnyCellHolds(record, *m_columns, search);
}

bool VListCtrl::PrepareSearchTexts(int count) {
    const KData source(m_working.GetDb(), m_source_id);
    if (!m_columns || !source.IsList())
        return false;
    const size_t size = static_cast<size_t>(source.GetItemCount());
    for (; count > 0 && m_prepared < size; --count, ++m_prepared) {
        const KData record(source.GetDb(), source.GetItem(static_cast<int>(m_prepared)));
        if (record.IsValid())
            m_search_texts.Prepare(record, *m_columns);
    }
    return m_prepared < size;
}

void VListCtrl::OnIdle(wxIdleEvent& event) {
    event.Skip();
    if (m_prepare_ahead && IsShownOnScreen() && PrepareSearchTexts(kSearchTextsPerStep))
        event.RequestMore();
}

int VListCtrl::GetRecordId(long row) const {
    if (!m_working.IsValid() || row < 0 || row >= m_working.GetItemCount())
        return 0;
    return m_working.GetItem(static_cast<int>(row));
}

KData VListCtrl::RowRecord(long row) const {
    const int id = row < GetItemCount() ? GetRecordId(row) : 0;
    if (id == 0 || !m_working.GetDb()->Exists(id))
        return KData();
    return KData(m_working.GetDb(), id);
}

wxString VListCtrl::OnGetItemText(long row, long column) const {
    wxString text;
    if (!m_columns || column < 0 || column >= m_columns->GetColumnCount())
        return text;
    const KData record = RowRecord(row);
    if (record.IsValid())
        record.FormatField(m_columns->GetFieldId(static_cast<int>(column)), text, kFormatWithUnits);
    return text;
}

int VListCtrl::OnGetItemImage(long row) const {
    const KData record = RowRecord(row);
    return record.IsValid() ? record.GetIconIndex() : -1;
}

int VListCtrl::GetFirstSelectedIndex() const {
    return static_cast<int>(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

int VListCtrl::GetSelectedId() const { return GetRecordId(GetFirstSelectedIndex()); }

bool VListCtrl::GetSelection(KData& list) const {
    if (!list.IsList())
        return false;
    list.ClearList(false);
    list.SetInt(K_LIST_TYPE, m_working.GetInt(K_LIST_TYPE));
    bool any = false;
    for (long row = -1; (row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1;) {
        const int id = GetRecordId(row);
        if (id != 0 && m_working.GetDb()->Exists(id)) {
            list.AddItem(id);
            any = true;
        }
    }
    return any;
}

void VListCtrl::ClearSelection() {
    const long states = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
    for (long row = -1; (row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1;)
        SetItemState(row, 0, states);
    const long focused = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    if (focused != -1)
        SetItemState(focused, 0, wxLIST_STATE_FOCUSED);
}

void VListCtrl::SelectAll() {
    m_selection_chosen = true;
    for (long row = 0; row < GetItemCount(); ++row)
        SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void VListCtrl::SelectRow(int row, bool clearFirst) {
    m_selection_chosen = true;
    if (clearFirst)
        ClearSelection();
    if (row >= 0 && row < GetItemCount())
        SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void VListCtrl::SelectRecord(int recordId, bool clearFirst) {
    const int row = m_working.IsValid() ? m_working.IndexOf(recordId) : -1;
    if (row >= 0)
        SelectRow(row, clearFirst);
    else if (clearFirst)
        ClearSelection();
}

void VListCtrl::RestoreSelection(const KData& list) {
    // The selection comes back as what it was: the brewer's or the fill's.
    const bool chosen = m_selection_chosen;
    for (int index = 0; index < list.GetItemCount(); ++index)
        SelectRecord(list.GetItem(index), false);
    m_selection_chosen = chosen;
    // The keys act on the current row, which a refill forgets: the first
    // selected row becomes it, so Return opens what shows selected.
    const long first = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (first != -1 && GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED) == -1)
        SetItemState(first, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
}

void VListCtrl::SetDropHighlight(long row) {
    if (row == m_drop_row)
        return;
    const long before = m_drop_row;
    m_drop_row = row;
    for (long changed : {before, row})
        if (changed >= 0 && changed < GetItemCount())
            RefreshItem(changed);
}

wxItemAttr* VListCtrl::OnGetItemAttr(long row) const {
    if (row != m_drop_row)
        return nullptr;
    m_drop_attr.SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
    m_drop_attr.SetTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    return &m_drop_attr;
}

void VListCtrl::SelectFirstRow() {
    if (GetItemCount() > 0)
        SelectRow(0, true);
    m_selection_chosen = false;
}

void VListCtrl::AddFilter(KFilter* filter, wxWindow* owner) {
    if (filter) {
        filter->SetNext(m_filters);
        m_filters = filter;
    }
    if (owner)
        m_filter_owner = owner;
    Rebuild();
}

KFilter* VListCtrl::PopFilter() {
    KFilter* head = m_filters;
    if (head) {
        m_filters = head->GetNext();
        head->SetNext(nullptr);  // the rest of the chain stays the control's
    }
    return head;
}

void VListCtrl::SetSortArrow(int column, int direction) {
    if (!m_sort_enabled || column < 0 || column >= GetColumnCount())
        return;
    wxListItem header;
    header.SetMask(wxLIST_MASK_IMAGE);
    header.SetImage(ArrowImage(direction));
    SetColumn(column, header);
}

void VListCtrl::OnColumnClick(int column) {
    if (!m_sort_enabled || !m_columns || column < 0 || column >= m_columns->GetColumnCount())
        return;
    if (column == m_columns->GetSortColumn()) {
        m_columns->ToggleSortDirection();
    } else {
        SetSortArrow(m_columns->GetSortColumn(), -1);
        m_columns->SetSortColumn(column);  // its key keeps its direction
    }
    SetSortArrow(column, m_columns->IsSortAscending() ? 0 : 1);
    m_columns->RebuildSortKeys();
    Reload();
}

bool VListCtrl::OnRightDownAt(const wxPoint& position) {
    // A menu opens here, by this list or by its view: no tip covers it.
    HideRowTip();
    int flags = 0;
    const long row = HitTest(position, flags);
    const bool emptyArea = row < 0 || (flags & wxLIST_HITTEST_TORIGHT) || flags == wxLIST_HITTEST_NOWHERE;
    m_selection_chosen = true;
    if (!emptyArea) {
        // The row menu acts on the selection: the row pointed at must be in it
        // before the menu opens.
        if (GetItemState(row, wxLIST_STATE_SELECTED) == 0) {
            ClearSelection();
            SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        }
        return false;
    }
    if (!m_menus_enabled)
        return false;
    ClearSelection();
    PopupMenuAt(defaultItemMenu, position);
    return true;
}

void VListCtrl::OnPointerAt(const wxPoint& position) {
    if (!g_list_tips)
        return;
    int flags = 0;
    const long row = HitTest(position, flags);
    if (row == m_last_tip_row)
        return;
    m_last_tip_row = static_cast<int>(row);
    wxString tip;
    if (row >= 0)
        RowRecord(row).GetTipText(tip);
    else
        m_last_tip_row = -1;
    GetRowsWindow()->SetToolTip(tip);
}

void VListCtrl::HideRowTip() {
    m_last_tip_row = -1;
    if (wxWindow* rows = GetRowsWindow(); rows && rows->GetToolTip()) {
        rows->UnsetToolTip();
        VHideShownTooltip();
    }
}

void VListCtrl::PopupMenuAt(wxMenu* menu, const wxPoint& position) {
    HideRowTip();
    if (menu)
        GetRowsWindow()->PopupMenu(menu, position);
}

void VListCtrl::OnColumnEndDrag(wxListEvent& event) {
    const int column = event.GetColumn();
    const int width = GetColumnWidth(column);
    if (m_columns && column >= 0 && column < m_columns->GetColumnCount() && width >= 1)
        m_columns->SetWidth(column, width);
    m_user_sized.insert(column);
    event.Skip();
}

void VListCtrl::OnHeaderClick(wxListEvent& event) { OnColumnClick(event.GetColumn()); }

void VListCtrl::OnHeaderRightClick(wxListEvent& event) {
    HideRowTip();
    if (defaultColumnMenu && GetId() != kChooserListId)
        PopupMenu(defaultColumnMenu);
    else
        event.Skip();
}

void VListCtrl::OnItemRightClick(wxListEvent& event) {
    if (m_menus_enabled && defaultItemMenu)
        PopupMenuAt(defaultItemMenu, event.GetPoint());
    else
        event.Skip();
}

void VListCtrl::OnRowsMotion(wxMouseEvent& event) {
    OnPointerAt(event.GetPosition());
    event.Skip();
}

void VListCtrl::OnRowsRightDown(wxMouseEvent& event) {
    if (!OnRightDownAt(event.GetPosition()))
        event.Skip();
}

// A plain click on a row that is not selected selects that row alone: the
// toolkit's list kept a selection the program made (the first row after a
// fill) beside the row the user clicked.
void VListCtrl::OnRowsLeftDown(wxMouseEvent& event) {
    event.Skip();
    m_selection_chosen = true;
    if (event.ControlDown() || event.ShiftDown() || event.MetaDown())
        return;
    int flags = 0;
    const long row = HitTest(event.GetPosition(), flags);
    if (row >= 0 && !(flags & wxLIST_HITTEST_TORIGHT) && GetItemState(row, wxLIST_STATE_SELECTED) == 0)
        ClearSelection();
}

// A key that moves through the rows, or types a row's first letters, makes
// the row it reaches the brewer's.
void VListCtrl::OnRowsKeyDown(wxKeyEvent& event) {
    event.Skip();
    if (MovesThroughRows(event.GetKeyCode(), event.GetModifiers()))
        m_selection_chosen = true;
}

void VListCtrl::SetDefaultItemMenu(wxMenu* menu) { defaultItemMenu = menu; }
void VListCtrl::SetDefaultColumnMenu(wxMenu* menu) { defaultColumnMenu = menu; }
wxMenu* VListCtrl::GetDefaultItemMenu() { return defaultItemMenu; }
wxMenu* VListCtrl::GetDefaultColumnMenu() { return defaultColumnMenu; }
