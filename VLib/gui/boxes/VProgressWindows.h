#pragma once

#include <memory>

#include <wx/string.h>

#include "VLib/core/services/VProgress.h"

// The windows behind VStartProgress. Each shows while the answered object
// lives and goes with it.

// A progress dialog without parent, application-modal, smooth, with the
// maximum 1000: a percentage p sets it to p x 10 and keeps its message.
std::unique_ptr<VProgress> VShowProgressDialog(const wxString& title, const wxString& message);

// The splash window of an image, centred on the screen, without time-out,
// above other windows and without a taskbar entry, with a smooth gauge named
// "gauge" at (50, 200), 412 x 24 pixels, set to the percentage, and above it
// a line "splash-status" with the message and the percentage; each change is
// painted before the call returns.
// It is registered as VSplashWindow while it shows. None when the image
// does not load (nothing is logged).
std::unique_ptr<VProgress> VShowSplashProgress(const wxString& imagePath);
