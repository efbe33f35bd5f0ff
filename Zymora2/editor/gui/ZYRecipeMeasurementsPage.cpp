/*
 * Lays out the brew day's measured figures beside the expected ones and keeps the page in step
 * with the recipe. The build function stacks three rows: two columns of volumes, gravities and
 * efficiencies, then the ageing graph with the profile names, then tasting and alcohol. The graph
 * is created empty, and the refresh function finds it again by kAgeGraphId and draws it.
 * Refreshing also decides which fields can be edited, from the recipe type and the number of
 * fermentation stages.
 */
#include <wx/sizer.h>
#include <wx/statline.h>

#include "VLib/core/data/KData.h"
#include "VLib/gui/controls/VGraph.h"
#include "VLib/gui/forms/VControlText.h"
#include "Zymora2/editor/gui/ZYEditorIds.h"
#include "Zymora2/editor/gui/ZYProfileHandlers.h"
#include "Zymora2/editor/gui/ZYRecipePages.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/gui/ZYAgeForms.h"
#include "Zymora2/records/gui/ZYPageKit.h"

namespace {

const wxSize kGraphSize(350, 200);
// Profile names carry a split button; choosing and editing a profile is handled by commands
// registered with the form, not by this page.
constexpr int kProfileNameFlags = KF_BUTTON | KF_BUTTON_SPLIT | KF_ALIGN_RIGHT;

// The icons of the page's groups.
enum MeasuredIcon : int {
    ICON_BOIL = 7416,
    ICON_EFFICIENCY = 7406,
    ICON_FERMENTATION = 7482,
    ICON_FINAL = 7377,
    ICON_TASTE = 7372,
    ICON_ALCOHOL = 7475,
};

wxBoxSizer* NewColumn() { return new wxBoxSizer(wxVERTICAL); }

}  // namespace

wxSizer* BuildRecipeMeasurementsPage(wxWindow* window, KData& recipe, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    // An invalid recipe still yields the page box, only empty, so a caller can get a sizer without
    // any controls in it.
    if (!page || !recipe.IsValid())
        return page;
    page->Add(new wxStaticLine(window, wxID_ANY), 0, wxEXPAND, 0);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* gravities = NewColumn();
    // Fields marked read-only are there for comparison: the planned boil size stands above the
    // measured one, and the expected gravity above the measured gravity.
    AddIconPageGroup(gravities, window, recipe, ICON_BOIL, TITLE_MEASURED_BOIL,
                     {{RECIPE_BOIL_SIZE, KF_READONLY},
                      {RECIPE_BOIL_VOL_MEASURED},
                      {RECIPE_PRE_BOIL_OG},
                      {RECIPE_BOIL_GRAV_MEASURED}});
    AddIconPageGroup(gravities, window, recipe, ICON_MEASURED_BATCH, TITLE_MEASURED_BATCH,
                     {{RECIPE_BATCH_SIZE, KF_READONLY}, {RECIPE_MEASURED_VOLUME}, {RECIPE_EST_OG}, {RECIPE_OG}});
    top->Add(gravities, 0, wxEXPAND, 0);
    wxBoxSizer* fermentation = NewColumn();
    AddIconPageGroup(fermentation, window, recipe, ICON_EFFICIENCY, TITLE_MEASURED_EFFICIENCY,
                     {{RECIPE_EFFICIENCY, KF_READONLY}, {RECIPE_ACTUAL_EFFICIENCY}});
    AddIconPageGroup(fermentation, window, recipe, ICON_FERMENTATION, TITLE_MEASURED_FERMENTATION,
                     {{RECIPE_OG_PRIMARY}, {RECIPE_OG_SECONDARY}});
    AddIconPageGroup(
        fermentation, window, recipe, ICON_FINAL, TITLE_MEASURED_FINAL,
        {{RECIPE_EST_FG}, {RECIPE_FG}, {RECIPE_BOTTLING_VOLUME, KF_READONLY}, {RECIPE_FINAL_VOL_MEASURED}});
    top->Add(fermentation, 0, wxEXPAND, 0);
    page->Add(top, 0, wxEXPAND | wxALL, kPageGroupBorder);

    // The ageing chart and the profiles get a row of their own: three
    // columns side by side would not fit a main window of 1200 pixels.
    auto* ageing = new wxBoxSizer(wxHORIZONTAL);
    // The window becomes the graph's parent and so owns it; the id is what lets the refresh
    // function find it later.
    ageing->Add(new VGraph(window, kAgeGraphId, wxDefaultPosition, kGraphSize), 0, wxALL, kPageGroupBorder);
    AddPageGroup(ageing, window, recipe, 0,
                 {{RECIPE_AGE_NAME, kProfileNameFlags},
                  {RECIPE_CARB_NAME, kProfileNameFlags},
                  {RECIPE_CARBONATION},
                  {RECIPE_CARBONATION_USED}});
    page->Add(ageing, 0, wxEXPAND | wxALL, kPageGroupBorder);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    AddIconPageGroup(bottom, window, recipe, ICON_TASTE, TITLE_MEASURED_TASTE,
                     {{RECIPE_TASTE_RATING}, {RECIPE_TASTE_NOTES}});
    // Estimates and measured values alternate, so the order of this list is what keeps each pair
    // together.
    AddIconPageGroup(
        bottom, window, recipe, ICON_ALCOHOL, TITLE_MEASURED_ALCOHOL,
        {{RECIPE_EST_ABV}, {RECIPE_ABV}, {RECIPE_EST_ABW}, {RECIPE_ABW}, {RECIPE_EST_CALORIES}, {RECIPE_CALORIES}});
    page->Add(bottom, 0, wxEXPAND | wxALL, kPageGroupBorder);
    return page;
}

void RefreshRecipeMeasurementsPage(wxWindow* window, KData& recipe, int) {
    if (!window || !recipe.IsValid())
        return;
    // The value is dropped: the read is made for the recalculation it sets off, and it comes
    // before the code below reads the recipe.
    recipe.GetDouble(RECIPE_RECALC);
    // Every type except extract counts as mashed, so a new recipe type would have its efficiencies
    // enabled.
    const bool mashed = recipe.GetInt(RECIPE_TYPE) != RECIPE_EXTRACT;
    // One fermentation stage disables the secondary's gravity; two or more enable it.
    EnableFields(window, recipe,
                 {{RECIPE_EFFICIENCY, mashed},
                  {RECIPE_ACTUAL_EFFICIENCY, mashed},
                  {RECIPE_OG_SECONDARY, recipe.GetInt(RECIPE_FERMENTATION_STAGES) > 1}});
    const KData age = RecipeProfile(recipe, RECIPE_AGE_PROFILE);
    // Without a graph control or a valid ageing profile nothing is drawn, and the graph keeps what
    // it last showed.
    auto* graph = dynamic_cast<VGraph*>(VFindControl(window, kAgeGraphId));
    if (graph && age.IsValid())
        DrawAgeGraph(age, *graph);
}
