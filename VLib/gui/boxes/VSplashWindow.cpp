/*
 * Defines the one splash reference that the progress code sets and the error sink reads.
 */
#include "VLib/gui/boxes/VSplashWindow.h"

wxWeakRef<wxWindow> VSplashWindow;
