/*
 * Moves values between a panel's controls and its working record m_work, and turns edits, clicks
 * and keys into record changes or commands. ReloadControls fills the controls and then connects
 * the handlers; from then on number, choice, check box and date edits reach the record one field
 * at a time, while TransferData(true) reads the whole form back and reports failed validation.
 * Filling a control can raise the same events as typing, so g_exchanging is set meanwhile and the
 * edit handlers leave the record alone while it is. Panels in forwarding mode pass button and menu
 * commands to their parent or top-level window and take their enabled state from update-UI
 * handlers.
 */
#include <cmath>

#include <wx/dateevt.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/spinbutt.h>
#include <wx/srchctrl.h>
#include <wx/textctrl.h>

#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/services/VError.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/gui/forms/VBook.h"
#include "VLib/gui/forms/VControlIds.h"
#include "VLib/gui/forms/VDX.h"
#include "VLib/gui/forms/VDialogTemplate.h"
#include "VLib/gui/forms/VFieldExchange.h"
#include "VLib/gui/forms/VFieldIcon.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/resources/VHelpTopic.h"
#include "VLib/gui/tabbook/VTabBook.h"
#include "VLib/gui/views/VActiveWindow.h"
#include "VLib/gui/views/VFrame.h"
#include "VLib/gui/views/VView.h"

// Shared by all panels, so an exchange in one of them also silences the edit handlers of the
// others until it ends.
bool g_exchanging = false;

namespace {

// A spin button's id is its field's id plus this offset: button 20105 steps field 105.
constexpr int kSpinOffset = 20000;
constexpr int kStepDecimals = 8;

// Sets g_exchanging for a scope and gives back what it was, also when an
// exchange throws.
class ExchangingScope {
public:
    // Scopes nest, as when OnText holds one and UpdateControls opens another. The inner one puts
    // back true, not false, so the outer exchange stays guarded to its end.
    ExchangingScope() : previous_(g_exchanging) { g_exchanging = true; }
    ~ExchangingScope() { g_exchanging = previous_; }
    ExchangingScope(const ExchangingScope&) = delete;
    ExchangingScope& operator=(const ExchangingScope&) = delete;

private:
    bool previous_;
};

// A field's value as the user sees it: doubles in their display unit.
double ShownValue(const KData& record, int fieldId) {
    if (record.GetFieldType(fieldId) == KT_DOUBLE)
        return record.GetDisplayDouble(fieldId);
    return record.GetInt(fieldId);
}

// The step of one spin click, in the unit ShownValue returns. Fields that are not doubles step by
// 1; a double steps by its last shown decimal, so 3 decimals give 0.001. One decimal, and any
// count without a case of its own, gives 0.1.
double StepOf(const KData& record, int fieldId) {
    if (record.GetFieldType(fieldId) != KT_DOUBLE)
        return 1.0;
    switch (record.GetDecimals(fieldId)) {
    case 0:
        return 1.0;
    case 2:
        return 0.01;
    case 3:
        return 0.001;
    case 4:
        return 0.0001;
    default:
        return 0.1;
    }
}

// Text entries that take Enter themselves: multi-line ones and those made
// with wxTE_PROCESS_ENTER (search controls are text entries too).
bool TakesEnter(const wxWindow* control) {
    // A null control, as when FindControl finds nothing, fails this cast too and counts as not
    // taking Enter.
    if (!dynamic_cast<const wxTextEntry*>(control))
        return false;
    if (auto* text = dynamic_cast<const wxTextCtrl*>(control); text && text->IsMultiLine())
        return true;
    return control->HasFlag(wxTE_PROCESS_ENTER);
}

// The window that shows a panel: its parent, or for a page of a book the
// parent of the form that holds the book.
wxWindow* ViewHostOf(const wxWindow* panel) {
    // For a page the chain is panel, book, form, host, hence two parents above the book. The
    // result is null when the chain ends early, so callers must test it.
    wxWindow* parent = panel->GetParent();
    if (dynamic_cast<VBook*>(parent))
        return parent->GetParent() ? parent->GetParent()->GetParent() : nullptr;
    return parent;
}

}  // namespace

// --- whole-form transfers ------------------------------------------------------

void VPanel::Exchange(VDX& exchange) {
    if (IsDialog())
        VTransfer(m_work, exchange, m_form_id);
}

