#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>

#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KFilter.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/core/data/VListColumns.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/core/text/VNumbers.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VChooserTexts.h"
#include "VLib/gui/forms/VControlIds.h"
#include "VLib/gui/forms/VPanel.h"
#include "VLib/gui/forms/VSizerFlags.h"
#include "VLib/gui/views/VPanelDb.h"

namespace {

constexpr int kBorder = 2;
constexpr int kFilterGap = 10;
const wxSize kSearchSize(320, -1);
const wxSize kListSize(320, 192);

VListColumns* ColumnsOf(const KData* list) {
    if (!list || !list->IsValid())
        return nullptr;
    return list->GetDb()->GetColumns(list->GetInt(K_LIST_TYPE));
}

// The panel a chooser filter was pushed with.
VPanel* OwnerPanel(void* owner) { return owner ? dynamic_cast<VPanel*>(static_cast<wxWindow*>(owner)) : nullptr; }

double NumericValue(const KData& record, int fieldId) {
    return record.GetFieldType(fieldId) == KT_DOUBLE ? record.GetDouble(fieldId) : record.GetInt(fieldId);
}

// The row a chooser's list highlights, else its one row; -1 for neither.
long HighlightedRow(const wxListCtrl* list) {
    if (!list)
        return -1;
    const long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return row < 0 && list->GetItemCount() == 1 ? 0 : row;
}

}  // namespace

void VPanel::SetChooserFilter(int labelResId, int optionId, int fieldId) {
    m_filter_label_id = labelResId;
    m_filter_option_id = optionId;
    m_filter_field = fieldId;
}

