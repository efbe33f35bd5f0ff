#pragma once

class KData;
class wxSizer;
class wxWindow;

// The mash page of the recipe editor: the recipe's own mash profile with its
// steps in the order the brewer gave them, the chart of its temperatures and
// the mash, sparge and boil figures of the brew day.

wxSizer* BuildMashPage(wxWindow* window, KData& recipe, int argument);

// The step buttons follow the selection; the recipe is recalculated, the
// step list shown again and the chart drawn anew.
void RefreshMashPage(wxWindow* window, KData& recipe, int changedId = 0);

// The step buttons and the activation of a step row: the shared step-list
// operations on the recipe's own mash, then the page's update. False without
// the step list or a valid recipe.
bool OnMashStepCommand(int id, wxWindow* window, KData& recipe);
