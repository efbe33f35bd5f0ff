#pragma once

#include <wx/listctrl.h>

class KData;
class KDb;

// MINIMAL STAND-IN for the record list control of a list, holding only what
// the value exchange and the command selection use; the views replace it.
// A virtual report list with one row per item of the list it shows, captioned
// with the item's title.
class VListCtrl : public wxListCtrl {
public:
    VListCtrl(wxWindow* parent, wxWindowID id, KDb* db, int listId, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize,
              long style = wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_VRULES);

    int GetListId() const { return listId_; }
    // Takes the row count from the list and repaints the rows.
    void UpdateItemCount();
    void SelectRow(int row, bool clearOthers);
    // Appends the record ids of the selected rows to the list record; answers
    // whether any row was selected.
    bool GetSelection(KData& list) const;

protected:
    wxString OnGetItemText(long row, long column) const override;

private:
    int RecordAt(long row) const;

    KDb* db_;
    int listId_;
};
