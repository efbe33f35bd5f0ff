/*
 * Lays out the pages that ask for a target figure, a new scale or another brewing type, and keeps
 * them current afterwards. A Figure ties a value to its bar and style limits, and the target pages
 * pass two of them through shared grid code. A builder returns null when no page box could be made
 * and an empty box when the recipe is not valid. The refresh functions work on the built window by
 * control id, so a bar must have the same id in its Figure and in its refresh.
 */
#include "Zymora2/editor/gui/ZYRecipeToolPages.h"

#include <memory>

#include <wx/sizer.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/data/KTypes.h"
#include "VLib/core/resources/VOptionLookup.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/controls/VStaticBitmap.h"
#include "VLib/gui/forms/VGroup.h"
#include "VLib/gui/forms/VSharedColumnsGrid.h"
#include "Zymora2/common/ZYOptionIds.h"
#include "Zymora2/document/gui/ZYColorSwatches.h"
#include "Zymora2/editor/gui/ZYEditorIds.h"
#include "Zymora2/editor/gui/ZYRecipeEditorBook.h"
#include "Zymora2/editor/gui/ZYRecipePicture.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/ZYRecordKit.h"
#include "Zymora2/records/gui/ZYPageKit.h"

namespace {

constexpr int kBarWidth = 320;
// A field shown as a raised button whose click runs the field's command.
constexpr int kButtonField = KF_BUTTON | KF_BUTTON_SPLIT;
constexpr int kSwatchGap = 2;

// A figure against the style's range: its field, its bar on the limits, and
// the range as text.
struct Figure {
    // The initialisers below are positional, so a change in the order of these members must be
    // made in each of them too.
    int field;
    int bar;
    int lowField;
    int highField;
    // 0 leaves the range text out, as for the targets, whose limits are already spelled out in the
    // current figure's grid.
    int rangeField;
};

constexpr Figure kIbu = {RECIPE_IBU, BAR_BITTERNESS, RECIPE_IBU_MIN, RECIPE_IBU_MAX, RECIPE_IBU_RANGE};
// A target is measured against the same style limits as the recipe's own figure, so the two bars
// can be compared by eye.
constexpr Figure kTargetIbu = {RECIPE_TARGET_IBU, BAR_TARGET_BITTERNESS, RECIPE_IBU_MIN, RECIPE_IBU_MAX, 0};
constexpr Figure kOg = {RECIPE_EST_OG, BAR_GRAVITY, RECIPE_OG_MIN, RECIPE_OG_MAX, RECIPE_OG_RANGE};
constexpr Figure kTargetOg = {RECIPE_TARGET_OG, BAR_TARGET_GRAVITY, RECIPE_OG_MIN, RECIPE_OG_MAX, 0};
constexpr Figure kColor = {RECIPE_EST_COLOR, BAR_COLOR, RECIPE_COLOR_MIN, RECIPE_COLOR_MAX, RECIPE_COLOR_RANGE};
constexpr Figure kTargetColor = {RECIPE_TARGET_COLOR, BAR_TARGET_COLOR, RECIPE_COLOR_MIN, RECIPE_COLOR_MAX, 0};

// fieldFlags reach the figure's own field alone; the range text gets none. The bar takes ids, not
// values: it is given the field and both limit fields.
void AddFigure(VGroup& grid, const Figure& figure, int fieldFlags = 0) {
    grid.AddItem(figure.field, wxString(), 0, VGI_FIELD, fieldFlags);
    grid.AddSlider(figure.bar, kBarWidth, figure.field, figure.lowField, figure.highField);
    if (figure.rangeField != 0)
        grid.AddItem(figure.rangeField, wxString(), 0, VGI_FIELD);
}

// The grid may be a local of the caller: the sizer made here goes into the page and stays when the
// grid object is gone, so a group must be complete before this call.
void AddGrid(wxSizer* sizer, VGroup& grid, wxWindow* window, KData& recipe) {
    sizer->Add(grid.CreateSizer(window, &recipe, 0), 0, wxEXPAND | wxALL, kPageGroupBorder);
}

// A target's grid above the recipe's figure's grid, their columns as wide as
// each other's so that the two bars start at one x.
void AddTargetAndCurrent(wxSizer* sizer, VGroup& target, VGroup& current, wxWindow* window, KData& recipe) {
    // Both grids get the same columns object before AddGrid turns the first into a sizer; the
    // shared pointer keeps it alive for as long as either holds it.
    auto columns = std::make_shared<VSharedColumns>();
    target.ShareColumns(columns);
    current.ShareColumns(columns);
    AddGrid(sizer, target, window, recipe);
    AddGrid(sizer, current, window, recipe);
}

// The target with a spin button and its bar, then the recipe's figure with
// its bar and the style's range.
wxSizer* BuildTargetPage(wxWindow* window, KData& recipe, int targetTitle, const Figure& target, int currentTitle,
                         const Figure& current) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page || !recipe.IsValid())
        return page;
    VGroup targetGrid(1, 3, GetResText(targetTitle), VGROUP_TWO_COLUMNS);
    AddFigure(targetGrid, target, KF_SPIN);
    VGroup currentGrid(2, 3, GetResText(currentTitle), VGROUP_TWO_COLUMNS);
    AddFigure(currentGrid, current);
    AddTargetAndCurrent(page, targetGrid, currentGrid, window, recipe);
    return page;
}

}  // namespace

