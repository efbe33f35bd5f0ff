#pragma once

#include <wx/gdicmn.h>

class KData;
class wxSizer;
class wxWindow;

// The recipe editor's book: the page book (window 8029) of the recipe's
// form, whose pages are record panels on the editor's working copy, so that
// an edit on one page is seen by all of them.

// The layout of the editor's form: the book with the design page first and
// the yeast, mash, brew timers, measurements, volumes and notes pages after
// it, each saving its controls when left and reloading them when shown. The
// mash page's button is enabled for recipes with a mash only. On a record
// panel, the book joins the panel's child panels.
wxSizer* BuildRecipeEditor(wxWindow* window, KData& recipe, int argument);

// The sizes the book and its design page take for the design page's best
// size: a page that fits the standard page keeps the standard sizes; a
// larger one makes the page its best width and at least 935 pixels high,
// and the book that plus the book's 48 pixels.
struct RecipeBookSizes {
    wxSize book;
    wxSize page;
};
RecipeBookSizes RecipeBookSizesFor(const wxSize& pageBest);

// What every handler of the editor's pages calls after changing the recipe:
// the page's update pass (a record panel's, else the design page's rules on
// the window).
void RefreshRecipeFromHandler(wxWindow* window, KData& recipe);

// Shows the recipe again on every page of the book the window is a page of
// (or the window itself when it is a record panel outside a book), after a
// linked profile changed values that several pages show.
void ReloadRecipeBook(wxWindow* window);

// Reads one range bar of the window again from the recipe.
void RefreshRecipeSlider(wxWindow* window, int barId);

// The boil size is typed only while it is not calculated; a calculated one
// is shown again, as it follows the equipment and the batch.
void ShowRecipeBoilSize(wxWindow* window, KData& recipe);
