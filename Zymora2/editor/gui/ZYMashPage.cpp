/*
 * Lays out the mash page, shows the recipe's mash on it and runs its step buttons. Controls are
 * looked up by their ids each time instead of being kept in pointers, so building, refreshing and
 * commands share only those ids. A step command changes the recipe's own mash and then asks for a
 * refresh, which recalculates before the list and the chart are shown.
 */
#include "Zymora2/editor/gui/ZYMashPage.h"

#include <wx/sizer.h>
#include <wx/statline.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/controls/VGraph.h"
#include "VLib/gui/controls/VListColumnFit.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VControlText.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/editor/gui/ZYEditorIds.h"
#include "Zymora2/editor/gui/ZYProfileHandlers.h"
#include "Zymora2/editor/gui/ZYRecipeEditorBook.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/gui/ZYMashForms.h"
#include "Zymora2/records/gui/ZYMashStepList.h"
#include "Zymora2/records/gui/ZYPageKit.h"

namespace {

const wxSize kChartSize(350, 220);
constexpr int kButtonBorder = 1;
// The mash name shows as a button; AddProfileCommands ties its click to OnChooseProfile.
constexpr int kMashNameFlags = KF_BUTTON | KF_BUTTON_SPLIT | KF_ALIGN_RIGHT;

// The buttons stand in this order from left to right, and each id also names its caption.
constexpr int kStepCommands[] = {CMD_ADD_MASH_STEP, CMD_EDIT_MASH_STEP, CMD_DELETE_MASH_STEP, CMD_MASH_STEP_UP,
                                 CMD_MASH_STEP_DOWN};

// Null for a missing window, a missing control or a control of another type, so callers test the
// result.
VListCtrl* StepListOf(wxWindow* window) {
    return window ? dynamic_cast<VListCtrl*>(VFindControl(window, RECIPE_MASH_STEP_LIST)) : nullptr;
}

wxSizer* BuildStepColumn(wxWindow* window, KData& recipe) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    // This group creates the step list control, so it has to come before the lookup below.
    AddPageGroup(column, window, recipe, TITLE_MASH_GROUP,
                 {{RECIPE_MASH_NAME, kMashNameFlags}, {RECIPE_EQUIP_ADJUST}, {RECIPE_MASH_STEP_LIST}});
    // The rows keep the order the brewer gave the steps.
    if (VListCtrl* steps = StepListOf(window)) {
        // Sorting is switched off before Rebuild, so that the rows are built again without it.
        steps->m_sort_enabled = false;
        steps->Rebuild();
    }
    VInsertFieldGroup(recipe, window, column, RECIPE_SPARGE_STEPS, 0, wxEXPAND);
    VGroup buttons(0, wxString(), wxHORIZONTAL, 0, 0);
    for (const int command : kStepCommands)
        buttons.AddItem(command, VResourceText(command, K_RES_SHORT_NAME), command, VGI_BUTTON);
    column->Add(buttons.CreateSizer(window, nullptr, 0), 0, wxALL, kButtonBorder);
    return column;
}

}  // namespace

