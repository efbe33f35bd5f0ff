#pragma once

// The carbonation forms: the profile page (7478) and the pick into a recipe
// (7479).

#include "Zymora2/records/gui/ZYPageKit.h"

class KSchema;

void RegisterCarbonationForms(KSchema& schema);

// A forced carbonation has no primer; its fields keep their values.
FieldSwitches CarbonationPrimerEnabled(const KData& carbonation);
