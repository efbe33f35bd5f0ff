#pragma once

// The pages of the brew-day calculators: the water volumes, the mash
// infusion, adjustment and decoction, the boil-off, the attenuation and the
// carbonation; and the update hooks of the two whose fields depend on a choice.

class KData;
class wxSizer;
class wxWindow;

wxSizer* BuildWaterNeededPage(wxWindow* window, KData& tool, int);
wxSizer* BuildInfusionPage(wxWindow* window, KData& tool, int);
wxSizer* BuildMashAdjustPage(wxWindow* window, KData& tool, int);
wxSizer* BuildDecoctionPage(wxWindow* window, KData& tool, int);
wxSizer* BuildBoilOffPage(wxWindow* window, KData& tool, int);
wxSizer* BuildAttenuationPage(wxWindow* window, KData& tool, int);
wxSizer* BuildCarbonationPage(wxWindow* window, KData& tool, int);

// An extract brew has no mash: its mash and sparge fields are off.
void UpdateWaterNeededPage(wxWindow* window, KData& tool, int);
// Water already in the mash counts only for an infusion into it.
void UpdateInfusionPage(wxWindow* window, KData& tool, int);
