#pragma once

// The state a recipe pushes into its ingredient items and its mash before its
// figures are right, its brewing order, and the recipe as native XML.

#include <wx/string.h>

class KData;

// The callback of `recalc`; reading that field recalculates a recipe, which
// every caller does after a change and before the figures are shown:
//   - the equipment recalculates itself;
//   - every item is marked as a recipe item (misc items have no mark); a
//     fermentable gets its share of the grain weight and its boil time (a
//     late extract, sugar or dry extract its own extract_boil_time, anything
//     else the recipe's boil); a yeast gets the brew day as its viability date;
//   - unless the recipe is an extract, the mash takes the tun of the
//     equipment, the deadspace adjustment when the equipment asks for it and,
//     in a bag, the bag volume, and its steps are scaled to the weight of the
//     mashed grain (grains and adjuncts not added after the boil);
//   - the items are numbered in brewing order (SortRecipeIngredients);
//   - every hop gets its share of the bitterness of the selected formula
//     (ibu_contribution, hop_percent).
// Without an ingredient list it asserts once and changes nothing. Answers 0.
double RecalcRecipe(KData& recipe);

// Gives every item of the ingredient list its 1-based place in brewing order
// (sort_index): by phase, kind, amount (larger first) and name. The list
// itself keeps its order.
void SortRecipeIngredients(KData& recipe);

// The computed text `zymx`: the recipe alone in a "Recipes" list, written as
// a recipes table file would hold it.
void RecipeXmlText(KData& recipe, wxString& text);