// Loads the controls from the record, or with save reads them back; false means that a validator
// refused a value. A panel with child panels only passes the call on, and one without a valid
// record has nothing to move and reports success.
bool VPanel::TransferData(bool save) {
    if (!m_child_panels.empty()) {
        // A nested book whose page failed validation keeps the form from closing.
        bool transferred = true;
        // The child is called before the earlier result is looked at, so the pages after a failed
        // one are still transferred.
        for (VPanel* child : m_child_panels)
            transferred = child->TransferData(save) && transferred;
        return transferred;
    }
    if (!m_work.IsValid())
        return true;
    VDX exchange(this, save);
    try {
        // The scope lies inside the try block, so the flag is already restored when the catch
        // returns and when UpdateControls runs below.
        ExchangingScope scope;
        Exchange(exchange);
    } catch (int) {
        return false;  // the validator that threw has told the user
    }
    if (!save)
        UpdateControls(0);
    Refresh();
    return true;
}

// TransferData does not update a panel that has child panels, so UpdateControls is called here as
// well. The handlers are connected last, once the controls hold their values.
void VPanel::ReloadControls() {
    TransferData(false);
    UpdateControls(0);
    ConnectFieldEvents();
}

// Brings everything that depends on the record up to date: the chooser's OK, the controls the
// form's template governs, and the field icons. The id names the field just edited; 0 means no
// particular one, as after a whole-form load.
void VPanel::UpdateControls(int changedFieldId) {
    if (!IsDialog())
        return;
    UpdateChooserOk();
    if (VDialogTemplate* form = VMakeDialogTemplate(*m_work.GetSchema(), m_form_id)) {
        // The template may write to controls; without the guard their events would enter the edit
        // handlers, which call UpdateControls again.
        ExchangingScope scope;
        form->UpdateControls(this, m_work, changedFieldId);
    }
    UpdateFieldIcons();
}

void VPanel::UpdateFieldIcons() {
    const int* fields = m_work.IsValid() ? m_work.GetTemplateFields(m_form_id) : nullptr;
    VASSERT(fields != nullptr);
    if (!fields)
        return;
    // The field list ends with a 0 id, so 0 can never be a field of a form.
    for (const int* id = fields; *id; ++id)
        VUpdateFieldIcon(m_work, this, *id);
}

// --- bindings ------------------------------------------------------------------

void VPanel::ConnectFieldEvents() {
    // Forwarding panels get no field handlers: their buttons belong to ForwardCommand.
    if (!IsDialog() || m_forward_commands || !m_work.HasTemplate(m_form_id))
        return;
    const int* fields = m_work.GetTemplateFields(m_form_id);
    VASSERT(fields != nullptr);
    if (!fields)
        return;
    SetFocusToFirstControl(false);
    for (const int* id = fields; *id; ++id) {
        wxWindow* control = FindControl(*id);
        if (!control || control == this)
            continue;
        // Only fields whose text may be rewritten on leaving need the focus handler: numbers the
        // user can enter, and fields with a formatter.
        const bool refreshOnLeave = (m_work.IsNumeric(*id) && !m_work.IsComputed(*id)) || m_work.HasFormatter(*id);
        // A reload without a rebuild finds the bindings of the last one.
        control->Unbind(wxEVT_KILL_FOCUS, &VPanel::OnKillFocus, this);
        if (refreshOnLeave)
            control->Bind(wxEVT_KILL_FOCUS, &VPanel::OnKillFocus, this);
        // Key and focus events do not travel up to the parent as command events do, so they are
        // bound on each control rather than once on the panel.
        control->Unbind(wxEVT_CHAR, &VPanel::OnKeyDown, this);
        control->Bind(wxEVT_CHAR, &VPanel::OnKeyDown, this);
    }
    BindFieldEventsOnce();
}

// The panel's own bindings are made once, so that each handler runs once per event.
void VPanel::BindFieldEventsOnce() {
    if (fieldEventsBound_)
        return;
    fieldEventsBound_ = true;
    Bind(wxEVT_TEXT, &VPanel::OnText, this);
    Bind(wxEVT_CHOICE, &VPanel::OnChoice, this);
    Bind(wxEVT_CHECKBOX, &VPanel::OnCheckBox, this);
    Bind(wxEVT_DATE_CHANGED, &VPanel::OnDateChanged, this);
    Bind(wxEVT_BUTTON, &VPanel::OnButton, this);
    Bind(wxEVT_TEXT_ENTER, &VPanel::OnButton, this);
    Bind(wxEVT_SEARCHCTRL_SEARCH_BTN, &VPanel::OnButton, this);
    Bind(wxEVT_HYPERLINK, &VPanel::OnHyperlink, this);
    Bind(wxEVT_LIST_ITEM_SELECTED, &VPanel::OnListSelect, this);
    Bind(wxEVT_LIST_ITEM_DESELECTED, &VPanel::OnListSelect, this);
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &VPanel::OnListActivate, this);
}

