#pragma once

class wxWindow;

// Centres a window on its parent; without one, on the application's top
// window (keeping its size); without that, on the screen. A window not yet
// shown takes that place once the window manager has mapped it.
void VCenterDialog(wxWindow* window);
