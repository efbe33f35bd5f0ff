#include "VLib/gui/forms/VFieldControlBuilder.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/controls/VStaticBitmap.h"
#include "VLib/gui/controls/VStopWatch.h"
#include "VLib/gui/forms/VFieldControls.h"
#include "VLib/gui/forms/VFieldIcon.h"
#include "VLib/gui/resources/VResourceImages.h"

namespace {

constexpr int kSpacerBefore = 10;
constexpr int kBorder = 2;
constexpr int kDatePickerWidth = 112;
constexpr int kChoiceWidth = 168;
constexpr int kStopWatchWidth = 180;

// The height of a default single-line text control, measured once.
int TextHeight(wxWindow* window) {
    static int height = 0;
    if (height == 0) {
        auto* probe = new wxTextCtrl(window, wxID_ANY);
        height = probe->GetSize().y;
        probe->Destroy();
    }
    return height;
}

wxSizer* ListControl(KData& record, wxWindow* window, int fieldId) {
    KData list(record.GetDb(), record.GetInt(fieldId));
    if (!list.IsList())
        return nullptr;
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(new VListCtrl(window, fieldId, record.GetDb(), list.GetId(), wxDefaultPosition,
                           VGetControlSize(record, fieldId)),
             1, wxEXPAND | wxALL, kBorder);
    return box;
}

struct ValueControl {
    wxWindow* window;
    int sizerFlags;
    int border;
};

ValueControl MakeValueControl(KData& record, wxWindow* parent, const KField& field) {
    const int id = field.id;
    wxSize size = VGetControlSize(record, id);
    const int aligned = wxALIGN_CENTER_VERTICAL | wxALL;
    const bool readOnly = field.Has(KF_READONLY);
    const bool rightAligned = record.IsNumeric(id) || field.Has(KF_FORMATTER);
    if (field.type == KT_DATE && !readOnly) {
        if (size.x < 0)
            size.x = kDatePickerWidth;
        wxDateTime date;
        record.GetDate(id, date);
        return {new wxDatePickerCtrl(parent, id, date, wxDefaultPosition, size, wxDP_DROPDOWN | wxDP_SHOWCENTURY,
                                     wxDefaultValidator, "datectrl"),
                aligned, kBorder};
    }
    if (field.Has(KF_CHOICE) && !readOnly) {
        if (size.x <= 0)
            size.x = kChoiceWidth;
        return {new wxChoice(parent, id, wxDefaultPosition, size, field.choiceTexts, 0, wxDefaultValidator, "choice"),
                aligned, kBorder};
    }
    if (readOnly && size.y <= 0) {
        size.y = TextHeight(parent);
        const long style = wxBORDER_SUNKEN | wxST_NO_AUTORESIZE | (rightAligned ? wxALIGN_RIGHT : 0);
        return {new wxStaticText(parent, id, wxString(), wxDefaultPosition, size, style, "KStaticText"), aligned,
                kBorder};
    }
    if (field.Has(KF_STOPWATCH)) {
        const long style = wxBORDER_SUNKEN | wxALIGN_CENTER_HORIZONTAL | wxST_NO_AUTORESIZE;
        return {new VStopWatch(parent, id, wxDefaultPosition, wxSize(kStopWatchWidth, -1), style), 0, 0};
    }
    if (field.Has(KF_HTML))
        return {new wxHtmlWindow(parent, id, wxDefaultPosition, size, wxHW_SCROLLBAR_AUTO, "htmlWindow"), 0, 0};
    if (field.Has(KF_SEARCH)) {
        auto* search = new wxSearchCtrl(parent, id, wxString(), wxDefaultPosition, size, wxTE_PROCESS_ENTER,
                                        wxDefaultValidator, "searchCtrl");
        search->ShowSearchButton(true);
        search->ShowCancelButton(true);
        return {search, aligned, kBorder};
    }
    long style = rightAligned ? wxTE_RIGHT : 0;
    if (readOnly)
        style |= wxTE_READONLY | wxBORDER_SUNKEN;
    if (size.y > 0)
        style |= wxTE_MULTILINE;
    else if (field.Has(KF_PASSWORD))
        style |= wxTE_PASSWORD;
    auto* text = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, size, style, wxDefaultValidator, "text");
    if (field.type == KT_TEXT && !field.IsSystemOrDerived())
        text->SetMaxLength(static_cast<unsigned long>(field.size / 4 - 1));  // 4 bytes a character, one for the end
    return {text, aligned, kBorder};
}

