#include "VLib/gui/forms/VFieldControlBuilder.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/srchctrl.h>
#include <wx/textctrl.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KField.h"
#include "VLib/core/data/KReadOnlyField.h"
#include "VLib/core/data/KSchema.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/services/VTooltips.h"
#include "VLib/gui/controls/VButton.h"
#include "VLib/gui/controls/VDateCtrl.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/controls/VStaticBitmap.h"
#include "VLib/gui/controls/VStaticText.h"
#include "VLib/gui/controls/VStopWatch.h"
#include "VLib/gui/forms/VFieldControls.h"
#include "VLib/gui/forms/VFieldIcon.h"
#include "VLib/gui/forms/VSizerFlags.h"
#include "VLib/gui/resources/VResourceImages.h"
#include "VLib/gui/theme/VTheme.h"

int g_text_height = 0;

namespace {

constexpr int kSpacerBefore = 10;
constexpr int kBorder = 2;
// Room for "2015-06-21" or "21 Jun 2015" beside the calendar's button.
constexpr int kDatePickerWidth = 136;
constexpr int kChoiceWidth = 168;
constexpr int kStopWatchWidth = 180;
constexpr long kListStyle = wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_VRULES;
constexpr long kStopWatchStyle =
    wxBORDER_SUNKEN | wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxST_NO_AUTORESIZE;
constexpr long kValueButtonStyle = VBUTTON_PUSH | VBUTTON_LABEL_RIGHT;

int g_text_width = 0;

// The size of a default single-line text control, measured once: value
// labels and spin buttons take its height, text and search fields without a
// declared width its width (the toolkit's own search field is far narrower).
wxSize DefaultTextSize(wxWindow* window, int id) {
    if (g_text_height == 0 || g_text_width == 0) {
        auto* probe =
            new wxTextCtrl(window, id, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "text");
        g_text_width = probe->GetSize().x;
        g_text_height = probe->GetSize().y;
        probe->Destroy();
    }
    return wxSize(g_text_width, g_text_height);
}

int TextHeight(wxWindow* window, int id) { return DefaultTextSize(window, id).y; }

void ShowTip(wxWindow* control, int fieldId, bool wanted) {
    const wxString tip = VResourceText(fieldId, K_RES_TIP);
    if (wanted && !tip.empty())
        control->SetToolTip(tip);
}

// The caller's alignment of the value control; KF_EXPAND stretches it.
int AlignmentOf(int flags) { return VItemAlignment(flags) | (flags & KF_EXPAND ? wxEXPAND : 0); }

// A list field: its list control in a box of its own, with the column layout
// the database keeps under the field's id, else that of the list's item
// table. In a grid the box fills the control cell of its own row, after an
// empty label cell, so that later rows stay aligned.
wxSizer* ListField(KData& record, wxWindow* window, int fieldId, wxSizer* grid) {
    KData list(record.GetDb(), record.GetInt(fieldId));
    if (!list.IsList())
        return nullptr;
    VListColumns* columns = record.GetDb()->GetColumns(fieldId);
    if (!columns)
        columns = record.GetDb()->GetColumns(list.GetInt(K_LIST_TYPE));
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(new VListCtrl(list, columns, window, fieldId, wxDefaultPosition, VGetControlSize(record, fieldId),
                           kListStyle, nullptr, wxDefaultValidator, "listCtrl"),
             1, wxEXPAND | wxALL, kBorder);
    if (!grid)
        return box;
    grid->Add(0, 0);
    grid->Add(box, 1, wxEXPAND);
    return grid;
}

// The icon of a value shown on a button: the linked record's, for a field
// that names a linked table, else the field's own.
wxBitmap ValueButtonIcon(const KData& record, const KField& field) {
    int iconId = field.id;
    if (field.linkTableId != 0) {
        const KData linked(record.GetDb(), record.GetInt(field.id));
        iconId = linked.IsValid() ? linked.GetIconId() : -1;
    }
    return VResourceBitmap(iconId, VResourceImages::kSmall);
}

struct ValueControl {
    wxWindow* window;
    int sizerFlags;
    int border;
    int proportion;
};

ValueControl MakeValueControl(KData& record, wxWindow* parent, const KField& field, int flags) {
    const int id = field.id;
    const int all = field.flags | flags;
    wxSize size = VGetControlSize(record, id);
    const int aligned = AlignmentOf(flags) | wxALIGN_CENTER_VERTICAL | wxALL;
    // A figure the record computes sits in a read-only box: a click or Tab
    // gives it the keyboard, so that keys typed there reach no other field,
    // and its text can be selected and copied.
    const bool valueReadOnly = KIsReadOnlyField(record, id);
    const bool readOnly = valueReadOnly || (all & KF_READONLY) != 0;
    const bool rightAligned = record.IsNumeric(id) || field.Has(KF_FORMATTER);
    if (field.type == KT_DATE && !valueReadOnly) {
        if (size.x < 0)
            size.x = kDatePickerWidth;
        wxDateTime date;
        record.GetDate(id, date);
        // The program's own: GTK's picker shows dates as the C library's locale does.
        auto* picker = new VDateCtrl(parent, id, record.GetDb(), date, wxDefaultPosition, size, "datectrl");
        ShowTip(picker, id, g_date_tips);
        return {picker, aligned, kBorder, 0};
    }
    if (flags & KF_BUTTON) {
        wxString label;
        record.FormatField(id, label, 0);
        const long style = flags & KF_BUTTON_SPLIT ? kValueButtonStyle | VBUTTON_SPLIT : kValueButtonStyle;
        return {new VButton(parent, id, label, ValueButtonIcon(record, field), wxDefaultPosition, size, style),
                AlignmentOf(flags) | wxALIGN_CENTER_VERTICAL, 0, 0};
    }
    if (field.Has(KF_CHOICE) && !valueReadOnly) {
        auto* choice =
            new wxChoice(parent, id, wxDefaultPosition, size, field.choiceTexts, 0, wxDefaultValidator, "choice");
        // Wide enough for its longest entry, so that no choice shows cut.
        if (size.x <= 0)
            choice->SetMinSize(wxSize(std::max(kChoiceWidth, choice->GetBestSize().x), size.y));
        ShowTip(choice, id, g_choice_tips);
        return {choice, aligned, kBorder, 0};
    }
    const bool textField = !(all & (KF_STOPWATCH | KF_HTML));
    if (readOnly && textField && size.y <= 0) {
        if (size.x <= 0)
            size.x = DefaultTextSize(parent, id).x;
        const long style = wxTE_READONLY | wxBORDER_SUNKEN | (rightAligned ? wxTE_RIGHT : 0);
        auto* value =
            new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, size, style, wxDefaultValidator, "figure");
        value->SetForegroundColour(VTheme::Get().m_dim_text);
        ShowTip(value, id, true);
        return {value, aligned, kBorder, 0};
    }
    wxWindow* control = nullptr;
    ValueControl placed{nullptr, aligned, kBorder, 0};
    if (textField && size.x <= 0)
        size.x = DefaultTextSize(parent, id).x;
    if (all & KF_STOPWATCH) {
        control = new VStopWatch(parent, id, wxDefaultPosition, wxSize(kStopWatchWidth, -1), kStopWatchStyle);
        placed = {control, 0, 0, 0};
    } else if (all & KF_HTML) {
        control = new wxHtmlWindow(parent, id, wxDefaultPosition, size, wxHW_SCROLLBAR_AUTO, "htmlWindow");
        placed = {control, 0, 0, 0};
    } else if (all & KF_SEARCH) {
        auto* search = new wxSearchCtrl(parent, id, wxString(), wxDefaultPosition, size, wxTE_PROCESS_ENTER,
                                        wxDefaultValidator, "searchCtrl");
        search->ShowSearchButton(true);
        search->ShowCancelButton(true);
        control = search;
        placed = {control, aligned, kBorder, flags & KF_EXPAND ? 1 : 0};
    } else {
        long style = rightAligned ? wxTE_RIGHT : 0;
        if (readOnly)
            style |= wxTE_READONLY | wxBORDER_SUNKEN;
        if (size.y > 0)
            style |= wxTE_MULTILINE;
        else if (all & KF_PASSWORD)
            style |= wxTE_PASSWORD;
        auto* text = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, size, style, wxDefaultValidator, "text");
        if (field.type == KT_TEXT && !field.Has(KF_FORMATTER) && !field.IsSystemOrDerived())
            text->SetMaxLength(static_cast<unsigned long>(field.size / 4 - 1));  // 4 bytes a character, one for the end
        control = text;
        placed = {control, aligned, kBorder, 0};
    }
    ShowTip(control, id, g_text_tips);
    return placed;
}

