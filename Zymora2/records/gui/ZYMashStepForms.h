#pragma once

// The step editor (7432), which the mash profile page and the recipe
// editor's mash page open in a modal panel on a step.

#include "Zymora2/records/gui/ZYPageKit.h"

class KSchema;

void RegisterMashStepForms(KSchema& schema);

// The water of a decoction comes from the mash itself: its amount is not typed.
bool MashStepAmountReadOnly(const KData& step);
// Only an infusion adds water of a temperature of its own.
FieldSwitches MashStepEnabled(const KData& step);
