/*
 * Unpacks red, green and blue bytes: 0xB3D2FD gives 179, 210, 253.
 */
#include "VLib/gui/theme/VColour.h"

wxColour VColourFromRGB(int rgb) {
    const unsigned value = static_cast<unsigned>(rgb);
    return wxColour((value >> 16) & 0xffu, (value >> 8) & 0xffu, value & 0xffu, wxALPHA_OPAQUE);
}
