#pragma once

#include <functional>

#include <gtest/gtest.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

class wxDC;
class wxWindow;

// Own-drawn windows are checked by drawing into a memory DC and reading its
// pixels: no screen, no window manager, no timing.

// What `draw` paints into a memory DC of `size`, first filled with `background`.
wxImage ZyRender(const wxSize& size, const std::function<void(wxDC&)>& draw, const wxColour& background = *wxWHITE);
// What `paint` paints of a window, at the window's size.
wxImage ZyRender(const wxWindow* window, const std::function<void(wxDC&)>& paint);

// Whether the pixel is within `tolerance` of the colour on each channel.
testing::AssertionResult ZyColourNear(const wxImage& image, int x, int y, const wxColour& expected, int tolerance = 3);
// Whether some pixel of the area is within `tolerance` of the colour (text
// is antialiased: only its strokes have the full colour).
testing::AssertionResult ZyAreaHasColour(const wxImage& image, const wxRect& area, const wxColour& expected,
                                         int tolerance = 3);
// The smallest rectangle holding every pixel of the area within `tolerance`
// of the colour; empty when there is none.
wxRect ZyColourBounds(const wxImage& image, const wxRect& area, const wxColour& colour, int tolerance = 3);
// The smallest rectangle holding what is drawn in the area: every pixel that
// differs by more than `contrast` on some channel from the area's most
// common colour; empty when nothing stands out.
wxRect ZyShapeBounds(const wxImage& image, const wxRect& area, int contrast = 60);
// How many different colours the area's pixels have: a picture drawn at its
// own size has only its own, an enlarged or shrunk one many blends.
int ZyColourCount(const wxImage& image, const wxRect& area);