void AddSpinButton(wxWindow* window, int fieldId, int flags, wxSizer* row) {
    const wxSize size(-1, TextHeight(window, fieldId));
    auto* spin = new wxSpinButton(window, KData::GetSpinButtonId(fieldId), wxDefaultPosition, size,
                                  wxSP_VERTICAL | wxSP_ARROW_KEYS | wxSP_WRAP, "wxSpinButton");
    VSizerAdd(row, spin, 0, AlignmentOf(flags) | wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
}

// The units of the value: the control of the field the units come from, or
// a label of the units text.
void AddUnits(KData& record, wxWindow* window, const KField& field, const wxString& units, int centred, wxSizer* row) {
    if (field.unitsFromFieldId > 0 && !field.Has(KF_UNITS_FROM_FIELD)) {
        if (wxSizer* unitsControl = VCreateFieldControl(record, window, field.unitsFromFieldId, 0, nullptr)) {
            VSizerAdd(row, unitsControl, 0, centred, 0);
            return;
        }
    }
    VSizerAdd(row,
              new VStaticText(window, KData::GetUnitsLabelId(field.id), units, wxDefaultPosition, wxDefaultSize, 0,
                              "KStaticText"),
              0, wxALL | centred, kBorder);
}

// The icon control is made for every field with a status callback, so that a
// later status can always be shown.
void AddStatusIcon(const KData& record, wxWindow* window, int fieldId, wxSizer* row) {
    row->Add(new VStaticBitmap(window, KData::GetStatusIconId(fieldId), 0, VResourceImages::kSmall), 0,
             wxALIGN_CENTER_VERTICAL, 0);
    VUpdateFieldIcon(record, window, fieldId);
}

void AddFieldButtons(const KField& field, wxWindow* window, wxSizer* row) {
    for (int buttonId : {field.buttonId, field.buttonId2})
        if (buttonId > 0)
            row->Add(new VButton(window, buttonId, wxString(), VResourceBitmap(buttonId, VResourceImages::kSmall),
                                 kValueButtonStyle),
                     0, wxALIGN_CENTER_VERTICAL, 0);
}

}  // namespace

