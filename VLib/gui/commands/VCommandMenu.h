#pragma once

#include <functional>
#include <memory>

#include <wx/string.h>

#include "VLib/gui/commands/VPopupPosition.h"

class KCommand;
class wxMenu;
class wxWindow;

// Builds the menu of a list of resource ids (0 a separator, a negative id
// ends the list) with a title. The resource database installs its
// KResource::NewMenu here; without a maker no menu can be built.
using VResourceMenuMaker = std::function<std::unique_ptr<wxMenu>(const int* ids, const wxString& title)>;
// Installs a maker (an empty one removes it) and answers the previous one.
VResourceMenuMaker VSetResourceMenuMaker(VResourceMenuMaker maker);

// Where the command's popup menu of `itemCount` items opens: below its source
// window, in that window's parent (the top-level window when it has none; a
// drawn button counts the width of its label text plus 73), or at (100, 100)
// in the top-level window without a source. `parent` receives the window the
// menu opens in; null without a top-level window.
VPopupPoint VCommandPopupPosition(const KCommand& command, bool atTop, wxWindow*& parent);

// The command record's KCommand::PopupMenu: pops up the menu of the resource
// ids and answers the toolkit's result. False without a top-level window or
// without a menu.
bool VPopupMenu(const KCommand& command, const int* ids, bool atTop, const wxString& title);
