#pragma once

#include <wx/string.h>

class wxFrame;

// The program's one help window: the local help pages in a web view of a
// frame of their own, so that help needs no browser. Asked again it shows the
// new page and comes to the front. Links that lead off the help pages open in
// the system's browser.
// False when the system has no web view to show pages with.
bool VShowHelpPage(const wxString& url);

// The help window while it is open, else null.
wxFrame* VOpenHelpWindow();

// The address the help window was last asked to show ("" when none is open).
wxString VHelpWindowPage();
