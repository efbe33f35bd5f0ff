#pragma once

class KData;
class KSchema;
class wxWindow;

// The buttons beside a recipe page's ingredient list. Each is called with the
// button's id, the page and the recipe's working copy after the page saved
// its controls; it changes the working copy in place and shows it again.
// True: handled (the page repaints); false lets the event go on.

// Add Grain, Hops, Misc, Yeast or Water: a pick from the table's list that
// becomes the last item, selected. A hop or fermentable is offered the
// default amount of the options, water the recipe's batch. True.
bool OnAddIngredient(int id, wxWindow* window, KData& recipe);

// Asks whether the salts of the recipe's water item `waterId` should be
// added as water agents, when it has any and a volume; Yes adds them to the
// list.
void OfferWaterAgents(KData& recipe, KData& ingredients, int waterId);

// Removes the selected item, selects the row above it (the first row when it
// was the first) and deletes the item. False when nothing is selected.
bool OnRemoveIngredient(int id, wxWindow* window, KData& recipe);

// Edits the selected item in its table's form, then selects it again. True.
bool OnEditIngredient(int id, wxWindow* window, KData& recipe);

// Amount + and -: the selected item's amount moved by its kind's step.
// False when nothing is selected.
bool OnIngredientAmountStep(int id, wxWindow* window, KData& recipe);

// Time + and -: the selected item's time moved by its kind's step. False
// when nothing is selected, and for items that are no ingredient.
bool OnIngredientTimeStep(int id, wxWindow* window, KData& recipe);

// Replace: the selected item offered again in its pick form, keeping its
// amounts and times; the choice is copied into the item, which keeps its
// place and record id. True.
bool OnReplaceIngredient(int id, wxWindow* window, KData& recipe);

// Registers the ingredient buttons on the recipe editor's pages that have an
// ingredient list: all of them on the design page, the yeast's on the yeast
// page.
void AddIngredientCommands(KSchema& recipeSchema);