void VPanel::CreateChooser(wxSizer* outer) {
    VListColumns* columns = ColumnsOf(m_chooser_list);
    if (!columns)
        return;
    // A rebuild starts with an empty search field.
    m_search_text.clear();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* search = new wxSearchCtrl(this, VID_SEARCH, wxString(), wxDefaultPosition, kSearchSize, 0, wxDefaultValidator,
                                    "searchCtrl");
    search->ShowSearchButton(true);
    search->ShowCancelButton(true);
    search->SetToolTip(VChooserTexts().tooltip);
    search->Bind(wxEVT_TEXT, &VPanel::OnSearchText, this);
    search->Bind(wxEVT_SEARCHCTRL_CANCEL_BTN, &VPanel::OnSearchCancel, this);
    // Key events reach the dialog's Escape handling before the control's
    // own key-down; the hook event comes to the control first.
    search->Bind(wxEVT_CHAR_HOOK, &VPanel::OnSearchKeyDown, this);
    VSizerAdd(row, search, 1, wxEXPAND | wxALL, kBorder);

    wxCheckBox* check = nullptr;
    if (m_filter_label_id && m_filter_option_id) {
        row->AddSpacer(kFilterGap);
        check = new wxCheckBox(this, VID_CHOOSER_FILTER, VResourceText(m_filter_label_id, K_RES_LABEL),
                               wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
        check->SetValue(VOptionInt(m_filter_option_id) != 0);
        check->Bind(wxEVT_CHECKBOX, &VPanel::OnFilterCheckBox, this);
        VSizerAdd(row, check, 0, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    }
    // Expanded, so that the search field grows with the list below it.
    outer->Add(row, 0, wxEXPAND | wxALL, kBorder);

    auto* list = new VListCtrl(*m_chooser_list, columns, this, VID_CHOOSER_LIST, wxDefaultPosition, kListSize,
                               wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_VRULES, nullptr, wxDefaultValidator,
                               "listCtrl");
    outer->Add(list, 1, wxEXPAND | wxALL, kBorder);
    list->Bind(wxEVT_LIST_ITEM_SELECTED, &VPanel::OnChooserSelect, this);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &VPanel::OnChooserActivate, this);
    list->AddFilter(new KFilter(&VPanel::FilterBySearch), this);
    list->PrepareSearchTextsAhead();
    if (check)
        list->AddFilter(new KFilter(&VPanel::FilterByCheckBox), this);
    if (list->GetItemCount() > 0)
        list->SelectRow(0, true);
}

void VPanel::UpdateChooserOk() {
    auto* list = dynamic_cast<wxListCtrl*>(FindControl(VID_CHOOSER_LIST));
    wxWindow* ok = FindControl(wxID_OK);
    if (list && ok)
        ok->Enable(list->GetItemCount() > 0);
}

void VPanel::OnChooserSelect(wxListEvent& event) {
    auto* list = dynamic_cast<VListCtrl*>(FindControl(VID_CHOOSER_LIST));
    if (!list || list->GetItemCount() == 0)
        return;
    // The pick goes into the chooser record: the caller's record changes only on OK.
    const int picked = list->GetRecordId(event.GetIndex());
    if (picked > 0 && m_chooser_record.IsValid())
        m_chooser_record.CopyFrom(picked);
    UpdateControls(VID_CHOOSER_LIST);
}

void VPanel::OnChooserActivate(wxListEvent&) {
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(this);
    OnOkCancelClose(ok);
}

void VPanel::OnSearchText(wxCommandEvent& event) {
    m_search_text = event.GetString();
    if (auto* list = dynamic_cast<VListCtrl*>(FindControl(VID_CHOOSER_LIST))) {
        list->Rebuild();
        list->SelectFirstRow();
    }
    // A search field in the title of a table view filters the table.
    if (auto* table = dynamic_cast<VPanelDb*>(GetParent()))
        table->RebuildList();
    UpdateChooserOk();
}

void VPanel::OnSearchCancel(wxCommandEvent&) { ClearSearch(); }

void VPanel::OnSearchKeyDown(wxKeyEvent& event) {
    // Enter takes the highlighted row, or the one row left, as Ok does;
    // without either it goes on to the dialog.
    const int key = event.GetKeyCode();
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
        const long row = HighlightedRow(dynamic_cast<wxListCtrl*>(FindControl(VID_CHOOSER_LIST)));
        if (row >= 0) {
            wxListEvent picked(wxEVT_LIST_ITEM_SELECTED, VID_CHOOSER_LIST);
            picked.SetIndex(row);
            OnChooserSelect(picked);
            OnChooserActivate(picked);
            return;
        }
    }
    // Escape empties a search; in an empty one it goes on to the dialog,
    // which closes as with Cancel.
    auto* search = dynamic_cast<wxSearchCtrl*>(FindControl(VID_SEARCH));
    if (event.GetKeyCode() != WXK_ESCAPE || !search || search->GetValue().empty()) {
        event.Skip();
        return;
    }
    ClearSearch();
}

void VPanel::OnFilterCheckBox(wxCommandEvent& event) {
    if (m_filter_option_id)
        VSetOptionInt(m_filter_option_id, event.IsChecked() ? 1 : 0);
    if (auto* list = dynamic_cast<VListCtrl*>(FindControl(VID_CHOOSER_LIST)))
        list->Reload();
    UpdateChooserOk();
}

bool VPanel::FilterBySearch(KData& record, void* owner) {
    const VPanel* panel = OwnerPanel(owner);
    if (!panel || panel->m_search_text.empty())
        return true;
    // The list keeps each row's cell texts: a key formats no cell again.
    VListCtrl* list = panel->m_chooser_list ? dynamic_cast<VListCtrl*>(panel->FindControl(VID_CHOOSER_LIST)) : nullptr;
    if (!panel->m_chooser_list)
        if (auto* table = dynamic_cast<VPanelDb*>(panel->GetParent()))
            list = table->GetList();
    return list && list->AnyCellHolds(record, panel->m_search_text);
}

bool VPanel::FilterByCheckBox(KData& record, void* owner) {
    const VPanel* panel = OwnerPanel(owner);
    if (!panel || !panel->m_chooser_list || !panel->m_filter_option_id || !panel->m_filter_field ||
        VOptionInt(panel->m_filter_option_id) == 0)
        return true;
    const int field = panel->m_filter_field;
    return !(record.HasField(field) && VIsZero(NumericValue(record, field)));
}
