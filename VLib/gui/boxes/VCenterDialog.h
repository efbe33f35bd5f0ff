#pragma once

class wxWindow;

// Centres a window on its parent; without one, on the application's top
// window (keeping its size); without that, on the screen.
void VCenterDialog(wxWindow* window);
