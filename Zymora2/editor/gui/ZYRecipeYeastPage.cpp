/*
 * Lays out the yeast page: cell counts and starter on the left, a list of the recipe's yeasts with
 * its buttons beside them, and pack counts below. The list works on the recipe's full ingredient
 * list and hides what is not yeast, under the ingredient list's control id. After a change the
 * refresh recalculates, updates the page, then sets the buttons by the selection.
 */
#include <memory>

#include <wx/sizer.h>
#include <wx/statline.h>

#include "VLib/core/data/KDb.h"
#include "VLib/core/data/KFilter.h"
#include "VLib/gui/controls/VListCtrl.h"
#include "VLib/gui/forms/VGroup.h"
#include "Zymora2/common/ZYTableIds.h"
#include "Zymora2/editor/gui/ZYEditorIds.h"
#include "Zymora2/editor/gui/ZYIngredientSelection.h"
#include "Zymora2/editor/gui/ZYRecipeDesignPage.h"
#include "Zymora2/editor/gui/ZYRecipePages.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/gui/ZYPageKit.h"

namespace {

const wxSize kYeastListSize(584, 128);
// With single selection the first selected row is the whole selection, which is what the refresh
// function tests.
constexpr long kYeastListStyle = wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_VRULES;

bool IsYeast(KData& record, void*) { return record.GetTableId() == TABLE_YEAST; }

// The recipe's yeasts alone, in the yeast page's own columns.
VListCtrl* NewYeastList(wxWindow* window, KData& recipe) {
    // Without an ingredient list there is no control; the page is then built with the buttons
    // alone in that column.
    const KData ingredients = RecipeIngredients(recipe);
    if (!ingredients.IsList())
        return nullptr;
    // The filter narrows what is shown, not the list handed over, which still holds the other
    // ingredients.
    return new VListCtrl(ingredients, recipe.GetDb()->GetColumns(COLUMNS_RECIPE_YEASTS), window, RECIPE_INGREDIENTS,
                         wxDefaultPosition, kYeastListSize, kYeastListStyle, new KFilter(IsYeast), wxDefaultValidator,
                         "listCtrl");
}

}  // namespace

wxSizer* BuildRecipeYeastPage(wxWindow* window, KData& recipe, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page || !recipe.IsValid())
        return page;
    page->Add(new wxStaticLine(window, wxID_ANY), 0, wxEXPAND, 0);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* figures = new wxBoxSizer(wxVERTICAL);
    AddPageGroup(figures, window, recipe, TITLE_YEAST_CELLS, {{RECIPE_CELLS_NEEDED}, {RECIPE_CELLS_NO_STARTER}});
    AddPageGroup(figures, window, recipe, TITLE_YEAST_STARTER,
                 {{RECIPE_STARTER_SIZE}, {RECIPE_STIR_PLATE}, {RECIPE_CELLS_WITH_STARTER}});
    AddPageGroup(figures, window, recipe, 0, {{RECIPE_ADD_STARTER_VOLUME}});
    top->Add(figures, 0, wxEXPAND, 0);
    // The buttons go below the list, so that the list keeps its columns
    // whole beside the figures in a main window of 1200 pixels.
    auto* yeastColumn = new wxBoxSizer(wxVERTICAL);
    if (VListCtrl* yeasts = NewYeastList(window, recipe))
        yeastColumn->Add(yeasts, 0, wxALL, kPageGroupBorder);
    VGroup buttons(0, wxString(), wxHORIZONTAL, kPageGroupBorder, 0);
    for (int id : {BTN_ADD_YEAST, BTN_EDIT_INGREDIENT, BTN_REMOVE_INGREDIENT})
        buttons.AddRaisedButton(id, 0);
    yeastColumn->Add(buttons.CreateSizer(window, &recipe, 0), 0, wxALL, kPageGroupBorder);
    top->Add(yeastColumn, 0, 0, 0);
    page->Add(top, 0, wxEXPAND | wxALL, kPageGroupBorder);

    auto* packs = new wxBoxSizer(wxHORIZONTAL);
    AddPageGroup(packs, window, recipe, TITLE_YEAST_PACKS,
                 {{RECIPE_PACKS_NO_STARTER}, {RECIPE_PACKS_STARTER}, {RECIPE_RECOMMENDED_STARTER_SIZE}});
    AddPageGroup(packs, window, recipe, TITLE_YEAST_DRY, {{RECIPE_DRY_YEAST_PACKS}, {RECIPE_YEAST_HYDRATION}});
    page->Add(packs, 0, wxEXPAND | wxALL, kPageGroupBorder);
    return page;
}

void RefreshRecipeYeastPage(wxWindow* window, KData& recipe, int changedId) {
    if (!window || !recipe.IsValid())
        return;
    // Read for its effect, not its value: the figures are recalculated before RefreshRecipePage
    // shows them.
    recipe.GetDouble(RECIPE_RECALC);
    RefreshRecipePage(window, recipe, changedId);
    const VListCtrl* yeasts = IngredientListControl(window);
    // A missing list counts as no selection, so edit and remove are then disabled. The add button
    // is left out of the loop, as adding needs no selected yeast.
    const bool selected = yeasts && yeasts->GetFirstSelectedIndex() >= 0;
    for (int id : {BTN_REMOVE_INGREDIENT, BTN_EDIT_INGREDIENT})
        if (wxWindow* button = window->FindWindow(id))
            button->Enable(selected);
}
