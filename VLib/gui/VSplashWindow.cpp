/*
 * Defines a shared window reference that becomes null when its window is destroyed.
 */
#include "VLib/gui/VSplashWindow.h"

wxWeakRef<wxWindow> VSplashWindow;
