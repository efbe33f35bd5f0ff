/*
 * Moves values between the fields of a record and the controls that carry their ids. VTransfer
 * goes through a template's fields in the direction its VDX tells, and the two single-field
 * transfers choose the conversion by the kind of control and field. VRefreshControl chains both,
 * so that a typed value comes back formatted, and VRefreshAliasControls shows one value again in
 * the controls that present it. A transfer answers false for a missing control, an undeclared
 * field or a text that cannot be formatted or parsed.
 */
#include "VLib/gui/forms/VFieldExchange.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/html/htmlwin.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KReadOnlyField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/gui/controls/VDateCtrl.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/controls/VStopWatch.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VDX.h"
#include "VLib/gui/forms/VFieldControls.h"
#include "VLib/gui/forms/VFieldIcon.h"

namespace {

const KField* DeclaredField(const KData& record, int fieldId) {
    return record.IsValid() ? record.GetSchema()->FindFieldOrNull(fieldId) : nullptr;
}

void SelectChoice(wxChoice* choice, int index) {
    // The stored number is the entry's position: with 4 entries, 0 to 3 select one, while 4 or -1
    // clears the selection.
    const bool inRange = index >= 0 && index < static_cast<int>(choice->GetCount());
    choice->SetSelection(inRange ? index : wxNOT_FOUND);
}

// The picked day at the record's time of day, so that a day the user left
// alone reads back unchanged and a date-time field keeps its time.
wxDateTime PickedDate(const KData& record, int fieldId, const VDateCtrl* picker) {
    const wxDateTime picked = picker->GetDate();
    wxDateTime stored;
    record.GetDate(fieldId, stored);
    // Without a valid stored date there is no time of day to keep. Otherwise a record at 21 June
    // 14:30:05 with 22 June picked gives 22 June 14:30:05.
    if (!picked.IsValid() || !stored.IsValid())
        return picked;
    return wxDateTime(picked.GetDay(), picked.GetMonth(), picked.GetYear(), stored.GetHour(), stored.GetMinute(),
                      stored.GetSecond());
}

}  // namespace

bool VTransferToControl(const KData& record, const VDX& dx, int fieldId) {
    wxWindow* control = VFindControl(dx.GetWindow(), fieldId);
    const KField* field = DeclaredField(record, fieldId);
    if (!control || !field)
        return false;
    // A list field shown in another kind of control falls through to the text handling below.
    if (field->IsList()) {
        if (auto* list = dynamic_cast<VListCtrl*>(control)) {
            // Its rows are a filtered copy of the list: refilled, not only recounted.
            list->Reload();
            return true;
        }
    }
    wxString text;
    if (!record.FormatField(fieldId, text, 0))
        return false;

    if (field->Has(KF_CHOICE)) {
        // A read-only choice field is built as a text control, so it gets the formatted text
        // instead of a selection.
        if (auto* choice = dynamic_cast<wxChoice*>(control))
            SelectChoice(choice, record.GetInt(fieldId));
        else
            VSetControlText(control, text);
    } else if (auto* picker = dynamic_cast<VDateCtrl*>(control); picker && field->type == KT_DATE) {
        wxDateTime date;
        record.GetDate(fieldId, date);
        // With no valid date in the record the picker keeps the day it shows.
        if (date.IsValid())
            picker->SetDate(date);
    } else if (auto* check = dynamic_cast<wxCheckBox*>(control); check && field->Has(KF_BOOL)) {
        check->SetValue(record.GetInt(fieldId) != 0);
    } else if (dynamic_cast<VStopWatch*>(control)) {
        // it shows its own running time
    } else if (auto* html = dynamic_cast<wxHtmlWindow*>(control)) {
        html->SetPage(text);
    } else {
        VSetControlText(control, text);
        // The text now comes from the record, so a mark left by an earlier unreadable entry no
        // longer applies.
        VMarkUnreadable(control, false);
        VUpdateFieldIcon(record, dx.GetWindow(), fieldId);
        wxString units;
        record.GetUnitsLabel(fieldId, units);
        if (!units.empty())  // a units label without a text keeps what it shows
            VUpdateUnitsLabel(record, dx.GetWindow(), fieldId);
    }
    return true;
}

