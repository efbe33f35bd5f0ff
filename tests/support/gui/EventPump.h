#pragma once

#include <functional>

// GUI tests run without the application's main loop: these let the toolkit
// run what is waiting (native events, queued calls, idle handlers, delayed
// window deletion).
void ZyRunPendingEvents();

// Runs pending events until the condition holds or the time is up; answers
// whether the condition held.
bool ZyPumpUntil(const std::function<bool()>& condition, long maxMilliseconds = 5000);

class wxWindow;

// Waits until the window is shown on screen, then clicks the left mouse
// button at its centre through the display, as a user would; answers
// whether the window came on screen. The click's events still need pumping.
bool ZyClickOnScreen(wxWindow* window);
