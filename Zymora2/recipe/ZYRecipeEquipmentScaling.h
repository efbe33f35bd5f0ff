#pragma once

// Moving a recipe onto another equipment profile: every amount follows the
// change of batch size, mashed grains also the change of efficiency, and the
// new profile replaces the recipe's own equipment record.

class KData;

// Scales the ingredients onto `equipment` and, when `restoreTargets`, brings
// colour, gravity and bitterness back to their values before. False with
// nothing changed when the recipe's batch size is 0 or less.
bool ScaleRecipeToEquipment(KData& recipe, const KData& equipment, bool restoreTargets);

// Scales the ingredients by the batch ratio (grains and adjuncts of a mashed
// recipe also by the inverse efficiency ratio) and copies the equipment in.
// With the same batch size, boil size and efficiency only the profile is
// replaced. False with nothing changed when the recipe's batch size is 0 or
// less.
bool ScaleIngredientsToEquipment(KData& recipe, const KData& equipment);
