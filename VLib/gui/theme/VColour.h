#pragma once

#include <wx/colour.h>

// The opaque colour of a packed 0xRRGGBB value; bits above the red byte are ignored.
wxColour VColourFromRGB(int rgb);
