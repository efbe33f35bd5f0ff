#pragma once

// The water profile tool's page: the grid of the waters, the salts and their
// ppm, the result and its difference from the target, and the seven buttons
// that load waters from the Water table, store the salts into it, solve and
// reset.

class KSchema;
class wxSizer;
class wxWindow;
class KData;

wxSizer* BuildWaterProfilePage(wxWindow* window, KData& tool, int argument);

// Attaches the buttons' functions to the tool's form.
void RegisterWaterProfileButtons(KSchema& schema);
