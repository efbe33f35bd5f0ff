#pragma once

#include <functional>

#include <wx/gdicmn.h>

class wxTopLevelWindow;

// The client area of the display that holds the main window (the first
// display when there is none, or it lies on no display).
wxRect MainDisplayArea();

// Fits a window's rectangle into a display's client area: the size is cut to
// the area; centred, it is placed in the middle of the area; otherwise a
// window reaching past the right or bottom edge is pushed back so that it
// ends flush with that edge, and one left of or above the area is moved to
// its left or top edge.
void ClampToDisplay(wxPoint& position, wxSize& size, bool centre, const wxRect& area);
// The same in MainDisplayArea.
void ClampToDisplay(wxPoint& position, wxSize& size, bool centre);

// Whether a window of that size fills the area as a maximised one does
// (within a tenth of it each way, for the frame the manager draws).
bool FillsArea(const wxSize& size, const wxRect& area);

// Where the main window opens, from options 7557 to 7561: the stored place
// and size fitted into the area, and whether it is maximised over them.
struct ZYMainPlacement {
    bool maximised = false;
    wxRect rect;
};
ZYMainPlacement PlanMainPlacement(const wxRect& area);

// What the main window's close stores: whether it was maximised, and its
// place (0, 0 when it was iconised). Its size is stored as it changes.
void StoreClosedPlacement(bool maximised, bool iconised, const wxPoint& position);
// Sizes of at least 61 x 61 become options 7559 and 7560; smaller ones are
// passing states of a resize and change nothing.
void StoreMainSize(const wxSize& size);

// Runs what the main window's first showing opens (the getting-started page)
// once the window manager has the window in its stored place, so that the
// user meets nothing in the window before; at once when it is there.
void RunWhenMainWindowPlaced(std::function<void()> opening);
