/*
 * Lays out the recipe's water volumes from mash to fermenter as titled rows, each with two columns
 * of fields side by side. Only list position ties a right-hand field to its left-hand neighbour,
 * so the id lists in the builder are the layout. An invalid recipe gives an empty page box.
 */
#include <initializer_list>

#include <wx/sizer.h>
#include <wx/statline.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/forms/VGroup.h"
#include "Zymora2/editor/gui/ZYEditorIds.h"
#include "Zymora2/editor/gui/ZYRecipePages.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/gui/ZYPageKit.h"

namespace {

// A gap of one field row, so that the fields of the two columns beside it
// stay level with what belongs to them.
constexpr int kSpacer = 0;

// The column is created on the heap and handed to the row through AddGroup; nothing here deletes
// it. The mash grain weight can be read but not typed.
VGroup* NewColumn(std::initializer_list<int> fields) {
    auto* column = new VGroup(0, wxString(), wxVERTICAL, kPageGroupBorder, VGROUP_TWO_COLUMNS);
    for (int id : fields) {
        if (id == kSpacer)
            column->AddSpacer();
        else
            column->AddItem(id, wxString(), 0, VGI_FIELD, id == RECIPE_MASH_GRAIN_WEIGHT ? KF_READONLY : 0);
    }
    return column;
}

// A titled row of two columns of fields.
void AddVolumeRow(wxSizer* page, wxWindow* window, KData& recipe, int titleId, std::initializer_list<int> left,
                  std::initializer_list<int> right) {
    VGroup row(0, GetResText(titleId), wxHORIZONTAL, kPageGroupBorder, 0);
    row.AddGroup(NewColumn(left), 0);
    row.AddGroup(NewColumn(right), 0);
    page->Add(row.CreateSizer(window, &recipe, 0), 0, wxEXPAND | wxALL, kPageGroupBorder);
}

}  // namespace

wxSizer* BuildRecipeVolumesPage(wxWindow* window, KData& recipe, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page || !recipe.IsValid())
        return page;
    page->Add(new wxStaticLine(window, wxID_ANY), 0, wxEXPAND, 0);
    AddPageGroup(page, window, recipe, TITLE_WATER_TOTAL, {{RECIPE_TOTAL_WATER}});
    // The leading gap stands beside the total mash water, which puts the needed tun volume beside
    // RECIPE_TUN_VOL and the grain absorption beside the grain weight.
    AddVolumeRow(page, window, recipe, TITLE_MASH_WATER,
                 {RECIPE_MASH_TOTAL_WATER, RECIPE_TUN_VOL, RECIPE_MASH_GRAIN_WEIGHT, RECIPE_MASH_WATER_AVAILABLE,
                  RECIPE_TUN_DEADSPACE, RECIPE_SPARGE_VOLUME},
                 {kSpacer, RECIPE_TUN_VOL_NEEDED, RECIPE_GRAIN_ABSORB});
    // A field added on one side needs a field or kSpacer at the same place on the other, or the
    // pairs below it, such as boil-off and evaporation rate, slip apart.
    AddVolumeRow(page, window, recipe, TITLE_BOIL_VOLUMES,
                 {RECIPE_TOP_UP_KETTLE, RECIPE_BOIL_SIZE, RECIPE_BOIL_OFF, RECIPE_POST_BOIL_VOLUME, RECIPE_COOL_LOSS,
                  RECIPE_TRUB_LOSS},
                 {RECIPE_CALC_BOIL, RECIPE_BOIL_VOL_MEASURED, RECIPE_EVAP_RATE, kSpacer, RECIPE_COOL_PCT, kSpacer});
    AddVolumeRow(page, window, recipe, TITLE_FERMENTER_VOLUMES,
                 {RECIPE_TOP_UP, RECIPE_BATCH_SIZE, RECIPE_STARTER_SIZE, RECIPE_FERMENTER_LOSS, RECIPE_BOTTLING_VOLUME},
                 {kSpacer, RECIPE_MEASURED_VOLUME, RECIPE_ADD_STARTER_VOLUME, kSpacer, RECIPE_FINAL_VOL_MEASURED});
    return page;
}