wxSizer* BuildTargetIbuPage(wxWindow* window, KData& recipe, int) {
    return BuildTargetPage(window, recipe, TITLE_TARGET_BITTERNESS, kTargetIbu, TITLE_CURRENT_BITTERNESS, kIbu);
}

wxSizer* BuildTargetGravityPage(wxWindow* window, KData& recipe, int) {
    return BuildTargetPage(window, recipe, TITLE_TARGET_GRAVITY, kTargetOg, TITLE_CURRENT_GRAVITY, kOg);
}

wxSizer* BuildTargetColorPage(wxWindow* window, KData& recipe, int) {
    wxBoxSizer* page = NewPageBox(wxHORIZONTAL);
    if (!page || !recipe.IsValid())
        return page;
    // Without a swatch for this colour the page gets neither picture control nor gap, and the
    // target column starts at the left edge.
    if (const wxBitmap* swatch = GetSrmSwatch(recipe.GetDouble(RECIPE_TARGET_COLOR))) {
        page->Add(new VStaticBitmap(window, RECIPE_IMAGE, *swatch, false), 0, wxALIGN_CENTER_VERTICAL, 0);
        page->AddSpacer(kSwatchGap);
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    VGroup targetGrid(2, 3, GetResText(TITLE_TARGET_COLOR), VGROUP_TWO_COLUMNS);
    AddFigure(targetGrid, kTargetColor, KF_SPIN);
    targetGrid.AddItem(RECIPE_COLOR_ADJ_RANGE, wxString(), 0, VGI_FIELD);
    targetGrid.AddItem(0, GetResText(TEXT_REACHABLE_COLORS), 0, VGI_STATIC_TEXT);
    VGroup currentGrid(2, 3, GetResText(TITLE_CURRENT_COLOR), VGROUP_TWO_COLUMNS);
    AddFigure(currentGrid, kColor);
    AddTargetAndCurrent(column, targetGrid, currentGrid, window, recipe);
    page->Add(column, 0, 0, 0);
    return page;
}

wxSizer* BuildScaleRecipePage(wxWindow* window, KData& recipe, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page || !recipe.IsValid())
        return page;
    AddIconPageGroup(page, window, recipe, FORM_SCALE_RECIPE, TITLE_SCALE_EQUIPMENT,
                     {{RECIPE_EQUIPMENT_NAME, kButtonField},
                      {RECIPE_BATCH_SIZE},
                      {RECIPE_CALC_BOIL},
                      {RECIPE_BOIL_SIZE},
                      {RECIPE_EFFICIENCY}});
    AddIconPageGroup(page, window, recipe, FORM_SCALE_RECIPE, TITLE_RECIPE_NOW,
                     {{RECIPE_NEW_BATCH_SIZE}, {RECIPE_NEW_BOIL_SIZE}, {RECIPE_NEW_EFFICIENCY}});
    // The box opens as the brewer left it the last time a recipe was scaled.
    recipe.SetInt(RECIPE_RESTORE_TARGETS, VOptionInt(OPT_SCALE_CHOICE) != 0 ? 1 : 0);
    // This group comes after the SetInt above because its box is created from the recipe's value;
    // any non-zero option has become 1 there.
    VGroup last(0, wxString(), wxVERTICAL, kPageGroupBorder, 0);
    last.AddItem(RECIPE_RESTORE_TARGETS, wxString(), 0, VGI_FIELD);
    AddGrid(page, last, window, recipe);
    return page;
}

wxSizer* BuildConvertRecipePage(wxWindow* window, KData& recipe, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page || !recipe.IsValid())
        return page;
    // Efficiency appears in both groups, under two fields: the present one here and the new one
    // below, so the old value stays visible.
    AddIconPageGroup(page, window, recipe, FORM_CONVERT_RECIPE, TITLE_CURRENT_RECIPE,
                     {{RECIPE_TYPE},
                      {RECIPE_EQUIPMENT_NAME, kButtonField},
                      {RECIPE_CONVERSION_GRAIN_NAME, kButtonField},
                      {RECIPE_EFFICIENCY}});
    AddIconPageGroup(page, window, recipe, FORM_CONVERT_RECIPE, TITLE_CONVERT_TO,
                     {{RECIPE_CONVERT_TO_TYPE}, {RECIPE_NEW_EFFICIENCY}});
    return page;
}

void RefreshTargetIbuPage(wxWindow* window, KData&, int) { RefreshRecipeSlider(window, BAR_TARGET_BITTERNESS); }

void RefreshTargetGravityPage(wxWindow* window, KData&, int) { RefreshRecipeSlider(window, BAR_TARGET_GRAVITY); }

void RefreshTargetColorPage(wxWindow* window, KData& recipe, int) {
    RefreshRecipeSlider(window, BAR_TARGET_COLOR);
    // The target colour is passed rather than the estimated one, which makes the swatch appear
    // even when the recipe has a chosen picture.
    if (window && recipe.IsValid())
        UpdateRecipePicture(window, recipe, RECIPE_TARGET_COLOR);
}

void RefreshScaleRecipePage(wxWindow* window, KData& recipe, int) {
    if (!window || !recipe.IsValid())
        return;
    // The value read is dropped: reading this field is what brings the recipe's figures up to
    // date, and it must come before the boil size is shown.
    recipe.GetDouble(RECIPE_RECALC);
    ShowRecipeBoilSize(window, recipe);
}

void RefreshConvertRecipePage(wxWindow* window, KData& recipe, int) {
    if (window && recipe.IsValid())
        recipe.GetDouble(RECIPE_RECALC);
}
