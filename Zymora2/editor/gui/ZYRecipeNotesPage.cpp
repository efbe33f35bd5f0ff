/*
 * Builds the notes page: the two brewer names side by side, then the tasting notes and the general
 * notes below each other. It has no refresh function, as nothing on it depends on other recipe
 * values.
 */
#include <wx/sizer.h>
#include <wx/statline.h>

#include "VLib/core/data/KData.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/forms/VFieldControls.h"
#include "VLib/gui/forms/VGroup.h"
#include "Zymora2/editor/gui/ZYRecipePages.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/gui/ZYPageKit.h"

namespace {

const wxSize kTasteNotesSize(640, 160);
const wxSize kNotesSize(640, 368);

// A note under its field's label, built at the page's size; the field keeps
// its own size for every other form that shows it.
void AddNote(wxSizer* page, wxWindow* window, KData& recipe, int fieldId, const wxSize& size) {
    // The size belongs to the field, not to the control, so it is swapped only while CreateSizer
    // makes the control. Leaving before the last line would keep the large size, and the
    // measurements page, which also shows the tasting notes, would be built with it.
    const wxSize own = VSetControlSize(recipe, fieldId, size);
    VGroup group(0, VResourceText(fieldId, K_RES_LABEL), wxVERTICAL, kPageGroupBorder, 0);
    // The group's title already shows the label, so the field's own is left out.
    group.AddItem(fieldId, wxString(), 0, VGI_FIELD, KF_NO_LABEL);
    page->Add(group.CreateSizer(window, &recipe, 0), 0, wxEXPAND | wxALL, kPageGroupBorder);
    VSetControlSize(recipe, fieldId, own);
}

}  // namespace

wxSizer* BuildRecipeNotesPage(wxWindow* window, KData& recipe, int) {
    wxBoxSizer* page = NewPageBox(wxVERTICAL);
    if (!page || !recipe.IsValid())
        return page;
    page->Add(new wxStaticLine(window, wxID_ANY), 0, wxEXPAND, 0);
    VGroup brewers(0, wxString(), wxHORIZONTAL, kPageGroupBorder, 0);
    for (int id : {RECIPE_BREWER, RECIPE_ASST_BREWER})
        brewers.AddItem(id, wxString(), 0, VGI_FIELD);
    page->Add(brewers.CreateSizer(window, &recipe, 0), 0, wxEXPAND | wxALL, kPageGroupBorder);
    AddNote(page, window, recipe, RECIPE_TASTE_NOTES, kTasteNotesSize);
    AddNote(page, window, recipe, RECIPE_NOTES, kNotesSize);
    return page;
}
