#pragma once

#include <wx/combo.h>
#include <wx/datetime.h>

class KDb;

// A date field that shows and reads its date in the database's date format
// (KDb::dateFormat), as the lists do, never in the C library's, with a
// calendar that drops down from its button. Its text is read in the format
// it was shown in, so a change of the format between showing and reading
// misreads nothing. A date taken from the text (when the field loses the
// focus) or from the calendar sends wxEVT_DATE_CHANGED when it differs.
class VDateCtrl : public wxComboCtrl {
public:
    VDateCtrl(wxWindow* parent, wxWindowID id, const KDb* db, const wxDateTime& date,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              const wxString& name = "datectrl");
    ~VDateCtrl() override;
    VDateCtrl(const VDateCtrl&) = delete;
    VDateCtrl& operator=(const VDateCtrl&) = delete;

    // Shows the date in the database's format as it is now; an invalid date
    // shows an empty field.
    void SetDate(const wxDateTime& date);
    // The date the text names, read in the format it was shown in; while the
    // text names none, the date shown last.
    wxDateTime GetDate() const;
    // Whether the text names a date.
    bool HoldsDate() const;

    // Takes the date the text names, shown again in its format; a text that
    // names none gives way to the date shown last.
    void TakeTypedDate();
    // Shows the date picked in the calendar, taken when the calendar closes.
    void ShowPickedDate(const wxDateTime& date);

private:
    void OnText(wxCommandEvent& event);
    void OnTextKillFocus(wxFocusEvent& event);
    bool ReadText(wxDateTime& date) const;
    wxString Format(const wxDateTime& date) const;

    const KDb* db_;
    int shownFormat_ = 0;
    wxDateTime date_;
};