wxSizer* BuildMashPage(wxWindow* window, KData& recipe, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    // For an invalid recipe the caller gets the empty page box, without any controls.
    if (!page || !recipe.IsValid())
        return page;
    page->Add(new wxStaticLine(window, wxID_ANY), 0, wxEXPAND, 0);

    // The steps' list grows to show every column, so the chart stands under
    // it rather than beside it, where the page would scroll sideways.
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(BuildStepColumn(window, recipe), 0, wxEXPAND, 0);
    // The chart is only placed here; RefreshMashPage finds it by its id and draws the mash on it.
    top->Add(new VGraph(window, kMashChartId, wxDefaultPosition, kChartSize), 0, wxALL, kPageGroupBorder);
    page->Add(top, 0, wxEXPAND | wxALL, kPageGroupBorder);

    // Two groups a row, so that the page fits a main window of 1200 pixels
    // beside its sidebar without scrolling sideways.
    auto* figures = new wxBoxSizer(wxHORIZONTAL);
    // Temperatures stand above the tun in the left column, run-off above sparge in the right one;
    // boil and efficiency share a row of their own below.
    auto* temperatures = new wxBoxSizer(wxVERTICAL);
    AddPageGroup(temperatures, window, recipe, TITLE_MASH_TEMPERATURES,
                 {{RECIPE_GRAIN_TEMP}, {RECIPE_TUN_TEMP}, {RECIPE_BOIL_TEMP}});
    AddPageGroup(temperatures, window, recipe, TITLE_MASH_TUN,
                 {{RECIPE_MASH_GRAIN_WEIGHT, KF_READONLY},
                  {RECIPE_GRAIN_ABSORB},
                  {RECIPE_TUN_VOL_NEEDED},
                  {RECIPE_TUN_VOL, KF_READONLY}});
    figures->Add(temperatures, 0, wxEXPAND, 0);
    auto* runoff = new wxBoxSizer(wxVERTICAL);
    AddPageGroup(runoff, window, recipe, TITLE_MASH_RUNOFF,
                 {{RECIPE_MASH_PH}, {RECIPE_RUNOFF_PH}, {RECIPE_RUNNING_GRAVITY}});
    AddPageGroup(
        runoff, window, recipe, TITLE_MASH_SPARGE,
        {{RECIPE_TUN_DEADSPACE}, {RECIPE_ADJUST_MASH_FOR_DEADSPACE}, {RECIPE_SPARGE_VOLUME}, {RECIPE_SPARGE_TEMP}});
    figures->Add(runoff, 0, wxEXPAND, 0);
    page->Add(figures, 0, wxEXPAND | wxALL, kPageGroupBorder);
    auto* boil = new wxBoxSizer(wxHORIZONTAL);
    AddPageGroup(boil, window, recipe, TITLE_MASH_BOIL,
                 {{RECIPE_BOIL_SIZE, KF_READONLY},
                  {RECIPE_BOIL_VOL_MEASURED},
                  {RECIPE_PRE_BOIL_OG},
                  {RECIPE_BOIL_GRAV_MEASURED}});
    AddPageGroup(boil, window, recipe, TITLE_MASH_EFFICIENCY, {{RECIPE_EST_MASH_EFFICIENCY}, {RECIPE_MASH_EFFICIENCY}});
    page->Add(boil, 0, wxEXPAND | wxALL, kPageGroupBorder);
    return page;
}

void RefreshMashPage(wxWindow* window, KData& recipe, int) {
    if (!window || !recipe.IsValid())
        return;
    VListCtrl* steps = StepListOf(window);
    if (steps) {
        // Editing and deleting need a selected row, so only these two buttons are switched.
        const bool selected = steps->GetFirstSelectedIndex() >= 0;
        for (const int command : {CMD_EDIT_MASH_STEP, CMD_DELETE_MASH_STEP})
            if (wxWindow* button = VFindControl(window, command))
                button->Enable(selected);
    }
    // Read for its effect and not for its value: it recalculates the recipe, which has to happen
    // before the list and the chart take their figures from it.
    recipe.GetDouble(RECIPE_RECALC);
    // Long step names and descriptions show whole, the list as wide as its
    // columns.
    if (steps) {
        steps->Reload();
        // The page is fitted again only when the widening reports true and the window is a panel.
        if (VWidenListToColumns(*steps))
            if (auto* page = dynamic_cast<VPanel*>(window))
                page->FitToControls();
    }
    // A recipe without a mash leaves the chart as it is.
    const KData mash = RecipeProfile(recipe, RECIPE_MASH);
    auto* chart = dynamic_cast<VGraph*>(VFindControl(window, kMashChartId));
    if (chart && mash.IsValid())
        DrawMashChart(mash, *chart);
}

bool OnMashStepCommand(int id, wxWindow* window, KData& recipe) {
    VListCtrl* steps = StepListOf(window);
    KData mash = RecipeProfile(recipe, RECIPE_MASH);
    // RecipeProfile is invalid both for an invalid recipe and for one without a mash, so this one
    // test covers the two.
    if (!steps || !mash.IsValid())
        return false;
    // The steps are changed on the recipe's own mash record, not on the stored profile it was
    // picked from. When the command reports false, the refresh is skipped.
    if (!RunMashStepCommand(id, RECIPE_MASH_STEP_LIST, window, mash, *steps))
        return false;
    // The page's update pass runs the mash page's update and shows the
    // figures the steps change (tun volume, sparge water).
    RefreshRecipeFromHandler(window, recipe);
    return true;
}
