/*
 * Builds the hop pages: the editor, the pick into a recipe, adding to the inventory and an
 * inventory entry. Whether the hop is in a recipe decides which groups the editor gets, and the
 * use of the hop decides which of its two times can be edited. HopPageShown and HopTimesEnabled
 * hold these rules, and the update functions apply them to the window.
 */
#include "Zymora2/records/gui/ZYHopsForms.h"

#include <wx/sizer.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KTypes.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYHops.h"
#include "Zymora2/records/ZYRecordKit.h"

namespace {

constexpr int kTitleHop = 6612;
constexpr int kTitleAmount = 6613;
constexpr int kTitleKind = 6614;
constexpr int kTitleAcids = 6615;
constexpr int kTitleStorage = 6616;
constexpr int kTitleNotes = 6617;
constexpr int kTitleUse = 6618;
constexpr int kTextAromaTime = 6619;
constexpr int kTitleInventory = 6805;
constexpr int kTitleAddInventory = 8293;
constexpr double kOfferedOunces = 1.0;

bool InRecipe(const KData& hop) { return hop.GetInt(HOP_IN_RECIPE) != 0; }

wxSizer* BuildHopPage(wxWindow* window, KData& hop, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    AddPageHeader(page, window, hop, TABLE_HOPS, kTitleHop, {{HOP_NAME}, {HOP_ORIGIN}});
    const bool inRecipe = InRecipe(hop);
    // In a recipe four groups fill two rows of two: amount, use, kind and acids. Otherwise only
    // kind and acids are left for a single row.
    auto* grid = new wxFlexGridSizer(inRecipe ? 2 : 1, 2, kPageGroupBorder, kPageGroupBorder);
    // Outside a recipe the amount group goes straight to the page and so stands above the grid,
    // which is added later. The cast is needed because the two sizers are of different types.
    AddPageGroup(inRecipe ? static_cast<wxSizer*>(grid) : page, window, hop, kTitleAmount,
                 {{inRecipe ? HOP_AMOUNT : HOP_INVENTORY}, {HOP_PRICE}});
    if (inRecipe)
        AddPageGroup(grid, window, hop, kTitleUse, {{HOP_USE}, {HOP_BOIL_TIME}, {HOP_DRY_HOP_TIME}});
    AddPageGroup(grid, window, hop, kTitleKind, {{HOP_TYPE}, {HOP_FORM}});
    AddPageGroup(grid, window, hop, kTitleAcids, {{HOP_ALPHA}, {HOP_BETA}});
    page->Add(grid, 0, wxEXPAND | wxALL, kPageGridBorder);
    AddPageGroup(page, window, hop, kTitleStorage, {{HOP_HSI}});
    AddPageGroup(page, window, hop, kTitleNotes, {{HOP_NOTES}});
    return page;
}

void UpdateHopPage(wxWindow* window, KData& hop, int) {
    if (!hop.IsValid())
        return;
    ShowFields(window, hop, HopPageShown(hop));
    // The use and time fields exist only on the page of a recipe hop, so there is nothing more to
    // update for another one.
    if (!InRecipe(hop))
        return;
    EnableFields(window, hop, HopTimesEnabled(hop));
    // The label is set on every update and not only for aroma hops; otherwise the aroma text would
    // remain after a change to another use.
    wxString label;
    if (hop.GetInt(HOP_USE) == HOPUSE_AROMA)
        label = GetResText(kTextAromaTime);
    else
        hop.GetFieldLabel(HOP_BOIL_TIME, label);
    SetFieldLabel(window, HOP_BOIL_TIME, label);
}

wxSizer* BuildHopPickPage(wxWindow* window, KData& hop, int) {
    wxBoxSizer* page = NewPageBox(wxHORIZONTAL);
    if (!page)
        return nullptr;
    AddPageGroup(page, window, hop, kTitleAmount, {{HOP_AMOUNT}, {HOP_BOIL_TIME}, {HOP_USE}});
    // A chosen hop's alpha and form can be corrected for this recipe.
    AddPageGroup(page, window, hop, kTitleHop, {{HOP_ALPHA}, {HOP_FORM}, {HOP_DRY_HOP_TIME}});
    return page;
}

void UpdateHopPickPage(wxWindow* window, KData& hop, int changedId) {
    // These four describe the use in this recipe and survive a new choice. Alpha and form are not
    // among them, so corrections made to them are replaced by the values of the newly chosen hop.
    CopyChosenItem(window, hop, changedId, {HOP_AMOUNT, HOP_BOIL_TIME, HOP_DRY_HOP_TIME, HOP_USE});
    EnableFields(window, hop, HopTimesEnabled(hop));
}

wxSizer* BuildHopAddInventoryPage(wxWindow* window, KData& hop, int) {
    wxSizer* page = OneGroupPage(wxHORIZONTAL, window, hop, kTitleAddInventory, {{HOP_INV_AMT}, {HOP_PRICE}});
    // The page starts from one ounce, and the update below keeps the amount when a hop is chosen.
    hop.SetDouble(HOP_INVENTORY, kOfferedOunces);
    return page;
}

void UpdateHopAddInventoryPage(wxWindow* window, KData& hop, int changedId) {
    CopyChosenItem(window, hop, changedId, {HOP_INVENTORY});
}

wxSizer* BuildHopInventoryPage(wxWindow* window, KData& hop, int) {
    return OneGroupPage(wxVERTICAL, window, hop, kTitleInventory,
                        {{HOP_NAME, KF_READONLY}, {HOP_INVENTORY}, {HOP_PRICE}});
}

}  // namespace

// The amount and the inventory exclude each other: one of the two is shown, never both.
FieldSwitches HopPageShown(const KData& hop) {
    const bool inRecipe = InRecipe(hop);
    return {{HOP_USE, inRecipe},
            {HOP_BOIL_TIME, inRecipe},
            {HOP_DRY_HOP_TIME, inRecipe},
            {HOP_AMOUNT, inRecipe},
            {HOP_INVENTORY, !inRecipe}};
}

FieldSwitches HopTimesEnabled(const KData& hop) {
    // Just one of the two times is enabled: the dry hop time for a dry hop, the boil time for
    // every other use.
    const bool dryHop = hop.GetInt(HOP_USE) == HOPUSE_DRY_HOP;
    return {{HOP_BOIL_TIME, !dryHop}, {HOP_DRY_HOP_TIME, dryHop}};
}

void RegisterHopsForms(KSchema& schema) {
    RegisterForm(schema, FORM_HOP_EDITOR, BuildHopPage, UpdateHopPage);
    RegisterForm(schema, FORM_HOP_PICK, BuildHopPickPage, UpdateHopPickPage);
    RegisterForm(schema, FORM_HOP_ADD_INVENTORY, BuildHopAddInventoryPage, UpdateHopAddInventoryPage);
    RegisterForm(schema, FORM_HOP_INVENTORY, BuildHopInventoryPage, nullptr);
}
