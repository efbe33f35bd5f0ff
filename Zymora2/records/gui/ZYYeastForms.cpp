/*
 * Builds the four yeast pages: editor, pick, adding to the inventory, and inventory entry. The
 * editor reacts to a change of the yeast's form, while the pick and add pages react to the chooser
 * by copying the chosen yeast, each keeping back the count that belongs to the record being filled
 * in. The inventory entry needs no update function.
 */
#include "Zymora2/records/gui/ZYYeastForms.h"

#include <wx/sizer.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/gui/forms/VDX.h"
#include "VLib/gui/forms/VFieldExchange.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYYeast.h"
#include "Zymora2/records/gui/ZYPageKit.h"

namespace {

constexpr int kTitleYeast = 6660;
constexpr int kTitleAmount = 6661;
constexpr int kTitleKind = 6662;
constexpr int kTitleFermentation = 6663;
constexpr int kTitleCulture = 6664;
constexpr int kTitleNotes = 6665;
constexpr int kTitleInventory = 6807;
constexpr int kTitleAddInventory = 8293;
constexpr double kOfferedPackages = 1.0;

wxSizer* BuildYeastPage(wxWindow* window, KData& yeast, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    wxBoxSizer* head = AddPageHeader(page, window, yeast, TABLE_YEAST, kTitleYeast,
                                     {{YEAST_NAME}, {YEAST_LABORATORY}, {YEAST_PRODUCT_ID}, {YEAST_PRICE}});
    // One place on the page serves two fields: a yeast in a recipe shows its package count, any
    // other its inventory count. The choice is made once, when the page is built.
    const int count = yeast.GetInt(YEAST_IN_RECIPE) != 0 ? YEAST_PACKAGE_COUNT : YEAST_INVENTORY_COUNT;
    AddPageGroup(
        head, window, yeast, kTitleAmount,
        {{count}, {YEAST_VIABILITY_FACTOR}, {YEAST_PACKAGE_DATE}, {YEAST_VIABILITY}, {YEAST_ADD_TO_SECONDARY}});
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    AddPageGroup(row, window, yeast, kTitleKind, {{YEAST_TYPE}, {YEAST_FORM}, {YEAST_FLOCCULATION}});
    AddPageGroup(row, window, yeast, kTitleFermentation,
                 {{YEAST_MIN_ATTENUATION}, {YEAST_MAX_ATTENUATION}, {YEAST_MIN_TEMP}, {YEAST_MAX_TEMP}});
    AddPageGroup(row, window, yeast, kTitleCulture, {{YEAST_TIMES_CULTURED}, {YEAST_MAX_REUSE}, {YEAST_CULTURE_DATE}});
    page->Add(row, 0, wxEXPAND | wxALL, kPageGridBorder);
    AddPageGroup(page, window, yeast, kTitleNotes, {{YEAST_BEST_FOR}, {YEAST_NOTES}});
    return page;
}

// Another form brings the package size that suits it, and ages by its own
// options.
void UpdateYeastPage(wxWindow* window, KData& yeast, int changedId) {
    // Reacts to the form field alone, so a viability factor typed by the user is not replaced
    // after edits to other fields.
    if (changedId != YEAST_FORM || !window || !yeast.IsValid())
        return;
    SetViabilityFactorForForm(yeast);
    // The call above changes only the record, so the controls that depend on it are filled again.
    // The record must be updated first, or they would show the old values.
    for (int id : {YEAST_VIABILITY_FACTOR, YEAST_VIABILITY})
        VTransferToControl(yeast, VDX(window), id);
}

wxSizer* BuildYeastPickPage(wxWindow* window, KData& yeast, int) {
    return OneGroupPage(wxHORIZONTAL, window, yeast, 0,
                        {{YEAST_PACKAGE_COUNT}, {YEAST_PACKAGE_DATE}, {YEAST_VIABILITY}});
}

void UpdateYeastPickPage(wxWindow* window, KData& yeast, int changedId) {
    // The package count stays as entered when the user switches between yeasts.
    CopyChosenItem(window, yeast, changedId, {YEAST_PACKAGE_COUNT});
}

wxSizer* BuildYeastAddInventoryPage(wxWindow* window, KData& yeast, int) {
    wxSizer* page =
        OneGroupPage(wxHORIZONTAL, window, yeast, kTitleAddInventory, {{YEAST_INVENTORY_AMOUNT_ALIAS}, {YEAST_PRICE}});
    // Starts the count at one package, whatever the record held before. This is set even when no
    // page could be made.
    yeast.SetDouble(YEAST_INVENTORY_COUNT, kOfferedPackages);
    return page;
}

void UpdateYeastAddInventoryPage(wxWindow* window, KData& yeast, int changedId) {
    // Keeps the count being added apart from the stock of the chosen yeast: with 1 in the record
    // and 3 in the chosen item, the record still holds 1 after the copy.
    CopyChosenItem(window, yeast, changedId, {YEAST_INVENTORY_COUNT});
}

wxSizer* BuildYeastInventoryPage(wxWindow* window, KData& yeast, int) {
    return OneGroupPage(wxHORIZONTAL, window, yeast, kTitleInventory,
                        {{YEAST_NAME, KF_READONLY}, {YEAST_INVENTORY_COUNT}, {YEAST_PRICE}});
}

}  // namespace

void RegisterYeastForms(KSchema& schema) {
    RegisterForm(schema, FORM_YEAST, BuildYeastPage, UpdateYeastPage);
    RegisterForm(schema, FORM_YEAST_PICK, BuildYeastPickPage, UpdateYeastPickPage);
    RegisterForm(schema, FORM_YEAST_ADD_INVENTORY, BuildYeastAddInventoryPage, UpdateYeastAddInventoryPage);
    RegisterForm(schema, FORM_YEAST_INVENTORY, BuildYeastInventoryPage, nullptr);
}
