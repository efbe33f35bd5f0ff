/*
 * Lets document commands pick or edit a record through modal panels. Both methods settle the
 * parent window first; PickRecord then builds and destroys its own dialog panel, while EditRecord
 * leaves that to VEditInPanel.
 */
#include "Zymora2/document/gui/ZYRecordPickerWindows.h"

#include <wx/app.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/services/VError.h"
#include "VLib/gui/forms/VEditInPanel.h"
#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/common/ZYSharedColumns.h"
#include "Zymora2/common/ZYTableIds.h"

namespace {

constexpr int kTextInStockOnly = 8468;

// The option that keeps the in-stock box of a table's picker; 0 for none.
int InStockOption(int tableId) {
    switch (tableId) {
    case TABLE_HOPS:
        return OPT_STOCK_FILTER_HOPS;
    case TABLE_GRAIN:
        return OPT_STOCK_FILTER_GRAIN;
    case TABLE_MISC:
        return OPT_STOCK_FILTER_MISC;
    case TABLE_YEAST:
        return OPT_STOCK_FILTER_YEAST;
    default:
        return 0;
    }
}

// Without a running application the result can still be null, which PickRecord tests for.
wxWindow* ParentOrMain(wxWindow* parent) {
    if (!parent && wxTheApp)
        parent = wxTheApp->GetTopWindow();
    return parent;
}

}  // namespace

bool ZYWindowRecordPicker::PickRecord(wxWindow* parent, KData& list, int formId, const wxString& caption, KData& record,
                                      bool inStockBox) {
    parent = ParentOrMain(parent);
    if (!parent || !record.IsValid()) {
        VASSERT(false);
        return false;
    }
    VPanel* panel = VNewDialogPanel(parent);
    panel->m_size_option_w = OPT_PICKER_WIDTH;
    panel->m_size_option_h = OPT_PICKER_HEIGHT;
    // The filter needs both the caller's wish and a table with a stock option; any other table
    // gives 0 and its chooser stays unfiltered.
    const int stockOption = inStockBox ? InStockOption(record.GetTableId()) : 0;
    if (stockOption != 0)
        panel->SetChooserFilter(kTextInStockOnly, stockOption, COL_INVENTORY_AMOUNT);
    // The panel is opened by database, id and form, with `list` as the records to choose from.
    // Ending it with anything but wxID_OK counts as no pick.
    const int result = panel->EditInDialog(parent, record.GetDb(), record.GetId(), formId, caption, &list);
    // The chooser's copy goes with the panel.
    panel->Destroy();
    return result == wxID_OK;
}

bool ZYWindowRecordPicker::EditRecord(wxWindow* parent, KData& record, int formId, const wxString& title) {
    return VEditInPanel(record, ParentOrMain(parent), formId, title);
}

void InstallWindowRecordPicker() {
    // Static because its address is handed over and has to stay valid after this call.
    static ZYWindowRecordPicker picker;
    SetRecordPicker(&picker);
}
