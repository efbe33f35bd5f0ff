#pragma once

// The yeast starter tool's page: the wort, the yeast's viability, the liquid
// yeast and its starter, dry yeast, slurry, and the button to its settings.

class KData;
class wxSizer;
class wxWindow;

wxSizer* BuildYeastStarterPage(wxWindow* window, KData& tool, int argument);
// The viability follows the production date or is typed; while it follows
// the date the typed field keeps the last computed value, so that unticking
// starts from it.
void UpdateYeastStarterPage(wxWindow* window, KData& tool, int changedId);
bool ShowYeastStarterSettings(int id, wxWindow* window, KData& tool);
