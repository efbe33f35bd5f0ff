#pragma once

// The pages of the hop tools: the hop ageing tool with its button that takes
// a stored hop, and the bitterness tool with its own list of hop additions
// and the buttons that add, edit and remove them.

#include "VLib/gui/forms/VDialogTemplate.h"

class KData;
class wxSizer;
class wxWindow;

wxSizer* BuildHopAgePage(wxWindow* window, KData& tool, int argument);
bool TakeHopForAgeing(int id, wxWindow* window, KData& tool);

wxSizer* BuildBitternessPage(wxWindow* window, KData& tool, int argument);
// The edit and remove buttons need a selected hop.
void UpdateBitternessPage(wxWindow* window, KData& tool, int changedId);
// Attaches the add, edit and remove buttons (and the list's activation) to
// the bitterness tool's form.
void AddBitternessCommands(VDialogTemplate& form);
