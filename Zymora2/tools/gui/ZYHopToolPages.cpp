#include "Zymora2/tools/gui/ZYHopToolPages.h"

#include <algorithm>

#include <wx/sizer.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KDb.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/controls/VListColumnFit.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/document/commands/ZYRecordPicker.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/gui/ZYPageKit.h"
#include "Zymora2/tools/ZYHopTools.h"
#include "Zymora2/tools/gui/ZYToolPageKit.h"

namespace {

constexpr int kTitleHop = 6601;
constexpr int kTitleStorage = 6602;
constexpr int kTitleAfterStorage = 6603;
constexpr int kButtonBorder = 2;

// The Hops table to pick from, and a new hop to pick into; no hop when there
// is no table.
int PickStoredHop(wxWindow* window, KDb* db, const wxString& caption) {
    KData table(db, db ? db->GetTableList(TABLE_HOPS) : 0);
    if (!table.IsList())
        return 0;
    const int hopId = db->NewRecord(TABLE_HOPS);
    return PickDbItem(window, table, FORM_HOP_PICK, caption, hopId, kDefaultPickVolume);
}

// --- bitterness ------------------------------------------------------------------------

VListCtrl* HopListControl(wxWindow* window) {
    return window ? dynamic_cast<VListCtrl*>(VFindControl(window, BITTER_HOPS)) : nullptr;
}

KData HopList(KData& tool) { return KData(tool.GetDb(), tool.GetInt(BITTER_HOPS)); }

// Which row a change of the list selects alone afterwards: the row of a
// hop, or a row by its place (none when the list is shorter).
struct NewSelection {
    int hopId = 0;
    int row = -1;
};

// Shows the hops again, with their IBU and shares as the totals have them,
// keeping the selection and the top row unless a new selection is given.
// The totals and the buttons follow.
void ShowHops(wxWindow* window, KData& tool, NewSelection selection) {
    tool.GetDouble(BITTER_IBU);
    if (VListCtrl* list = HopListControl(window)) {
        list->Reload();
        if (selection.hopId != 0) {
            list->SelectRecord(selection.hopId, true);
        } else if (selection.row >= 0) {
            list->ClearSelection();
            if (selection.row < list->GetItemCount())
                list->SelectRow(selection.row, true);
        }
    }
    if (auto* panel = dynamic_cast<VPanel*>(window))
        panel->UpdateControls(BITTER_HOPS);
}

// The list grows to show every column side by side, none hidden on its
// right; the page makes room for it.
void WidenToColumns(wxWindow* window, VListCtrl& list) {
    if (!VWidenListToColumns(list))
        return;
    if (auto* panel = dynamic_cast<VPanel*>(window))
        panel->FitToControls();
}

bool AddHop(int id, wxWindow* window, KData& tool) {
    const int picked = PickStoredHop(window, tool.GetDb(), VResourceText(id, K_RES_SHORT_NAME));
    if (picked == 0)
        return true;
    HopList(tool).AddItem(picked);
    MarkToolsChanged(tool);
    ShowHops(window, tool, {picked, -1});
    return true;
}

bool EditHop(int, wxWindow* window, KData& tool) {
    VListCtrl* list = HopListControl(window);
    const int hopId = list ? list->GetSelectedId() : 0;
    if (hopId == 0)
        return true;
    KData hop(tool.GetDb(), hopId);
    const int tableId = hop.GetTableId();
    if (EditInPanel(window, hop, tableId, VResourceText(tableId, K_RES_SHORT_NAME))) {
        MarkToolsChanged(tool);
        ShowHops(window, tool, {hopId, -1});
    }
    return true;
}

bool RemoveHop(int, wxWindow* window, KData& tool) {
    VListCtrl* list = HopListControl(window);
    const int row = list ? list->GetFirstSelectedIndex() : -1;
    if (row < 0)
        return false;
    KData hop(tool.GetDb(), list->GetRecordId(row));
    HopList(tool).DetachItemById(hop.GetId());
    MarkToolsChanged(tool);
    ShowHops(window, tool, {0, std::max(row - 1, 0)});
    // The list lets go of the hop; its memos go with it.
    hop.Delete();
    return true;
}

}  // namespace