// When the panel loads itself the event is not skipped, which keeps the toolkit's default data
// transfer from running as well.
void VPanel::OnInitDialog(wxInitDialogEvent& event) {
    if (IsDialog())
        ReloadControls();
    else
        event.Skip();
}

// --- single edits --------------------------------------------------------------

void VPanel::OnKillFocus(wxFocusEvent& event) {
    // Focus events must be skipped, or the native control may miss its own focus handling.
    event.Skip();
    auto* control = dynamic_cast<wxWindow*>(event.GetEventObject());
    // OnText has already stored the typed value, so the control is rewritten from the record here,
    // after typing has ended.
    if (IsDialog() && control)
        VRefreshControl(m_work, VDX(this), control->GetId());
}

// Runs on every change of a text control. Title, formatted and numeric fields go to the record at
// once; other text waits for the next whole-form save.
void VPanel::OnText(wxCommandEvent& event) {
    const int id = event.GetId();
    if (!IsDialog() || g_exchanging || !m_work.HasField(id)) {
        event.Skip();
        return;
    }
    const VDX toRecord(this, true);
    if (id == m_work.GetTitleFieldId() && m_work.IsText(id)) {
        // The old title has to be read before the transfer overwrites it; the caption below
        // changes only if the two differ.
        wxString before;
        m_work.GetTitle(before);
        VTransferFromControl(m_work, toRecord, id);
        if (dynamic_cast<wxSearchCtrl*>(FindControl(id)))
            UpdateControls(id);
        wxString after;
        m_work.GetTitle(after);
        if (after != before)
            if (auto* view = dynamic_cast<VView*>(ViewHostOf(this)))
                view->SetCaption(after, true);
    }
    if (m_work.HasFormatter(id)) {
        VTransferFromControl(m_work, toRecord, id);
        // Wider than the guard within UpdateControls: this one also covers the chooser's OK and
        // the field icons.
        ExchangingScope scope;
        UpdateControls(id);
        return;
    }
    if (!m_work.IsNumeric(id)) {
        event.Skip();  // plain text is read back by the next whole-form save
        return;
    }
    const double before = ShownValue(m_work, id);
    VTransferFromControl(m_work, toRecord, id);
    // Compares values, not text: going from 2.5 to 2.50 changes nothing, so the dependent controls
    // are left alone.
    if (VIsZero(ShownValue(m_work, id) - before))
        return;
    const int flags = m_work.GetFieldFlags(id);
    if (flags & (KF_ALIAS | KF_HAS_ALIAS)) {
        ExchangingScope scope;
        // Aliases are refreshed from their source field. If 102 is an alias of 101, typing in 102
        // passes 101 and 102; typing in 101 passes 101 twice.
        const int source = (flags & KF_ALIAS) ? m_work.GetAliasSource(id) : id;
        VRefreshAliasControls(m_work, VDX(this), source, id);
    }
    VUpdateFieldIcon(m_work, this, id);
    UpdateControls(id);
}

void VPanel::OnChoice(wxCommandEvent& event) {
    event.Skip();
    const int id = event.GetId();
    if (!IsDialog() || g_exchanging || !(m_work.GetFieldFlags(id) & KF_CHOICE))
        return;
    VTransferFromControl(m_work, VDX(this, true), id);
    UpdateControls(id);
}

void VPanel::OnCheckBox(wxCommandEvent& event) {
    event.Skip();
    const int id = event.GetId();
    if (!IsDialog() || g_exchanging || !m_work.HasField(id))
        return;
    VTransferFromControl(m_work, VDX(this, true), id);
    UpdateControls(0);
}

void VPanel::OnDateChanged(wxDateEvent& event) {
    if (!IsDialog() || g_exchanging) {
        event.Skip();
        return;
    }
    VTransferFromControl(m_work, VDX(this, true), event.GetId());
    UpdateControls(0);
}

