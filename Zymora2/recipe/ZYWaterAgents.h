#pragma once

// The brewing salts of a water profile as "Water Agent" additions of a recipe.

class KData;

// The names of the six salts (string resources), in the order the recipe
// editor offers them: gypsum, table salt, Epsom salt, calcium chloride,
// baking soda, chalk.
enum WaterAgentName : int {
    TEXT_AGENT_GYPSUM = 8557,
    TEXT_AGENT_SALT = 8558,
    TEXT_AGENT_EPSOM = 8559,
    TEXT_AGENT_CALC = 8560,
    TEXT_AGENT_BAKE = 8561,
    TEXT_AGENT_CHALK = 8562,
};

// Appends to `list` a misc item for the salt in field `saltFieldId` of the
// water: the Misc table's record named by `nameTextId` copied, or a new
// "Water Agent" mash addition of that name measured in grams. Its amount is
// the salt for the water's volume in the recipe (the profile's salt amounts
// are for its salt volume), in the item's weight unit (ounces for a unit
// that is no weight). A salt of about nothing adds no item.
void AddWaterAgents(const KData& recipe, KData& list, const KData& water, int saltFieldId, int nameTextId);
