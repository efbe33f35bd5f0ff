#pragma once

// A recipe's ingredients by brewing stage, for the brew-day steps and the
// stage lists of the reports.

#include <vector>

#include "VLib/core/data/KData.h"

// The recipe's fermentation stages, 1 to 3: those of its ageing profile.
int RecipeFermentationStages(const KData& recipe);

// A new temporary list (see ZYRecipeSubLists.h) with the name and item table
// of the ingredient list, holding the recipe's items of one stage, named by
// its stage field (RECIPE_STAGE_MASH ... RECIPE_STAGE_FIRST_WORT_HOPS):
//   mash        (not Extract) mash hops, grains and adjuncts not added after
//               the boil, mash additions that are no water agent;
//   steep       (Extract only) grains and adjuncts not added after the boil;
//   boil        extracts and sugars not added after the boil, boil hops,
//               boil additions;
//   steep hops  aroma hops;
//   primary     primary additions; with one stage also the secondary
//               additions and the yeasts meant for the secondary;
//   secondary   (more than one stage) yeasts meant for it, its additions;
//   bottling    dry hops and bottling additions;
//   water prep  water profiles and water agents;
//   fermenter   fermentables added after the boil, primary yeasts;
//   first wort  (not Extract) first-wort hops.
// Bottling comes in bottling order, every other stage in display order. A
// stage empty for the recipe, any other id and a recipe without its
// ingredient list give an empty list.
int BuildStageIngredientList(const KData& recipe, int stageFieldId);

// The valid records of a list, in list order; none for a handle that is no list.
std::vector<KData> ListRecords(const KData& list);

// The recipe's items of one stage as BuildStageIngredientList lists them,
// the temporary list already deleted.
std::vector<KData> TakeStageItems(const KData& recipe, int stageFieldId);