wxSizer* BuildHopAgePage(wxWindow* window, KData& tool, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    AddToolGroupWithButton(page, window, tool, kTitleHop, {HOPAGE_NAME, HOPAGE_ALPHA, HOPAGE_LOSS},
                           BTN_HOPAGE_TAKE_HOP);
    AddPageGroup(page, window, tool, kTitleStorage, {{HOPAGE_MONTHS}, {HOPAGE_TEMPERATURE}, {HOPAGE_STORAGE}});
    AddPageGroup(page, window, tool, kTitleAfterStorage, {{HOPAGE_AGED_ALPHA}});
    return page;
}

bool TakeHopForAgeing(int, wxWindow* window, KData& tool) {
    if (auto* panel = dynamic_cast<VPanel*>(window))
        panel->TransferData(true);
    const int picked = PickStoredHop(window, tool.GetDb(), VResourceText(FORM_HOP_PICK, K_RES_SHORT_NAME));
    if (picked == 0)
        return true;
    KData hop(tool.GetDb(), picked);
    tool.SetText(HOPAGE_NAME, hop.GetText(HOP_NAME));
    tool.SetDouble(HOPAGE_ALPHA, hop.GetDouble(HOP_ALPHA));
    tool.SetDouble(HOPAGE_LOSS, hop.GetDouble(HOP_HSI));
    // The pick was a working copy: nothing keeps it.
    hop.Delete();
    MarkToolsChanged(tool);
    ShowRecordAgain(window);
    return true;
}

wxSizer* BuildBitternessPage(wxWindow* window, KData& tool, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    wxBoxSizer* inputs = NewPageBox(wxHORIZONTAL);
    wxBoxSizer* hops = NewPageBox(wxHORIZONTAL);
    if (!page || !inputs || !hops) {
        delete page;
        delete inputs;
        delete hops;
        return nullptr;
    }
    AddPageGroup(inputs, window, tool, 0, {{BITTER_VOLUME}, {BITTER_SECOND_VOLUME}, {BITTER_GRAVITY}});
    AddPageGroup(inputs, window, tool, 0, {{BITTER_FORMULA}, {BITTER_IBU}, {BITTER_UNITS}});
    page->Add(inputs, 0, wxEXPAND);

    AddPageGroup(hops, window, tool, 0, {{BITTER_HOPS}});
    // The rows keep the order the hops were added in.
    if (VListCtrl* list = HopListControl(window)) {
        list->m_sort_enabled = false;
        list->Rebuild();
    }
    VGroup buttons(0, wxString(), wxVERTICAL, kButtonBorder, 0);
    for (int button : {BTN_BITTER_ADD_HOP, BTN_BITTER_EDIT_HOP, BTN_BITTER_REMOVE_HOP})
        buttons.AddItem(button, VResourceText(button, K_RES_SHORT_NAME), button, VGI_BUTTON);
    hops->Add(buttons.CreateSizer(window, nullptr, 0), 0, wxALL, kButtonBorder);
    page->Add(hops, 0, wxEXPAND);
    return page;
}

void UpdateBitternessPage(wxWindow* window, KData& tool, int) {
    VListCtrl* list = HopListControl(window);
    if (!list)
        return;
    const bool selected = list->GetFirstSelectedIndex() >= 0;
    for (int button : {BTN_BITTER_EDIT_HOP, BTN_BITTER_REMOVE_HOP})
        if (wxWindow* control = VFindControl(window, button))
            control->Enable(selected);
    // The IBU column follows the inputs, its figures whole.
    tool.GetDouble(BITTER_IBU);
    list->Refresh();
    VFitColumnsToContent(*list);
    WidenToColumns(window, *list);
}

void AddBitternessCommands(VDialogTemplate& form) {
    form.SetCommandFunction(BTN_BITTER_ADD_HOP, AddHop);
    form.SetCommandFunction(BTN_BITTER_EDIT_HOP, EditHop);
    form.SetCommandFunction(BITTER_HOPS, EditHop);
    form.SetCommandFunction(BTN_BITTER_REMOVE_HOP, RemoveHop);
}
