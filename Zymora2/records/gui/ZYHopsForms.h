#pragma once

// The hop forms: the editor page (7403) of a stored hop or a recipe's hop,
// the pick into a recipe (7445), adding to the inventory (7490) and an
// inventory entry (7494).

#include "Zymora2/records/gui/ZYPageKit.h"

class KSchema;

void RegisterHopsForms(KSchema& schema);

// The recipe's fields (amount, use and times) are shown on a hop of a
// recipe, the inventory on a stored hop.
FieldSwitches HopPageShown(const KData& hop);
// The boil time counts for every use but Dry Hop, the dry-hop time only for it.
FieldSwitches HopTimesEnabled(const KData& hop);
