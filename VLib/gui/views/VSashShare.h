#pragma once

#include <functional>

class wxSplitterWindow;

// Keeps a splitter's sash at the share of its width (split vertically) or
// height that an option stores in per mille, through every size the window
// passes on its way to the screen and after: the sash follows the window
// instead of the toolkit's gravity, which moves it by a fraction of each
// change and so drifts from the stored share. Only a drag of the sash, which
// its owner stores, changes the share. `optionId` answers the option of the
// current split; 0 leaves the sash where it is.
void VKeepSashShare(wxSplitterWindow* splitter, std::function<int()> optionId);
