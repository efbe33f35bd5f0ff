#include "Zymora2/editor/gui/ZYRecipeEditorBook.h"

#include <algorithm>

#include <wx/sizer.h>

#include "VLib/core/data/KData.h"
#include "VLib/gui/controls/VSlider.h"
#include "VLib/gui/forms/VBook.h"
#include "VLib/gui/forms/VDX.h"
#include "VLib/gui/forms/VFieldExchange.h"
#include "VLib/gui/forms/VPanel.h"
#include "Zymora2/editor/gui/ZYEditorIds.h"
#include "Zymora2/editor/gui/ZYRecipeDesignPage.h"
#include "Zymora2/recipe/ZYRecipe.h"
#include "Zymora2/records/gui/ZYPageKit.h"

namespace {

// The standard width fits the design page in a main window of 1200 pixels
// beside its sidebar; a wider page makes the book wider while it is shown.
const wxSize kBookSize(900, 1000);
const wxSize kBookMinSize(900, 925);
// The book's own height above its pages.
constexpr int kBookChrome = 48;
// A design page that does not fit gets at least this height.
constexpr int kTallPageHeight = 935;

// The pages after the design page, in book order.
constexpr int kLaterPages[] = {PAGE_RECIPE_YEAST,        PAGE_RECIPE_MASH,    PAGE_RECIPE_BREW_TIMERS,
                               PAGE_RECIPE_MEASUREMENTS, PAGE_RECIPE_VOLUMES, PAGE_RECIPE_NOTES};

// The record and working copy the pages attach to: the editor panel's, or
// the recipe itself on a plain window.
struct PageSource {
    KDb* db = nullptr;
    int recordId = 0;
    int workId = 0;
};

PageSource SourceOf(wxWindow* window, KData& recipe) {
    if (auto* panel = dynamic_cast<VPanel*>(window); panel && panel->m_work.IsValid())
        return {panel->m_work.GetDb(), panel->m_source_record.GetId(), panel->m_work.GetId()};
    return {recipe.GetDb(), recipe.GetId(), recipe.GetId()};
}

// What a page's controls need, whatever size the page was last given.
wxSize PageNeed(wxWindow* page) {
    wxSizer* sizer = page->GetSizer();
    return sizer ? sizer->CalcMin() : page->GetBestSize();
}

// The book takes the size the shown page needs, and the window scrolls over
// that size only; a larger window gives the book and the page its room.
void FitBookToPage(VBook* book, wxWindow* page, wxWindow* window) {
    const RecipeBookSizes sizes = RecipeBookSizesFor(PageNeed(page));
    page->SetSize(sizes.page);
    book->SetMinSize(sizes.book);
    window->SetVirtualSize(sizes.book);
    // While the editor is built, its sizer is not the window's yet.
    if (window->GetSizer())
        window->Layout();
    else
        book->SetSize(sizes.book);
}

VPanel* AddRecipePage(VBook* book, const PageSource& source, int formId, const wxSize& size, bool activated,
                      wxWindow* window) {
    auto* page = new VPanel(book, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL, "VPanel");
    // The later pages exchange with the working copy as they are shown and
    // left; the design page is always current when the book is saved, and
    // gives its list whatever room a larger window has.
    page->m_page_mode = activated;
    page->m_form_fills = !activated;
    page->AttachRecord(source.db, source.recordId, formId, nullptr, source.workId);
    page->m_scroll_with_parent = true;
    book->AddPage(page, formId);
    page->Bind(wxEVT_SHOW, [book, page, window](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            FitBookToPage(book, page, window);
    });
    return page;
}

}  // namespace

RecipeBookSizes RecipeBookSizesFor(const wxSize& pageBest) {
    const wxSize standardPage(kBookMinSize.x, kBookMinSize.y - kBookChrome);
    if (pageBest.x <= standardPage.x && pageBest.y <= standardPage.y)
        return {kBookMinSize, standardPage};
    const wxSize page(pageBest.x, std::max(pageBest.y, kTallPageHeight));
    return {wxSize(page.x, page.y + kBookChrome), page};
}

wxSizer* BuildRecipeEditor(wxWindow* window, KData& recipe, int) {
    if (!window || !recipe.IsValid())
        return nullptr;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* book = new VBook(window, EDITOR_BOOK, wxDefaultPosition, kBookSize);
    if (auto* panel = dynamic_cast<VPanel*>(window)) {
        panel->AddChildPanel(book);
        // The book grows with the window that holds it.
        panel->m_form_fills = true;
    }
    book->SetMinSize(kBookMinSize);
    sizer->Add(book, 1, wxEXPAND, 0);
    window->SetVirtualSize(kBookMinSize);

    const PageSource source = SourceOf(window, recipe);
    VPanel* design = AddRecipePage(book, source, PAGE_RECIPE_DESIGN,
                                   wxSize(kBookMinSize.x, kBookMinSize.y - kBookChrome), false, window);
    FitBookToPage(book, design, window);
    for (int formId : kLaterPages)
        AddRecipePage(book, source, formId, wxDefaultSize, true, window);
    book->EnablePage(PAGE_RECIPE_MASH, recipe.GetInt(RECIPE_TYPE) != RECIPE_EXTRACT);
    book->BuildButtonBar();
    book->SelectPage(0);
    return sizer;
}

void RefreshRecipeFromHandler(wxWindow* window, KData& recipe) {
    if (!window)
        return;
    if (auto* panel = dynamic_cast<VPanel*>(window)) {
        panel->UpdateControls(0);
        return;
    }
    RefreshRecipePage(window, recipe, 0);
}

void ReloadRecipeBook(wxWindow* window) {
    auto* panel = dynamic_cast<VPanel*>(window);
    if (!panel)
        return;
    auto* book = dynamic_cast<VBook*>(panel->GetParent());
    if (!dynamic_cast<VBook*>(panel) && book)
        book->TransferData(false);
    else
        panel->TransferData(false);
}

void RefreshRecipeSlider(wxWindow* window, int barId) {
    if (auto* bar = dynamic_cast<VSlider*>(window ? window->FindWindow(barId) : nullptr))
        bar->UpdateFromRecord();
}

void ShowRecipeBoilSize(wxWindow* window, KData& recipe) {
    const bool calculated = recipe.GetInt(RECIPE_CALC_BOIL) != 0;
    EnableFields(window, recipe, {{RECIPE_BOIL_SIZE, !calculated}});
    if (calculated)
        VTransferToControl(recipe, VDX(window, false), RECIPE_BOIL_SIZE);
}
