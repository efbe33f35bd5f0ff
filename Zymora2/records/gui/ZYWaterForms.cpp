/*
 * Builds the water editor page and the small page used to pick a water profile. The editor shows
 * ions and salts side by side above the notes, and has no update function. The pick page shows
 * just the volume, which its update function protects when a profile is copied in.
 */
#include "Zymora2/records/gui/ZYWaterForms.h"

#include <wx/sizer.h>

#include "VLib/core/data/KData.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/records/ZYWater.h"
#include "Zymora2/records/gui/ZYPageKit.h"

namespace {

constexpr int kTitleWater = 6642;
constexpr int kTitleIons = 6643;
constexpr int kTitleSalts = 6644;
constexpr int kTitleNotes = 6645;

wxSizer* BuildWaterPage(wxWindow* window, KData& water, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page)
        return nullptr;
    // The volume appears only when the flag reads exactly 1; any other value gives the header with
    // name and pH alone. The flag is read while the page is built, so a later change does not add
    // the field to an open page.
    if (water.GetInt(WATER_IN_RECIPE) == 1)
        AddPageHeader(page, window, water, TABLE_WATER, kTitleWater, {{WATER_NAME}, {WATER_PH}, {WATER_AMOUNT_VOLUME}});
    else
        AddPageHeader(page, window, water, TABLE_WATER, kTitleWater, {{WATER_NAME}, {WATER_PH}});
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    AddPageGroup(
        row, window, water, kTitleIons,
        {{WATER_CALCIUM}, {WATER_MAGNESIUM}, {WATER_SODIUM}, {WATER_SULFATE}, {WATER_CHLORIDE}, {WATER_BICARBONATE}});
    AddPageGroup(
        row, window, water, kTitleSalts,
        {{WATER_GYPSUM}, {WATER_SALT}, {WATER_EPSOM}, {WATER_CALC}, {WATER_BAKE}, {WATER_CHALK}, {WATER_SALT_VOLUME}});
    page->Add(row, 0, wxEXPAND | wxALL, kPageGroupBorder);
    AddPageGroup(page, window, water, kTitleNotes, {{WATER_NOTES}});
    return page;
}

wxSizer* BuildWaterPickPage(wxWindow* window, KData& water, int) {
    // Title id 0 leaves the group without a title.
    return OneGroupPage(wxHORIZONTAL, window, water, 0, {{WATER_AMOUNT_VOLUME}});
}

// The volume typed for the recipe survives switching between profiles.
void UpdateWaterPickPage(wxWindow* window, KData& water, int changedId) {
    CopyChosenItem(window, water, changedId, {WATER_AMOUNT_VOLUME});
}

}  // namespace

void RegisterWaterForms(KSchema& schema) {
    RegisterForm(schema, FORM_WATER, BuildWaterPage, nullptr);
    RegisterForm(schema, FORM_WATER_PICK, BuildWaterPickPage, UpdateWaterPickPage);
}
