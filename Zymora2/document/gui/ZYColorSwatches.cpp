#include "Zymora2/document/gui/ZYColorSwatches.h"

#include <algorithm>
#include <cmath>

#include <wx/bitmap.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/log.h>

#include "Zymora2/recipe/ZYColorSwatch.h"

namespace {

wxBitmap swatches[kSrmSwatchCount];

// Whole screen pixels for each pixel of a swatch image: the glass's edges
// stay sharp on a display at twice the scale, where an enlarged or shrunk
// image would blur them.
int ScreenPixelsPerImagePixel() {
    const double scale = wxDisplay::GetCount() > 0 ? wxDisplay(0u).GetScaleFactor() : 1.0;
    return std::max(1, static_cast<int>(std::lround(scale)));
}

}  // namespace

void LoadColorSwatches() {
    wxLogNull quiet;
    const int pixels = ScreenPixelsPerImagePixel();
    for (int i = 0; i < kSrmSwatchCount; ++i) {
        swatches[i] = wxNullBitmap;
        wxImage image(SrmSwatchPath(i));
        if (!image.IsOk())
            continue;
        if (pixels > 1)
            image.Rescale(image.GetWidth() * pixels, image.GetHeight() * pixels, wxIMAGE_QUALITY_NEAREST);
        const wxBitmap bitmap(image, 32, pixels);
        if (bitmap.IsOk())
            swatches[i] = bitmap;
    }
}

const wxBitmap* GetSrmSwatch(double srm) {
    const wxBitmap& swatch = swatches[SrmSwatchIndex(srm)];
    return swatch.IsOk() ? &swatch : nullptr;
}

void FreeColorSwatches() {
    for (wxBitmap& swatch : swatches)
        swatch = wxNullBitmap;
}