// The icon control is made for every field with a status callback, so that a
// later status can always be shown.
void AddStatusIcon(const KData& record, wxWindow* window, int fieldId, wxSizer* row) {
    if (!VHasFieldIcon(record, fieldId))
        return;
    row->Add(new VStaticBitmap(window, KData::GetStatusIconId(fieldId), 0, VResourceImages::kSmall), 0,
             wxALIGN_CENTER_VERTICAL, 0);
    VUpdateFieldIcon(record, window, fieldId);
}

}  // namespace

wxSizer* VCreateFieldControl(KData& record, wxWindow* window, int fieldId, wxSizer* sizer) {
    const KField* field = record.IsValid() ? record.GetSchema()->FindFieldOrNull(fieldId) : nullptr;
    if (!field)
        return nullptr;
    if (field->type == KT_LINK)
        return field->IsList() ? ListControl(record, window, fieldId) : nullptr;
    if (field->type == KT_BLOB || field->type == KT_NONE)
        return nullptr;

    wxSizer* row = sizer ? sizer : new wxBoxSizer(wxHORIZONTAL);
    if (field->Has(KF_SPACER))
        row->AddSpacer(kSpacerBefore);
    const wxSize size = VGetControlSize(record, fieldId);
    const int centred = size.y <= 0 ? wxALIGN_CENTER_VERTICAL : 0;
    wxString label;
    record.GetFieldLabel(fieldId, label);

    if (field->Has(KF_BOOL)) {
        if (sizer)
            sizer->Add(2, 2);
        row->Add(new wxCheckBox(window, fieldId, label, wxDefaultPosition, size, 0, wxDefaultValidator, "check"), 0,
                 wxALL | centred, kBorder);
        return row;
    }
    if (!label.empty())
        row->Add(new wxStaticText(window, KData::GetLabelId(fieldId), label, wxDefaultPosition, wxDefaultSize, 0,
                                  "KStaticText"),
                 0, wxALL | centred | (sizer ? wxALIGN_RIGHT : 0), kBorder);
    else if (sizer)
        sizer->Add(0, 0);  // keeps the grid's label column

    wxString units;
    record.GetUnitsLabel(fieldId, units);
    const bool ownRow = sizer && (!units.empty() || VHasFieldIcon(record, fieldId));
    wxSizer* valueRow = ownRow ? new wxBoxSizer(wxHORIZONTAL) : row;

    const ValueControl value = MakeValueControl(record, window, *field);
    valueRow->Add(value.window, 0, value.sizerFlags, value.border);
    if (!units.empty()) {
        // The control of the field the units come from stands where the units label would.
        wxSizer* unitsControl = field->unitsFromFieldId > 0 && !field->Has(KF_UNITS_FROM_FIELD)
                                    ? VCreateFieldControl(record, window, field->unitsFromFieldId, nullptr)
                                    : nullptr;
        if (unitsControl)
            valueRow->Add(unitsControl, 0, centred, 0);
        else
            valueRow->Add(new wxStaticText(window, KData::GetUnitsLabelId(fieldId), units, wxDefaultPosition,
                                           wxDefaultSize, 0, "KStaticText"),
                          0, wxALL | centred, kBorder);
    }
    AddStatusIcon(record, window, fieldId, valueRow);
    if (ownRow)
        sizer->Add(valueRow, 0, centred, 0);
    return row;
}
