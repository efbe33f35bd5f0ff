#include "Zymora2/document/gui/ZYColorSwatches.h"

#include <algorithm>
#include <cmath>

#include <wx/bitmap.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/log.h>

#include "Zymora2/recipe/ZYColorSwatch.h"

namespace {

// Each image is read when its swatch is first shown: reading all of them
// held up the start.
wxBitmap swatches[kSrmSwatchCount];
bool tried[kSrmSwatchCount] = {};

// Whole screen pixels for each pixel of a swatch image: the glass's edges
// stay sharp on a display at twice the scale, where an enlarged or shrunk
// image would blur them.
int ScreenPixelsPerImagePixel() {
    const double scale = wxDisplay::GetCount() > 0 ? wxDisplay(0u).GetScaleFactor() : 1.0;
    return std::max(1, static_cast<int>(std::lround(scale)));
}

wxBitmap ReadSwatch(int index) {
    wxLogNull quiet;
    wxImage image(SrmSwatchPath(index));
    if (!image.IsOk())
        return wxNullBitmap;
    const int pixels = ScreenPixelsPerImagePixel();
    if (pixels > 1)
        image.Rescale(image.GetWidth() * pixels, image.GetHeight() * pixels, wxIMAGE_QUALITY_NEAREST);
    const wxBitmap bitmap(image, 32, pixels);
    return bitmap.IsOk() ? bitmap : wxNullBitmap;
}

}  // namespace

const wxBitmap* GetSrmSwatch(double srm) {
    const int index = SrmSwatchIndex(srm);
    if (!tried[index]) {
        tried[index] = true;
        swatches[index] = ReadSwatch(index);
    }
    const wxBitmap& swatch = swatches[index];
    return swatch.IsOk() ? &swatch : nullptr;
}

void FreeColorSwatches() {
    for (int i = 0; i < kSrmSwatchCount; ++i) {
        swatches[i] = wxNullBitmap;
        tried[i] = false;
    }
}
