#pragma once

#include <wx/string.h>

class wxWindow;

// Saves what a shown window shows on the (virtual) screen as a PNG file in
// the build tree's screenshot folder, named after the running test and the
// suffix; answers the file's path. A failure to save fails the test.
wxString ZySaveScreenshot(wxWindow* window, const wxString& suffix = wxString());
