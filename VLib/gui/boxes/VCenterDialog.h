#pragma once

class wxWindow;

// Centres a window on its parent; without one, on the application's top
// window (keeping its size) when that is shown and larger; otherwise on the
// screen. The window is kept inside the display's work area. A window not
// yet shown takes that place once the window manager has framed it, its
// frame wholly inside the work area.
void VCenterDialog(wxWindow* window);
