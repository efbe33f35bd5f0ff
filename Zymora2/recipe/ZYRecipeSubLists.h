#pragma once

// Temporary lists of some of a recipe's ingredients, for the reports and the
// brew-day pages. Such a list does not own its items: the caller deletes it
// with KData::Delete when done, and the items stay in the recipe.

#include <vector>

#include <wx/string.h>

class KData;
class KDb;

// A new empty list of `itemTableId` records that does not own them.
int CreateTemporaryList(KDb* db, int listId, int itemTableId, const wxString& name);

// The orders of the sub-lists, as KData::SortList sort keys, built once
// and shared by whoever lists a recipe's items: the display order (brewing
// order, then kind, then the larger amount first) and the bottling order
// (kind, then name).
const std::vector<int>& IngredientDisplayOrder();
const std::vector<int>& IngredientBottlingOrder();

// A new temporary list named after the table (its short name), of item table
// `listItemTableId`, holding the recipe's items of table `tableId` in
// display order. A recipe without its ingredient list gives an empty list.
int BuildIngredientSubList(const KData& recipe, int tableId, int listItemTableId);
