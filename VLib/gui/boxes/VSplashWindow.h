#pragma once

#include <type_traits>  // wx/weakref.h uses it without including it

#include <wx/weakref.h>
#include <wx/window.h>

// The splash window shown while the tables load, registered so that an error
// box is never covered by it. A weak reference: it empties itself when the
// window is destroyed, so a forgotten reset cannot leave it dangling.
extern wxWeakRef<wxWindow> VSplashWindow;
