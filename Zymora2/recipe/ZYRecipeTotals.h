#pragma once

// Totals over a recipe's ingredient list. Without a list they assert and
// answer 0.

class KData;

// The weight of every fermentable, whatever its type (oz).
double RecipeGrainWeight(KData& recipe);
// The weight of every hop (oz).
double RecipeTotalHops(KData& recipe);
// The cost of every item of every table.
double RecipeTotalCost(KData& recipe);