// Serves both selecting and deselecting. Nothing is written to the record; only the controls that
// depend on the selection are updated.
void VPanel::OnListSelect(wxListEvent& event) {
    event.Skip();
    if (IsDialog() && !g_exchanging && m_work.HasField(event.GetId()))
        UpdateControls(event.GetId());
}

void VPanel::OnControlChanged(wxCommandEvent& event) {
    event.Skip();
    if (IsDialog() && !g_exchanging)
        UpdateControls(event.GetId());
}

// Runs the template's function for a control; false means there is none or that it declined, and
// callers then skip the event so that others may handle it.
bool VPanel::RunCommandFunction(int id) {
    VDialogTemplate* form = VGetDialogTemplate(m_work, m_form_id);
    if (!form || !form->HasCommandFunction(id) || !form->CallCommandFunction(id, this, m_work))
        return false;
    // Looked up after the call, so a control the function has replaced is not reached through an
    // old pointer.
    if (wxWindow* control = FindControl(id))
        control->SetFocus();
    return true;
}

void VPanel::OnButton(wxCommandEvent& event) {
    const int id = event.GetId();
    // OK and Cancel are left to the handlers that close the form. Enter in a text field and the
    // search button arrive here too, under the id of their control.
    if (!IsDialog() || !FindControl(id) || id == wxID_OK || id == wxID_CANCEL) {
        event.Skip();
        return;
    }
    if (m_button_bar && id == wxID_HELP) {
        VShowHelpTopic(m_form_id);
        event.Skip();
        return;
    }
    VDialogTemplate* form = VGetDialogTemplate(m_work, m_form_id);
    if (!form || !form->HasCommandFunction(id)) {
        event.Skip();  // the view or the frame may handle the command
        return;
    }
    // The function sees the values as typed; one that fails validation stops it.
    if (!TransferData(true))
        return;
    if (RunCommandFunction(id))
        Refresh();
    else
        event.Skip();
}

void VPanel::OnHyperlink(wxHyperlinkEvent& event) {
    const int id = event.GetId();
    const bool reserved = id == wxID_HELP || id == wxID_OK || id == wxID_CANCEL;
    // The command runs as the last operand, only once the other tests have passed. Skipping
    // matters here: a hyperlink event nobody handles makes the toolkit open the link's address.
    if (!IsDialog() || reserved || !FindControl(id) || !RunCommandFunction(id))
        event.Skip();
}

// A page is rebuilt only when it comes to the front, so hidden pages can put the work off until
// then.
void VPanel::OnNotebookPageChanged(wxBookCtrlEvent& event) {
    event.Skip();
    if (auto* book = dynamic_cast<VTabBook*>(event.GetEventObject()))
        if (auto* page = dynamic_cast<VPanel*>(book->GetCurrentPage()))
            page->RebuildIfNeeded();
}

void VPanel::OnListActivate(wxListEvent& event) {
    if (!IsDialog() || !RunCommandFunction(event.GetId()))
        event.Skip();
}

// --- spinning ------------------------------------------------------------------

void VPanel::OnSpinButton(wxSpinEvent& event) {
    const int fieldId = event.GetId() - kSpinOffset;
    if (IsDialog() && !g_exchanging && m_work.HasField(fieldId))
        StepField(fieldId, event.GetEventType() == wxEVT_SPIN_UP);
}

// Steps from what is in the control now, typed text included, by first reading it into the record.
// With 2 decimals, 1.25 goes up to 1.26.
void VPanel::StepField(int fieldId, bool up) {
    if (!m_work.IsNumeric(fieldId))
        return;
    VTransferFromControl(m_work, VDX(this, true), fieldId);
    const double step = StepOf(m_work, fieldId);
    const double value = ShownValue(m_work, fieldId) + (up ? step : -step);
    // Whole-number fields read digits only.
    wxString text;
    if (m_work.GetFieldType(fieldId) == KT_DOUBLE)
        VFormatNumber(text, kStepDecimals, 0, value);
    else
        VFormatInteger(text, static_cast<int>(std::lround(value)));
    // The new value enters the record as text, through the field's own parser, and the control is
    // then filled from the record, so both agree.
    m_work.ParseField(fieldId, text, 0);
    VTransferToControl(m_work, VDX(this), fieldId);
    VUpdateFieldIcon(m_work, this, fieldId);
    UpdateControls(0);
}

// --- keys ----------------------------------------------------------------------