bool VTransferFromControl(KData& record, const VDX& dx, int fieldId) {
    wxWindow* control = VFindControl(dx.GetWindow(), fieldId);
    const KField* field = DeclaredField(record, fieldId);
    if (!control || !field)
        return false;
    // Nothing is stored, yet the answer is true: a display-only control is no failed read, and
    // VRefreshControl goes on to show the record's value again.
    if (KIsReadOnlyField(record, fieldId) || dynamic_cast<wxHtmlWindow*>(control))
        return true;

    if (auto* choice = dynamic_cast<wxChoice*>(control); choice && field->Has(KF_CHOICE)) {
        if (choice->GetSelection() != wxNOT_FOUND)  // nothing chosen keeps the value
            record.SetInt(fieldId, choice->GetSelection());
        return true;
    }
    if (auto* check = dynamic_cast<wxCheckBox*>(control); check && field->Has(KF_BOOL)) {
        record.SetInt(fieldId, check->GetValue() ? 1 : 0);
        return true;
    }
    if (auto* stopWatch = dynamic_cast<VStopWatch*>(control)) {
        // Stored before the total is read, because the total field may be computed from this one
        // and would otherwise lag behind.
        record.SetInt(fieldId, static_cast<int>(stopWatch->GetElapsedSeconds()));
        if (stopWatch->m_total_field != 0)
            stopWatch->m_total = record.GetInt(stopWatch->m_total_field);
        return true;
    }
    if (auto* picker = dynamic_cast<VDateCtrl*>(control)) {
        record.SetDate(fieldId, PickedDate(record, fieldId, picker));
        return true;
    }
    const wxString text = VGetControlText(control);
    if (field->type == KT_LINK)
        return true;
    // A control still showing the text its value formats to was left alone:
    // parsing that rounded text back would lose the digits it does not show.
    wxString shown;
    // A value of 2.3456 shown as "2.35" stays 2.3456 while the text is untouched; parsing it would
    // store 2.35.
    if (record.FormatField(fieldId, shown, 0) && shown == text) {
        VMarkUnreadable(control, false);
        return true;
    }
    const bool read = record.ParseField(fieldId, text, 0);
    // Other fields get no mark, so a failed parse there is told by the answer alone.
    if (record.IsNumeric(fieldId))
        VMarkUnreadable(control, !read);
    return read;
}

bool VRefreshControl(KData& record, const VDX& dx, int fieldId) {
    if (!record.IsNumeric(fieldId) && !record.HasFormatter(fieldId))
        return false;
    // A text that cannot be read stays as typed, so that it can be corrected. The answer is still
    // true, as the field is of a kind handled here.
    if (!VTransferFromControl(record, dx, fieldId))
        return true;
    return VTransferToControl(record, dx, fieldId);
}

bool VRefreshAliasControls(const KData& record, const VDX& dx, int fieldId, int leaveOutId) {
    const KField* source = DeclaredField(record, fieldId);
    if (!source || !source->Has(KF_HAS_ALIAS))
        return false;
    const KSchema& schema = *record.GetSchema();
    // The source's flag tells only that aliases exist, not which, so the whole schema is searched.
    // With source 10, aliases 11 and 12 and 11 left out, 12 is shown again and then 10.
    for (int position = K_FIRST_FIELD_POS; position < schema.FieldCount(); ++position) {
        const KField& field = schema.FieldAt(position);
        if (field.Has(KF_ALIAS) && field.aliasSourceId == fieldId && field.id != leaveOutId)
            VTransferToControl(record, dx, field.id);
    }
    if (leaveOutId != fieldId)
        VTransferToControl(record, dx, fieldId);
    return true;
}

void VTransfer(KData& record, const VDX& dx, int templateId) {
    const int* fields = record.GetTemplateFields(templateId);
    if (!fields)
        return;
    // The answers are not looked at, so a field without a control or with an unreadable text does
    // not stop the fields after it.
    for (; *fields != 0; ++fields) {
        if (dx.IsToRecord())
            VTransferFromControl(record, dx, *fields);
        else
            VTransferToControl(record, dx, *fields);
    }
}
