#pragma once

#include <functional>

// GUI tests run without the application's main loop: these let the toolkit
// run what is waiting (native events, queued calls, idle handlers, delayed
// window deletion).
void ZyRunPendingEvents();

// Runs pending events until the condition holds or the time is up; answers
// whether the condition held.
bool ZyPumpUntil(const std::function<bool()>& condition, long maxMilliseconds = 5000);

class wxTopLevelWindow;
class wxWindow;
class wxSize;

// Under a window manager a shown window comes on screen later: the manager
// frames it, maps it and places it, and on the way the toolkit passes it
// through sizes of its own. These wait until that is over: the window mapped
// as the toolkit has seen it, framed, and at `size` (the frame included),
// its window inside the manager's frame at that size less the frame. They fail the test with
// a screenshot of the screen when that never comes.
bool ZyWaitUntilManaged(wxTopLevelWindow* window, const wxSize& size);
// The same for a window whose size the program chose, a dialog fitted to its
// pages: it waits until its size counts the manager's frame, is no less than
// its least size, and the window stands where the program placed it.
bool ZyWaitUntilSettled(wxTopLevelWindow* window);
// Shows a window not shown before and waits until it is on screen at the
// size it was given. (A window hidden after it was on screen answers its
// size less the frame: wait for it with ZyWaitUntilManaged.)
bool ZyShowOnScreen(wxTopLevelWindow* window);

// Waits until the window is shown on screen, then clicks the left mouse
// button at its centre through the display, as a user would; answers
// whether the window came on screen. The click's events still need pumping.
bool ZyClickOnScreen(wxWindow* window);
