/*
 * Lays out the four forms of miscellaneous items and keeps them current. The update hooks differ:
 * the editor only renews its unit labels, the pick scales the chosen item into the recipe, and
 * adding to the inventory copies the chosen item but keeps the stock amount. A pick changes the
 * record first and then shows it again, so the controls follow the record.
 */
#include "Zymora2/records/gui/ZYMiscForms.h"

#include <wx/sizer.h>
#include <wx/window.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/gui/forms/VFieldControls.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYMisc.h"
#include "Zymora2/records/gui/ZYPageKit.h"

namespace {

constexpr int kTitleItem = 6637;
constexpr int kTitleAmount = 6638;
constexpr int kTitleUse = 6639;
constexpr int kTitleNotes = 6640;
constexpr int kTitleInventory = 6808;
constexpr int kTitleAddInventory = 8293;
constexpr double kOfferedAmount = 1.0;

// The stock and the price are counted in the item's amount unit: their units
// labels follow a change of that unit, or of the item.
void ShowAmountUnitLabels(wxWindow* window, const KData& item, int stockFieldId) {
    // The stock field is a parameter because the editor shows MISC_INVENTORY and the add page
    // MISC_INV_AMT.
    if (!window || !item.IsValid())
        return;
    VUpdateUnitsLabel(item, window, stockFieldId);
    VUpdateUnitsLabel(item, window, MISC_PRICE);
    window->Refresh();
}

wxSizer* BuildMiscPage(wxWindow* window, KData& item, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    AddPageHeader(page, window, item, TABLE_MISC, kTitleItem, {{MISC_NAME}, {MISC_TYPE}, {MISC_USE_FOR}});
    AddPageGroup(page, window, item, kTitleAmount,
                 {{MISC_AMOUNT}, {MISC_BATCH_SIZE}, {MISC_INVENTORY}, {MISC_PRICE, KF_UNITS_FROM_FIELD}});
    AddPageGroup(page, window, item, kTitleUse, {{MISC_USE}, {MISC_TIME}});
    AddPageGroup(page, window, item, kTitleNotes, {{MISC_NOTES}});
    return page;
}

void UpdateMiscPage(wxWindow* window, KData& item, int) { ShowAmountUnitLabels(window, item, MISC_INVENTORY); }

wxSizer* BuildMiscPickPage(wxWindow* window, KData& item, int) {
    return OneGroupPage(wxHORIZONTAL, window, item, 0, {{MISC_AMOUNT}});
}

// The chosen item's amount is scaled from the batch it is meant for to the
// recipe's batch.
void UpdateMiscPickPage(wxWindow* window, KData& item, int changedId) {
    // Null unless the change came from the chooser list, so an amount typed after the pick is not
    // scaled again.
    const KData* chosen = ChosenItem(window, changedId);
    if (!chosen || !item.IsValid())
        return;
    // The batch size is read from the recipe's item, not from the chosen one, and before the pick
    // starts to work on that item.
    PickMiscIntoRecipe(item, *chosen, item.GetDouble(MISC_RECIPE_BATCH_SIZE));
    ShowRecordAgain(window);
}

wxSizer* BuildMiscAddInventoryPage(wxWindow* window, KData& item, int) {
    wxSizer* page = OneGroupPage(wxHORIZONTAL, window, item, kTitleAddInventory,
                                 {{MISC_INV_AMT}, {MISC_PRICE, KF_UNITS_FROM_FIELD}});
    // Building the page sets the record's stock to 1.0, whatever it held before.
    item.SetDouble(MISC_INVENTORY, kOfferedAmount);
    return page;
}

void UpdateMiscAddInventoryPage(wxWindow* window, KData& item, int changedId) {
    // Without the kept field, the chosen item's own stock would replace the amount to add: with
    // 1.0 offered and 5 in the chosen item, 1.0 stays. The labels come after the copy because the
    // amount unit may have changed with it.
    CopyChosenItem(window, item, changedId, {MISC_INVENTORY});
    ShowAmountUnitLabels(window, item, MISC_INV_AMT);
}

wxSizer* BuildMiscInventoryPage(wxWindow* window, KData& item, int) {
    return OneGroupPage(wxHORIZONTAL, window, item, kTitleInventory,
                        {{MISC_NAME, KF_READONLY}, {MISC_INVENTORY}, {MISC_PRICE, KF_UNITS_FROM_FIELD}});
}

}  // namespace

void RegisterMiscForms(KSchema& schema) {
    RegisterForm(schema, FORM_MISC_EDITOR, BuildMiscPage, UpdateMiscPage);
    RegisterForm(schema, FORM_MISC_PICK, BuildMiscPickPage, UpdateMiscPickPage);
    RegisterForm(schema, FORM_MISC_ADD_INVENTORY, BuildMiscAddInventoryPage, UpdateMiscAddInventoryPage);
    // No update hook: no field of this page depends on another one being edited, and the name is
    // read-only.
    RegisterForm(schema, FORM_MISC_INVENTORY, BuildMiscInventoryPage, nullptr);
}
