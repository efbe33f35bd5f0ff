#pragma once

#include <functional>

class wxSplitterWindow;

// Keeps a splitter's sash where `position` answers for the splitter's width
// (split vertically) or height, through every size the window passes on its
// way to the screen and after: the sash follows the window instead of the
// toolkit's gravity, which moves it by a fraction of each change and so
// drifts. A negative answer leaves the sash where it is.
void VKeepSash(wxSplitterWindow* splitter, std::function<int(int extent)> position);

// The same for the share of the width or height that an option stores in
// per mille. Only a drag of the sash, which its owner stores, changes the
// share. `optionId` answers the option of the current split; 0 leaves the
// sash where it is.
void VKeepSashShare(wxSplitterWindow* splitter, std::function<int()> optionId);
