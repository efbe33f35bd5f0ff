#pragma once

// The recipe editor's nudges of one ingredient item: its amount by the step
// the options give its kind, and its time by the kind's own unit of time.

class KData;

// The amount step of the item's kind (the Hops, Grain, Misc, Water or Yeast
// step option, in stored units); 1 for any other kind.
double IngredientAmountStep(const KData& item);

// Adds `step` (negative to take away) to the item's amount; a result below
// 0 or of about nothing becomes 0. False for an invalid item.
bool StepIngredientAmount(KData& item, double step);

// Moves the item's time one step in `direction` (+1 or -1): a dry hop by a
// day, a hop in the boil by 5 minutes, a late extract, sugar or dry extract
// by 5 minutes, a misc item in the boil or mash by 5 minutes and any other
// misc item by 1; never below 0. Other fermentables keep their time. False
// for water, yeast and anything that is no ingredient, which change nothing.
bool StepIngredientTime(KData& item, int direction);
