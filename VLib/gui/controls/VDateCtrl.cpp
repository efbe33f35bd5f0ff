/*
 * Keeps one stored date behind a text field and its drop-down calendar. SetDate writes the text
 * and notes the format number used, and ReadText parses with that same number. Typing recolours
 * the text and leaves the stored date alone; losing the focus or closing the calendar runs
 * TakeTypedDate, which stores the date read and sends the event if the day differs.
 */
#include "VLib/gui/controls/VDateCtrl.h"

#include <algorithm>

#include <wx/calctrl.h>
#include <wx/dateevt.h>
#include <wx/textctrl.h>

#include "VLib/core/data/KDb.h"
#include "VLib/core/text/VDateText.h"

namespace {

// A text that names no date shows in this colour until it does.
const wxColour kNoDateColour(192, 0, 0);

// The calendar that drops down: a click on a day shows it in the field, a
// double click or Return closes it, and closing takes the day shown.
class CalendarPopup : public wxCalendarCtrl, public wxComboPopup {
public:
    bool Create(wxWindow* parent) override {
        if (!wxCalendarCtrl::Create(parent, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                    wxCAL_SHOW_SURROUNDING_WEEKS | wxBORDER_SIMPLE))
            return false;
        Bind(wxEVT_CALENDAR_SEL_CHANGED, [this](wxCalendarEvent& event) { Owner()->ShowPickedDate(event.GetDate()); });
        Bind(wxEVT_CALENDAR_DOUBLECLICKED, [this](wxCalendarEvent&) { Dismiss(); });
        Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
            if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER)
                Dismiss();
            else
                event.Skip();
        });
        return true;
    }
    wxWindow* GetControl() override { return this; }
    // The string passed in is ignored: the calendar opens on the date typed, failing that on the
    // stored one, and on today when there is neither.
    void SetStringValue(const wxString&) override {
        const wxDateTime date = Owner()->GetDate();
        SetDate(date.IsValid() ? date : wxDateTime::Today());
    }
    // The field already shows the day picked.
    wxString GetStringValue() const override { return m_combo->GetValue(); }
    void OnDismiss() override { Owner()->TakeTypedDate(); }
    wxSize GetAdjustedSize(int minWidth, int, int) override {
        const wxSize best = GetBestSize();
        return wxSize(std::max(best.x, minWidth), best.y);
    }

private:
    // The cast holds because the popup is created in VDateCtrl's constructor and handed to that
    // same control.
    VDateCtrl* Owner() const { return static_cast<VDateCtrl*>(m_combo); }
};

}  // namespace

VDateCtrl::VDateCtrl(wxWindow* parent, wxWindowID id, const KDb* db, const wxDateTime& date, const wxPoint& pos,
                     const wxSize& size, const wxString& name)
    : db_(db) {
    Create(parent, id, wxString(), pos, size, 0, wxDefaultValidator, name);
    SetPopupControl(new CalendarPopup);
    SetDate(date);
    GetTextCtrl()->Bind(wxEVT_TEXT, &VDateCtrl::OnText, this);
    GetTextCtrl()->Bind(wxEVT_KILL_FOCUS, &VDateCtrl::OnTextKillFocus, this);
}

VDateCtrl::~VDateCtrl() {
    // The entry outlives this part of the control: it must not call back into it.
    GetTextCtrl()->Unbind(wxEVT_TEXT, &VDateCtrl::OnText, this);
    GetTextCtrl()->Unbind(wxEVT_KILL_FOCUS, &VDateCtrl::OnTextKillFocus, this);
}

void VDateCtrl::OnText(wxCommandEvent& event) {
    event.Skip();
    // An empty field is not marked as wrong; wxNullColour gives the entry its default colour back.
    GetTextCtrl()->SetForegroundColour(HoldsDate() || GetValue().empty() ? wxNullColour : kNoDateColour);
}

void VDateCtrl::OnTextKillFocus(wxFocusEvent& event) {
    event.Skip();
    // A window being destroyed can still lose the focus, and must not send a date event then.
    if (!IsBeingDeleted())
        TakeTypedDate();
}

wxString VDateCtrl::Format(const wxDateTime& date) const { return VFormatDateText(date, shownFormat_); }

void VDateCtrl::SetDate(const wxDateTime& date) {
    // Set before the text is made, because Format reads it.
    shownFormat_ = db_ ? db_->dateFormat : 0;
    date_ = date;
    // ChangeValue sends no wxEVT_TEXT, so OnText does not run and the colour is reset here by
    // hand.
    ChangeValue(date.IsValid() ? Format(date) : wxString());
    GetTextCtrl()->SetForegroundColour(wxNullColour);
}

bool VDateCtrl::ReadText(wxDateTime& date) const { return VParseDateText(GetValue(), shownFormat_, false, date); }

bool VDateCtrl::HoldsDate() const {
    wxDateTime date;
    return ReadText(date);
}

wxDateTime VDateCtrl::GetDate() const {
    wxDateTime date;
    return ReadText(date) ? date : date_;
}

void VDateCtrl::TakeTypedDate() {
    wxDateTime date;
    if (!ReadText(date)) {
        // With no stored date an empty field stays as it is; with one, clearing the text brings
        // that date back.
        if (!GetValue().empty() || date_.IsValid())
            SetDate(date_);
        return;
    }
    // Compared before SetDate overwrites date_. The text is rewritten even for the same day, and
    // the event goes out last, so its handlers already read the new date.
    const bool changed = !date_.IsValid() || !date.IsSameDate(date_);
    SetDate(date);
    if (!changed)
        return;
    wxDateEvent event(this, date, wxEVT_DATE_CHANGED);
    ProcessWindowEvent(event);
}

void VDateCtrl::ShowPickedDate(const wxDateTime& date) {
    if (date.IsValid())
        ChangeValue(Format(date));
}
