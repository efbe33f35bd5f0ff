#pragma once

// What the tool pages share: keeping an edit with the "Tools" list, the
// titled group of fields with a raised button under them, two columns of
// fields side by side in one titled group, and the settings buttons that open
// the Options dialog through the installed hook.

#include <initializer_list>

class KData;
class wxSizer;
class wxWindow;

// Autosave writes the tool records with the list that holds them.
void MarkToolsChanged(const KData& tool);

// The group of `titleId` with its fields as a two-column grid and, below them,
// the raised button of `buttonId`, added to the parent.
void AddToolGroupWithButton(wxSizer* parent, wxWindow* window, KData& tool, int titleId,
                            std::initializer_list<int> fields, int buttonId);

// The group of `titleId` holding two grids of fields side by side.
void AddToolGroupOfTwo(wxSizer* parent, wxWindow* window, KData& tool, int titleId, std::initializer_list<int> left,
                       std::initializer_list<int> right);

// A settings button: keeps what the page shows, opens the Options dialog on
// `pageId` through the hook, then keeps the page's values again and shows the
// results anew. True: the command is handled.
bool ShowToolSettings(wxWindow* window, KData& tool, int pageId);
