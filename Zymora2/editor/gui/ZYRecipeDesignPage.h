#pragma once

class KData;
class wxSizer;
class wxWindow;

// The design page of the recipe editor: what the recipe is, its ingredients,
// its figures against the style's ranges, its profiles, the picture and the
// custom fields the brewer chose.

// The layout of the design page.
wxSizer* BuildRecipeDesignPage(wxWindow* window, KData& recipe, int argument);

// The update pass of the design page (and of the volumes page, which has no
// ingredient list): enables what the recipe's type and fermentation stages
// allow, recalculates, and shows the ingredients, the picture and the bars
// again. `changedId` 0 means everything.
void RefreshRecipePage(wxWindow* window, KData& recipe, int changedId);

// A click on a style bar asks the main window for the matching recipe
// adjustment; the alcohol bar and other ids ask nothing. Always true.
bool OnStyleBarClick(int id, wxWindow* window, KData& recipe);
