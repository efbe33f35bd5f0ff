#pragma once

// The fermentable forms: the editor page (7406), the pick into a recipe
// (7444), the pick of a recipe-type conversion (7474), adding to the
// inventory (7491) and an inventory entry (7495).

#include "Zymora2/records/gui/ZYPageKit.h"

class KSchema;

void RegisterGrainForms(KSchema& schema);

// The editor page: the malt analysis counts for grains only (the extract
// substitute when the grain is to be mashed), the bitterness of hopped
// extract for extracts, a late-addition time for extracts and dry extracts.
FieldSwitches GrainPageEnabled(const KData& grain);
// The pick into a recipe: a late-addition time for every extract and sugar.
FieldSwitches GrainPickEnabled(const KData& grain);
