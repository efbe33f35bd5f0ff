#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

// The root window's pixels as they are now, read on a connection of its own;
// not ok when the display did not answer.
wxImage ZyScreenImage();

// Whether the image holds more than one colour: a page that has drawn, not
// the blank a web view shows before its content comes.
bool ZyImageShowsInk(const wxImage& image);
// The same for the screen inside the rectangle (screen coordinates).
bool ZyScreenShowsInk(const wxRect& rect);

// Where a screenshot goes: the build tree's screenshot folder, the file named
// after the running test and the suffix.
wxString ZyScreenshotPath(const wxString& suffix);

// Saves the whole screen as it is now (every program's windows and the
// window manager's frames), named after the running test and the step. Reads
// the display on a connection of its own, so it is safe inside any loop.
// Answers the file's path; a failure to read or save fails the test.
wxString ZySaveScreenScreenshot(const wxString& step);
