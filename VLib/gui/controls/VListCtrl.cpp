#include "VLib/gui/controls/VListCtrl.h"

#include "VLib/core/data/KData.h"

VListCtrl::VListCtrl(wxWindow* parent, wxWindowID id, KDb* db, int listId, const wxPoint& pos, const wxSize& size,
                     long style)
    : wxListCtrl(parent, id, pos, size, style | wxLC_REPORT | wxLC_VIRTUAL, wxDefaultValidator, "listCtrl"),
      db_(db),
      listId_(listId) {
    AppendColumn(wxString(), wxLIST_FORMAT_LEFT, 200);
    UpdateItemCount();
}

void VListCtrl::UpdateItemCount() {
    SetItemCount(KData(db_, listId_).GetItemCount());
    Refresh();
}

void VListCtrl::SelectRow(int row, bool clearOthers) {
    if (clearOthers)
        for (long selected = -1; (selected = GetNextItem(selected, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1;)
            SetItemState(selected, 0, wxLIST_STATE_SELECTED);
    if (row >= 0 && row < GetItemCount())
        SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

bool VListCtrl::GetSelection(KData& list) const {
    bool any = false;
    for (long row = -1; (row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1;) {
        list.AddItem(RecordAt(row));
        any = true;
    }
    return any;
}

wxString VListCtrl::OnGetItemText(long row, long) const {
    wxString title;
    KData(db_, RecordAt(row)).GetTitle(title);
    return title;
}

int VListCtrl::RecordAt(long row) const { return KData(db_, listId_).GetItem(static_cast<int>(row)); }
