#pragma once

#include "VLib/core/data/KData.h"

class KSchema;
class wxWindow;

// The buttons beside the names of the recipe's profiles (style, equipment,
// mash, carbonation, fermentation and ageing): choose a stored profile into
// the recipe's own, edit the recipe's own, or save a copy of it into its
// table. Each is called with the id, the page and the recipe's working copy.

// The recipe's own record behind one of its profile links; invalid when the
// recipe has none.
KData RecipeProfile(const KData& recipe, int linkId);

// Choose (the name fields 7218, 7219, 7220, 7302, 7319): a pick from the
// profile's table, copied into the recipe's own record; the picked record
// goes. The page and the whole book show the recipe again. True.
bool OnChooseProfile(int id, wxWindow* window, KData& recipe);
// Edit (7461, 7462, 7463, 7481, 7484): the recipe's own record in its
// table's form; on OK the page and the book follow. False when the recipe has
// no such record.
bool OnEditProfile(int id, wxWindow* window, KData& recipe);
// Save (8973 to 8976): a copy of the recipe's record appended to its table,
// every view refreshed and a notice shown. True.
bool OnSaveProfile(int id, wxWindow* window, KData& recipe);

// The recipe tool pages offer the equipment's choose (7219) and edit (7462)
// through the two functions above: on a record panel outside the book they
// show that panel again.

// The fermentable a type conversion substitutes (7269 chooses, 7473 edits),
// handled as a profile: a pick from the fermentables with the in-stock box,
// copied into the recipe's own record, the picked record gone; the edit is
// false when the recipe has no such record.
bool OnConvertChooseGrain(int id, wxWindow* window, KData& recipe);
bool OnConvertEditGrain(int id, wxWindow* window, KData& recipe);

// Registers the profile buttons on the design, mash and measurements pages.
void AddProfileCommands(KSchema& recipeSchema);