wxSizer* VCreateFieldControl(KData& record, wxWindow* window, int fieldId, int flags, wxSizer* sizer) {
    const KField* field = record.IsValid() ? record.GetSchema()->FindFieldOrNull(fieldId) : nullptr;
    if (!field || !window)
        return nullptr;
    if (field->type == KT_LINK)
        return field->IsList() ? ListField(record, window, fieldId, sizer) : nullptr;
    if (field->type == KT_BLOB || field->type == KT_NONE)
        return nullptr;

    wxSizer* row = sizer ? sizer : new wxBoxSizer(wxHORIZONTAL);
    if ((field->flags | flags) & KF_SPACER) {
        row->AddSpacer(kSpacerBefore);
        if (sizer)  // a whole grid row, so that the cells stay aligned
            sizer->AddSpacer(kSpacerBefore);
    }
    const wxSize size = VGetControlSize(record, fieldId);
    const int centred = size.y <= 0 ? wxALIGN_CENTER_VERTICAL : 0;
    wxString label;
    record.GetFieldLabel(fieldId, label);

    if (field->Has(KF_BOOL)) {
        if (sizer)
            sizer->Add(2, 2);
        auto* check = new wxCheckBox(window, fieldId, label, wxDefaultPosition, size, 0, wxDefaultValidator, "check");
        ShowTip(check, fieldId, g_check_tips);
        VSizerAdd(row, check, 0, AlignmentOf(flags) | wxALL | centred, kBorder);
        return row;
    }
    if (!label.empty() && !(flags & KF_NO_LABEL))
        VSizerAdd(row,
                  new VStaticText(window, KData::GetLabelId(fieldId), label, wxDefaultPosition, wxDefaultSize, 0,
                                  "KStaticText"),
                  0, wxALL | centred | (sizer ? wxALIGN_RIGHT : 0), kBorder);
    else if (sizer)
        sizer->Add(0, 0);  // keeps the grid's label column

    wxString units;
    record.GetUnitsLabel(fieldId, units);
    const bool hasIcon = field->iconCallback != nullptr;
    const bool spin = (flags & KF_SPIN) && field->type == KT_DOUBLE;
    const bool ownRow = sizer && (!units.empty() || hasIcon || field->buttonId > 0 || (flags & KF_SPIN));
    wxSizer* valueRow = ownRow ? new wxBoxSizer(wxHORIZONTAL) : row;

    const ValueControl value = MakeValueControl(record, window, *field, flags);
    VSizerAdd(valueRow, value.window, value.proportion, value.sizerFlags, value.border);
    if (spin)
        AddSpinButton(window, fieldId, flags, valueRow);
    if (!units.empty() && !(flags & KF_NO_UNITS))
        AddUnits(record, window, *field, units, centred, valueRow);
    if (hasIcon)
        AddStatusIcon(record, window, fieldId, valueRow);
    AddFieldButtons(*field, window, valueRow);
    if (ownRow)
        sizer->Add(valueRow, 0, centred, 0);
    return row;
}
