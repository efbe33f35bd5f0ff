#pragma once

// The brew-day texts without timing: how the grains are sparged and the
// fermentation stages with their dates, days and temperatures. Computed
// fields sparge_steps, primary_step, secondary_step and tertiary_step.

#include <wx/string.h>

class KData;

void BuildSpargeStepsText(KData& recipe, wxString& out);
void BuildPrimaryStepText(KData& recipe, wxString& out);
// Empty unless the recipe has a second (third) fermentation stage.
void BuildSecondaryStepText(KData& recipe, wxString& out);
void BuildTertiaryStepText(KData& recipe, wxString& out);
