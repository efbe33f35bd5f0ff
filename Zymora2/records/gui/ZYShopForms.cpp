/*
 * Lays out the page of one shopping-list line and keeps its labels in step with edits. The layout
 * function builds the sizers once, while the update function works on the finished controls;
 * registering them together ties both to the same form.
 */
#include "Zymora2/records/gui/ZYShopForms.h"

#include <wx/sizer.h>
#include <wx/window.h>

#include "VLib/core/data/KData.h"
#include "VLib/gui/forms/VFieldControls.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYShop.h"
#include "Zymora2/records/gui/ZYPageKit.h"

namespace {

constexpr int kTitleItem = 6740;
constexpr int kTitleAmount = 6741;
constexpr int kTitleNotes = 6742;
constexpr int kTitlePrice = 6743;

wxSizer* BuildShopPage(wxWindow* window, KData& item, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    AddPageHeader(page, window, item, TABLE_SHOP, kTitleItem, {{SHOP_NAME}, {SHOP_TYPE}});
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    AddPageGroup(row, window, item, kTitleAmount, {{SHOP_AMOUNT}, {SHOP_INVENTORY}});
    AddPageGroup(row, window, item, kTitlePrice, {{SHOP_UNIT_PRICE}, {SHOP_PRICE}});
    // The row holds both groups side by side and passes to the page here, which then owns it.
    page->Add(row, 0, wxEXPAND | wxALL, kPageGroupBorder);
    AddPageGroup(page, window, item, kTitleNotes, {{SHOP_NOTES}});
    return page;
}

// The name and price unit follow the edit first, so that the labels show
// the unit the price is now per.
void UpdateShopPage(wxWindow* window, KData& item, int) {
    // The changed id is ignored, so any edit reported for a valid item recomputes it and redoes
    // both unit labels.
    if (!window || !item.IsValid())
        return;
    UpdateShopItem(item);
    VUpdateUnitsLabel(item, window, SHOP_UNIT_PRICE);
    VUpdateUnitsLabel(item, window, SHOP_INVENTORY);
    window->Refresh();
}

}  // namespace

void RegisterShopForms(KSchema& schema) { RegisterForm(schema, FORM_SHOP_ITEM, BuildShopPage, UpdateShopPage); }