void VPanel::OnKeyDown(wxKeyEvent& event) {
    if (!IsDialog()) {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode()) {
    case WXK_ESCAPE: {
        // Escape acts as a Cancel button, but is sent straight to the parent, past the panel's own
        // handlers.
        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        cancel.SetEventObject(this);
        if (wxWindow* parent = GetParent())
            parent->GetEventHandler()->ProcessEvent(cancel);
        return;
    }
    case WXK_RETURN: {
        auto* focused = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
        // Id 0 names no field, so the focused control is asked instead; a multi-line one gets its
        // line break written by hand.
        if (event.GetId() == 0 && focused && focused->IsMultiLine()) {
            focused->WriteText("\n");
            return;
        }
        if (TakesEnter(FindControl(event.GetId()))) {
            event.Skip();
            return;
        }
        // Elsewhere Enter acts as the OK button, starting at the panel itself; OnButton skips that
        // id, so the event goes on to whoever closes the form.
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(this);
        GetEventHandler()->ProcessEvent(ok);
        return;
    }
    default:
        event.Skip();
    }
}

// --- commands of forwarding panels ---------------------------------------------

void VPanel::ClearSearch() {
    // SetValue, unlike ChangeValue, raises a text event, so listeners learn that the search is now
    // empty.
    if (auto* search = dynamic_cast<wxSearchCtrl*>(FindControl(VID_SEARCH)))
        search->SetValue(wxString());
}

void VPanel::SetCommandForwarding(bool on) {
    // Without this test a repeated call would bind the handler twice and forward each command
    // twice.
    if (on == m_forward_commands)
        return;
    m_forward_commands = on;
    if (on) {
        Bind(wxEVT_BUTTON, &VPanel::ForwardCommand, this);
        Bind(wxEVT_MENU, &VPanel::ForwardCommand, this);
        // Sets the buttons' enabled state at once instead of at the next idle update.
        UpdateWindowUI(wxUPDATE_UI_RECURSE);
    } else {
        Unbind(wxEVT_BUTTON, &VPanel::ForwardCommand, this);
        Unbind(wxEVT_MENU, &VPanel::ForwardCommand, this);
    }
}

void VPanel::ForwardCommand(wxCommandEvent& event) {
    const int id = event.GetId();
    if (id == VID_CLEAR_SEARCH) {
        ClearSearch();
        event.Skip();
        return;
    }
    // Buttons are sent on as menu commands, so one handler in the view or frame serves both the
    // menu item and the button.
    wxCommandEvent command(wxEVT_MENU, id);
    wxWindow* source = FindControl(id);
    command.SetEventObject(source ? source : this);
    command.SetInt(event.GetInt());
    command.SetExtraLong(event.GetExtraLong());
    command.SetString(event.GetString());
    wxWindow* parent = GetParent();
    if (parent && parent->GetEventHandler()->ProcessEvent(command))
        return;
    // Tried only when nothing from the parent upwards took the command; the comparison avoids
    // offering it twice to the same window.
    if (wxWindow* top = VGetTopLevelParent(this); top && top != parent)
        top->GetEventHandler()->ProcessEvent(command);
}

// Lets the update-UI handlers that govern menu items also enable and disable a forwarding panel's
// controls.
void VPanel::UpdateWindowUI(long flags) {
    wxScrolled<wxPanel>::UpdateWindowUI(flags);
    if (!m_forward_commands)
        return;
    wxWindow* top = VGetTopLevelParent(this);
    if (!top || top->IsBeingDeleted())
        return;
    // A VFrame decides for itself whether command state is shown; any other frame must be the
    // active window. Dialogs pass both tests and are updated.
    if (auto* frame = dynamic_cast<VFrame*>(top)) {
        if (!frame->ShowsCommandState())
            return;
    } else if (dynamic_cast<wxFrame*>(top) && !VIsActiveWindow(top)) {
        return;
    }
    for (wxWindow* child : GetChildren()) {
        wxUpdateUIEvent update(child->GetId());
        update.SetEventObject(this);
        // A control is left as it is unless some handler has stated whether its command is
        // enabled.
        if (!GetEventHandler()->ProcessEvent(update) || !update.GetSetEnabled())
            continue;
        wxWindow* target = FindControl(child->GetId());
        // Only a real change is applied, which spares needless repainting on each update pass.
        if (target && target->IsEnabled() != update.GetEnabled()) {
            target->Enable(update.GetEnabled());
            target->Refresh();
        }
    }
}
