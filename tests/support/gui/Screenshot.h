#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

// Saves what a shown window shows as a PNG file in the build tree's
// screenshot folder, named after the running test and the suffix; answers
// the file's path. The window's top-level window is raised above the test's
// other windows and painted anew first, and the pixels are read from its own
// surface. A failure to save,
// or a window that is not painted again, fails the test. Of a top-level
// window it holds what lies inside the window manager's frame.
wxString ZySaveScreenshot(wxWindow* window, const wxString& suffix = wxString());

// Where `part` lies in a screenshot of `shown` (the window itself or one
// that holds it).
wxRect ZyRectInScreenshot(wxWindow* shown, wxWindow* part);
