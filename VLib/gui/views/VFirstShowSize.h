#pragma once

class wxTopLevelWindow;

// A top-level window about to be shown for the first time is given the size
// it will be shown at. The toolkit realizes such a window at a placeholder
// size of one pixel and, while it waits for the window manager's frame
// extents, lays the whole window out at that size once: every scroll bar
// and the menu bar then get less room than they need, which GTK reports as
// critical warnings. Does nothing for a window shown before.
void VGiveFirstShowSize(wxTopLevelWindow* window);
