#pragma once

#include <vector>

#include <wx/gdicmn.h>

// The pop-up windows (menus, tooltips, drop-downs: override-redirect windows)
// mapped on the test's display now, of any program; seen through the X server,
// so that a menu the toolkit does not report (a web view's own) is counted too.
int ZyShownPopupCount();
// Where they lie on the screen.
std::vector<wxRect> ZyShownPopupRects();
