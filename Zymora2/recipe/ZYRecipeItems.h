#pragma once

// Reaching what a recipe holds: its ingredient list and the records behind
// its links.

class KData;

// Whether a recipe without its ingredient list is reported.
enum class MissingList { Report, Quiet };

// Opens the recipe's ingredient list into `list`. A recipe whose list record
// is missing answers false, with an assertion when `missing` says Report.
bool OpenIngredientList(const KData& recipe, KData& list, MissingList missing = MissingList::Report);

// The number in `fieldId` of the record the link field holds; 0 when the link
// leads to no record.
double GetLinkedNumber(const KData& record, int linkFieldId, int fieldId);

// Marks a recipe's ingredients as never taken from the inventory: its
// inventory_used_date goes back to its default, 1 February 1992. Records of
// other tables are left alone.
void ResetRecipeDate(KData& record);
