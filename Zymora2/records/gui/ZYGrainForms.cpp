/*
 * Builds the fermentable pages: the editor, two picks, adding to the inventory and an inventory
 * entry. The build functions lay out the fields; the update functions copy a chosen item into the
 * record and then enable what suits its type. The rules for that are in GrainPageEnabled and
 * GrainPickEnabled, which only read the record and leave the controls to EnableFields.
 */
#include "Zymora2/records/gui/ZYGrainForms.h"

#include <wx/sizer.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KTypes.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYGrain.h"

namespace {

constexpr int kTitleFermentable = 6620;
constexpr int kTitleAmount = 6621;
constexpr int kTitleExtract = 6622;
constexpr int kTitleProperties = 6623;
constexpr int kTitleNotes = 6624;
constexpr int kTitleInventory = 6806;
constexpr int kTitleAddInventory = 8293;
// 16 ounces, one pound.
constexpr double kOfferedOunces = 16.0;

int Type(const KData& grain) { return grain.GetInt(GRAIN_TYPE); }

wxSizer* BuildGrainPage(wxWindow* window, KData& grain, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    AddPageHeader(page, window, grain, TABLE_GRAIN, kTitleFermentable,
                  {{GRAIN_NAME}, {GRAIN_ORIGIN}, {GRAIN_SUPPLIER}, {GRAIN_TYPE}});
    // The cells fill from left to right, so the order of the calls decides the layout: amount and
    // first properties on top, extract and malt analysis below.
    auto* grid = new wxFlexGridSizer(2, 2, kPageGroupBorder, kPageGroupBorder);
    // Read once, when the page is built: a recipe item shows the amount used, a stored one the
    // inventory. A change of the flag shows only on a newly built page.
    if (grain.GetInt(GRAIN_IN_RECIPE) != 0)
        AddPageGroup(grid, window, grain, kTitleAmount,
                     {{GRAIN_AMOUNT}, {GRAIN_EXTRACT_BOIL_TIME}, {GRAIN_PRICE}, {GRAIN_MAX_IN_BATCH}});
    else
        AddPageGroup(grid, window, grain, kTitleAmount, {{GRAIN_INVENTORY}, {GRAIN_PRICE}, {GRAIN_MAX_IN_BATCH}});
    AddPageGroup(grid, window, grain, kTitleProperties,
                 {{GRAIN_COLOR}, {GRAIN_RECOMMEND_MASH}, {GRAIN_ADD_AFTER_BOIL}, {GRAIN_NOT_FERMENTABLE}});
    AddPageGroup(grid, window, grain, kTitleExtract, {{GRAIN_POTENTIAL}, {GRAIN_YIELD}, {GRAIN_COARSE_FINE_DIFF}});
    AddPageGroup(grid, window, grain, kTitleProperties,
                 {{GRAIN_MOISTURE}, {GRAIN_DIASTATIC_POWER}, {GRAIN_PROTEIN}, {GRAIN_IBU_GAL_PER_LB}});
    page->Add(grid, 0, wxEXPAND | wxALL, kPageGridBorder);
    AddPageGroup(page, window, grain, kTitleNotes, {{GRAIN_NOTES}});
    AddPageGroup(page, window, grain, 0, {{GRAIN_EXTRACT_SUBSTITUTE}});
    return page;
}

void UpdateGrainPage(wxWindow* window, KData& grain, int) {
    if (grain.IsValid())
        EnableFields(window, grain, GrainPageEnabled(grain));
}

wxSizer* BuildGrainPickPage(wxWindow* window, KData& grain, int) {
    return OneGroupPage(wxHORIZONTAL, window, grain, 0,
                        {{GRAIN_AMOUNT}, {GRAIN_EXTRACT_BOIL_TIME}, {GRAIN_ADD_AFTER_BOIL}});
}

void UpdateGrainPickPage(wxWindow* window, KData& grain, int changedId) {
    // The amount is the recipe's own and stays when another fermentable is chosen.
    CopyChosenItem(window, grain, changedId, {GRAIN_AMOUNT});
    // Comes after the copy, because the chosen item can bring another type and with it another
    // answer on the boil time.
    EnableFields(window, grain, GrainPickEnabled(grain));
}

// Only the chooser: the conversion takes the chosen fermentable whole.
wxSizer* BuildGrainConvertPickPage(wxWindow*, KData&, int) { return NewPageBox(wxVERTICAL); }

void UpdateGrainConvertPickPage(wxWindow* window, KData& grain, int changedId) {
    CopyChosenItem(window, grain, changedId, {});
}

wxSizer* BuildGrainAddInventoryPage(wxWindow* window, KData& grain, int) {
    wxSizer* page = OneGroupPage(wxHORIZONTAL, window, grain, kTitleAddInventory, {{GRAIN_INV_AMT}, {GRAIN_PRICE}});
    // Each time the page is built the record starts from this amount, whatever it held before. The
    // next function keeps it when an item is chosen, so the stock of the stored item does not
    // replace it.
    grain.SetDouble(GRAIN_INVENTORY, kOfferedOunces);
    return page;
}

void UpdateGrainAddInventoryPage(wxWindow* window, KData& grain, int changedId) {
    CopyChosenItem(window, grain, changedId, {GRAIN_INVENTORY});
}

wxSizer* BuildGrainInventoryPage(wxWindow* window, KData& grain, int) {
    return OneGroupPage(wxVERTICAL, window, grain, kTitleInventory,
                        {{GRAIN_NAME, KF_READONLY}, {GRAIN_INVENTORY}, {GRAIN_PRICE}});
}

}  // namespace

// A grain with GRAIN_RECOMMEND_MASH set gets the first six fields and not the bitterness; with the
// flag at 0 it loses the extract substitute too. For GRAINTYPE_EXTRACT it is the reverse: the six
// are off and the bitterness is on.
FieldSwitches GrainPageEnabled(const KData& grain) {
    const int type = Type(grain);
    const bool isGrain = type == GRAINTYPE_GRAIN;
    return {{GRAIN_COARSE_FINE_DIFF, isGrain},
            {GRAIN_MOISTURE, isGrain},
            {GRAIN_PROTEIN, isGrain},
            {GRAIN_DIASTATIC_POWER, isGrain},
            {GRAIN_RECOMMEND_MASH, isGrain},
            {GRAIN_EXTRACT_SUBSTITUTE, isGrain && grain.GetInt(GRAIN_RECOMMEND_MASH) != 0},
            {GRAIN_IBU_GAL_PER_LB, type == GRAINTYPE_EXTRACT},
            {GRAIN_EXTRACT_BOIL_TIME, CanBoilLate(type)}};
}

FieldSwitches GrainPickEnabled(const KData& grain) { return {{GRAIN_EXTRACT_BOIL_TIME, CanBoilLate(Type(grain))}}; }

void RegisterGrainForms(KSchema& schema) {
    RegisterForm(schema, FORM_GRAIN_EDITOR, BuildGrainPage, UpdateGrainPage);
    RegisterForm(schema, FORM_GRAIN_PICK, BuildGrainPickPage, UpdateGrainPickPage);
    RegisterForm(schema, FORM_GRAIN_CONVERT_PICK, BuildGrainConvertPickPage, UpdateGrainConvertPickPage);
    RegisterForm(schema, FORM_GRAIN_ADD_INVENTORY, BuildGrainAddInventoryPage, UpdateGrainAddInventoryPage);
    // No refresh function: no field of this page depends on another.
    RegisterForm(schema, FORM_GRAIN_INVENTORY, BuildGrainInventoryPage, nullptr);
}
