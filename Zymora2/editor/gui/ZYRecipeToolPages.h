#pragma once

class KData;
class wxSizer;
class wxWindow;

// The recipe tool pages: what the recipe adjustments ask before they change
// a copy of the recipe. Each shows the target beside what the recipe has
// now: a bitterness, gravity or colour against the style's range, new
// equipment, batch and efficiency to scale to, or the brewing type to
// convert to with the fermentable that stands in for the grain.

wxSizer* BuildTargetIbuPage(wxWindow* window, KData& recipe, int argument);
wxSizer* BuildTargetGravityPage(wxWindow* window, KData& recipe, int argument);
// The target's beer-colour swatch comes first when one exists.
wxSizer* BuildTargetColorPage(wxWindow* window, KData& recipe, int argument);
// The "restore targets" box opens as the brewer last left it.
wxSizer* BuildScaleRecipePage(wxWindow* window, KData& recipe, int argument);
wxSizer* BuildConvertRecipePage(wxWindow* window, KData& recipe, int argument);

// The target's bar follows the typed target, with the style's range as its
// tooltip.
void RefreshTargetIbuPage(wxWindow* window, KData& recipe, int changedId);
void RefreshTargetGravityPage(wxWindow* window, KData& recipe, int changedId);
// The same, and the swatch shows the target colour.
void RefreshTargetColorPage(wxWindow* window, KData& recipe, int changedId);
// The recipe's figures again; the boil size typed only while it is not
// calculated.
void RefreshScaleRecipePage(wxWindow* window, KData& recipe, int changedId);
// The recipe's figures again.
void RefreshConvertRecipePage(wxWindow* window, KData& recipe, int changedId);
