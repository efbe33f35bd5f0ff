#pragma once

#include <memory>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>

class wxDC;

// Whether the DC draws for paper (a printer's or a PostScript file's), where
// widgets take plain stock colours instead of gradients.
bool VIsPrinterDC(const wxDC& dc);

// Fits the context's font (the system font when it has none) to a row: when
// the height of an "X" differs by 4 pixels or more from the row height less
// 3 (at least 2), the point size is scaled to match.
void VFitFontToHeight(wxDC& dc, int rowHeight);

// A bitmap of the rectangle's size with a vertical gradient from the top
// colour to the bottom colour, masked to a box with rounded corners (radius a
// fifth of the height) from x = 10 to the right edge.
std::unique_ptr<wxBitmap> VMakeGradientBitmap(const wxRect& rect, const wxColour& top, const wxColour& bottom);

// Draws that box at the rectangle's position.
void VDrawGradientBox(wxDC& dc, const wxRect& rect, const wxColour& top, const wxColour& bottom);
