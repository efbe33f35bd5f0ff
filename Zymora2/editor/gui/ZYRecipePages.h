#pragma once

class KData;
class wxSizer;
class wxWindow;

// The recipe editor's pages of figures: yeast and starter, measurements,
// volumes and notes. The mash page has its own unit (ZYMashPage.h).

// The starter and pitching figures beside the recipe's yeasts, with the
// yeast buttons.
wxSizer* BuildRecipeYeastPage(wxWindow* window, KData& recipe, int argument);
// The design page's update, then the remove and edit buttons follow the
// selection of the yeast list.
void RefreshRecipeYeastPage(wxWindow* window, KData& recipe, int changedId);

// What was measured on brew day against what was expected, the fermentation
// graph of the ageing profile and the carbonation.
wxSizer* BuildRecipeMeasurementsPage(wxWindow* window, KData& recipe, int argument);
// Efficiencies only for a recipe with a mash, the secondary's gravity only
// with a second stage; the graph drawn anew.
void RefreshRecipeMeasurementsPage(wxWindow* window, KData& recipe, int changedId);

// The water, boil and fermenter volumes of the brew day; the design page's
// update serves it.
wxSizer* BuildRecipeVolumesPage(wxWindow* window, KData& recipe, int argument);

// The brewers' names and the two notes at a size of their own.
wxSizer* BuildRecipeNotesPage(wxWindow* window, KData& recipe, int argument);
