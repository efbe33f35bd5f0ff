#pragma once

#include <functional>

#include <wx/gdicmn.h>

class wxTopLevelWindow;

// A window manager places a new top-level window where it likes and drops a
// place the program asked for before the window was mapped. The window is
// moved to `place` (its frame's top-left corner, as GetPosition answers it)
// once the manager has mapped it; `then` runs after that move. A window that
// is destroyed first takes nothing.
void VPlaceOnMap(wxTopLevelWindow* window, wxPoint place, std::function<void()> then = {});
// As VPlaceOnMap, and once the manager has framed the window its frame is
// kept wholly inside the work area of its display (the screen less the
// panels): moved in, and made smaller when it is larger than that area.
void VPlaceOnMapInWorkArea(wxTopLevelWindow* window, wxPoint place);
// The work area of the display that holds most of the window.
wxRect VWorkAreaOf(const wxWindow* window);
// True from VPlaceOnMap until the manager has moved the window to its place:
// until then a point on the window may not be where it will stand. A manager
// that refuses the move leaves it true; nothing but waiting depends on it.
bool VAwaitingPlace(wxTopLevelWindow* window);

// Where the window's frame stands, as a move to that place keeps it there
// (the toolkit's own answer may leave the manager's frame out).
wxPoint VFramePlace(wxTopLevelWindow* window);
// Moves the window's frame there.
void VMoveFrame(wxTopLevelWindow* window, wxPoint place);
